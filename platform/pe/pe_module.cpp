/*
 * Carries a DLL from file bytes to a running module and back. Loading checks the file, maps it,
 * binds imports, applies protection and only then calls the entry routine, which may use all of
 * these. Binding comes before protection because import slots may lie in sections that end up
 * read-only.
 */
#include "pe_module.h"

#include "import_bindings.h"
#include "pe_error.h"
#include "pe_file_bytes.h"
#include "pe_layout.h"

namespace pe {
namespace {

// The DLL entry routine: instance handle, reason, reserved; nonzero for success.
typedef int32_t(__attribute__((stdcall)) * DllEntry)(void* instance, uint32_t reason,
                                                     void* reserved);

}  // namespace

std::unique_ptr<PeModule> PeModule::load(ByteView file, const std::string& name) {
  try {
    PeLayout layout = read_layout(file);
    ImageMemory memory = map_image(layout.file, layout.relocations);
    bind_imports(memory.base(), layout.imports);
    protect_image(memory, layout.file);
    // No PeModule exists until this point, so a failure in an earlier step never leads to a detach
    // call.
    std::unique_ptr<PeModule> module(
        new PeModule(name, std::move(memory), layout.file.optional().image_base,
                     layout.file.optional().entry_point, std::move(layout.exports)));
    if (module->call_entry(kDllProcessAttach) == 0) {
      // Windows detaches a library whose attach failed before it unloads it; the destructor
      // does that here.
      throw PeError("the entry routine refused DLL_PROCESS_ATTACH");
    }
    return module;
  } catch (const PeError& error) { throw PeError(name + ": " + error.what()); }
}

std::unique_ptr<PeModule> PeModule::load_file(const std::string& path) {
  // A read error already names the path and is thrown outside load, so the path is not prefixed
  // twice.
  const std::vector<uint8_t> bytes = read_pe_file(path);
  return load(ByteView(bytes.data(), bytes.size()), path);
}

PeModule::PeModule(std::string name, ImageMemory memory, uint32_t preferred_base,
                   uint32_t entry_point, std::vector<Export> exports)
    : name_(std::move(name)),
      memory_(std::move(memory)),
      preferred_base_(preferred_base),
      entry_point_(entry_point),
      exports_(std::move(exports)) {}

// The body runs before the members are destroyed, so the image is still mapped while its detach
// code executes.
PeModule::~PeModule() { call_entry(kDllProcessDetach); }

int32_t PeModule::call_entry(uint32_t reason) const {
  // Reporting success lets a DLL without an entry routine pass the attach test.
  if (entry_point_ == 0) return 1;
  const auto entry = reinterpret_cast<DllEntry>(static_cast<uint8_t*>(base()) + entry_point_);
  return entry(base(), reason, nullptr);
}

void* PeModule::find_export(std::string_view export_name) const {
  for (const Export& entry : exports_) {
    // Names are compared exactly, including case, and the first match decides. A forwarded export
    // therefore throws only when it is the one asked for.
    if (entry.name != export_name) continue;
    if (!entry.forwarded_to.empty()) {
      throw PeError(name_ + ": export " + entry.name + " is forwarded to " + entry.forwarded_to);
    }
    return static_cast<uint8_t*>(base()) + entry.rva;
  }
  return nullptr;
}

}  // namespace pe
