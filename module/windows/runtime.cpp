// The two memory routines the compiler may emit calls to. The DLL is linked without a C
// runtime, so it carries its own instead of importing them.
#include <stddef.h>

extern "C" {
void* memcpy(void* destination, const void* source, size_t size) {
  auto* d = static_cast<unsigned char*>(destination);
  const auto* s = static_cast<const unsigned char*>(source);
  while (size--) *d++ = *s++;
  return destination;
}

void* memset(void* destination, int value, size_t size) {
  auto* d = static_cast<unsigned char*>(destination);
  while (size--) *d++ = static_cast<unsigned char>(value);
  return destination;
}
}
