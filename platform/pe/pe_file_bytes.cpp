/*
 * Opens the file positioned at its end, so the size is known and bounded before any memory is
 * allocated, then rewinds and reads everything in one call.
 */
#include "pe_file_bytes.h"

#include <errno.h>
#include <string.h>

#include <fstream>

#include "pe_error.h"
#include "pe_file.h"

namespace pe {

std::vector<uint8_t> read_pe_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) throw PeError(path + ": cannot open: " + strerror(errno));
  const std::streamoff size = in.tellg();
  // tellg returns -1 on failure, which is refused here before it could become an allocation size.
  if (size < 0 || static_cast<uint64_t>(size) > kMaxImageSize) {
    throw PeError(path + ": file is " + hex(static_cast<uint64_t>(size)) + " bytes, at most " +
                  hex(kMaxImageSize) + " allowed");
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) {
    throw PeError(path + ": cannot read: " + strerror(errno));
  }
  return bytes;
}

}  // namespace pe
