#pragma once
// Packed record fields compared in the tests: the assertion macros bind
// references to their arguments, which a packed field cannot back
// (misaligned). V() hands over a copy instead.
namespace qeltest {

template <class T> T V(T value) {
  return value;
}

} // namespace qeltest
