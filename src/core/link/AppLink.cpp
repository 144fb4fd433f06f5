/*
 * One shared CLiaison, built on the first call and returned by reference after that.
 */
#include "link/Liaison.h"

namespace qel {

CLiaison& AppLink() {
  static CLiaison link;
  return link;
}

} // namespace qel
