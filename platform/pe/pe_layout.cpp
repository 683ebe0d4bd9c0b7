/*
 * Parses the headers first, because the other readers work from the checked PeFile, which is moved
 * into the result only after the last of them.
 */
#include "pe_layout.h"

#include "relocations.h"
#include "resource_check.h"

namespace pe {

PeLayout read_layout(ByteView bytes) {
  PeFile file = PeFile::parse(bytes);
  std::vector<uint32_t> relocations = read_relocations(file);
  std::vector<ImportedFunction> imports = read_imports(file);
  std::vector<Export> exports = read_exports(file);
  check_resources(file);
  return PeLayout{std::move(file), std::move(relocations), std::move(imports), std::move(exports)};
}

}  // namespace pe
