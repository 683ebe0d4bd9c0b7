// The module's bitmap resources as a host finds them through the instance handle: the size
// and depth in each picture's header.
#pragma once

#include <stdint.h>

#include <string>

namespace inspect {

struct Picture {
  enum class Status { kFound, kMissing, kUnreadable };
  Status status = Status::kMissing;
  int32_t width = 0;
  int32_t height = 0;  // rows, whichever way they are stored
  uint16_t bits = 0;   // per pixel

  bool found() const { return status == Status::kFound; }
  std::string size_text() const;  // "117x117"
};

// The bitmap resource `id` of the module whose instance handle is `module`.
Picture find_picture(void* module, uint32_t id);

}  // namespace inspect
