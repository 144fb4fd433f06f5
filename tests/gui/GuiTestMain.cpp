// A real QApplication, offscreen unless told otherwise.
#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

// Sets the environment before QApplication exists. setenv with 0 keeps a value the caller already
// set, as the platform check above does.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  setenv("QEL_SETTINGS_FILE", QEL_GUI_TEST_SETTINGS, 0);
  setenv("QEL_DATA_DIR", QEL_GUI_TEST_DATA, 0);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
