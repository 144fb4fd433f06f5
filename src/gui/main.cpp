// qel: the configuration and maintenance tool of the QEL regulator.
#include "QelApplication.h"

int main(int argc, char** argv) {
  return qelgui::RunQel(argc, argv);
}
