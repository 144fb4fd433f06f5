// No QApplication here: each session of the application makes its own, in
// a child process (E2eDriver.h).
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
