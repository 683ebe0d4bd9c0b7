// Test helper: keeps an address range of this process taken, so a DLL whose preferred base
// lies there must be moved.
#pragma once

#include <stdint.h>
#include <sys/mman.h>

class AddressBlocker {
 public:
  AddressBlocker(uint32_t address, uint32_t size) : size_(size) {
    void* wanted = reinterpret_cast<void*>(static_cast<uintptr_t>(address));
    void* got =
        mmap(wanted, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
    // Taken already by something else serves as well.
    mapping_ = got == MAP_FAILED ? nullptr : got;
  }
  ~AddressBlocker() {
    if (mapping_ != nullptr) munmap(mapping_, size_);
  }
  AddressBlocker(const AddressBlocker&) = delete;
  AddressBlocker& operator=(const AddressBlocker&) = delete;

  // True when the range was free before: then nothing else can be there now.
  static bool is_free(uint32_t address, uint32_t size) {
    void* wanted = reinterpret_cast<void*>(static_cast<uintptr_t>(address));
    void* got =
        mmap(wanted, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
    if (got == MAP_FAILED) return false;
    munmap(got, size);
    return got == wanted;
  }

 private:
  void* mapping_;
  uint32_t size_;
};
