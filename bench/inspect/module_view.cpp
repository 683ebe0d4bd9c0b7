/*
 * Builds a view from two sources: the loaded module gives the addresses of its memory, and the
 * file on disk gives the names it exports and imports. The module is loaded first because both
 * readers need an address from it; the file's kind then selects the ELF or the PE reader. Each
 * reader sets the memory's base before adding ranges to it, then fills the two lists.
 */
#include "module_view.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "bench/file_kind.h"
#include "bench/host/module_file.h"
#include "platform/pe/pe_file_bytes.h"
#include "platform/pe/pe_layout.h"
#include "elf_symbols.h"

namespace inspect {

namespace {

// A name that is not a mangled C++ one makes the call fail and comes back unchanged. On success
// the text is allocated with malloc and belongs to the caller, so it is copied and freed.
std::string demangled(const std::string& name) {
  int status = 0;
  char* text = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status);
  if (status != 0 || text == nullptr) return name;
  std::string result(text);
  std::free(text);
  return result;
}

// The DLL's image: headers and sections at the instance handle, exports and imports from
// the file.
void read_pe_view(ModuleView& view) {
  const std::vector<uint8_t> bytes = pe::read_pe_file(view.path);
  const pe::PeLayout layout = pe::read_layout(pe::ByteView(bytes.data(), bytes.size()));
  auto* base = static_cast<uint8_t*>(view.module->instance_handle());
  view.memory = ModuleMemory(reinterpret_cast<uintptr_t>(base));
  // The headers belong to no section, so they are added as a range of their own, readable but not
  // code.
  view.memory.add(base, layout.file.optional().headers_size, false);
  const auto section_of = [&](uint32_t rva) -> const pe::Section* {
    for (const pe::Section& section : layout.file.sections()) {
      if (rva >= section.rva && rva - section.rva < section.span) return &section;
    }
    return nullptr;
  };
  for (const pe::Section& section : layout.file.sections()) {
    view.memory.add(base + section.rva, section.span,
                    (section.characteristics & pe::kSectionMemExecute) != 0);
  }
  for (const pe::Export& entry : layout.exports) {
    const pe::Section* section = section_of(entry.rva);
    // An export whose RVA falls in no section is counted as data, since nothing shows it to be
    // code.
    const bool code = section != nullptr && (section->characteristics & pe::kSectionMemExecute);
    view.exports.push_back({entry.name, entry.rva, !code});
  }
  for (const pe::ImportedFunction& import : layout.imports) {
    view.imports.push_back({import.dll, import.name});
  }
}

struct SegmentSearch {
  uintptr_t base;
  ModuleMemory* memory;
};

// The ELF object's loaded segments, found by its load base.
int add_segments(dl_phdr_info* info, size_t, void* data) {
  auto* search = static_cast<SegmentSearch*>(data);
  // Returning 0 makes dl_iterate_phdr go on to the next object; the 1 at the end stops it once the
  // module has been handled.
  if (info->dlpi_addr != search->base) return 0;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& header = info->dlpi_phdr[i];
    if (header.p_type != PT_LOAD) continue;
    // The size in memory, not in the file, is used, so zero-initialized data past the file's bytes
    // counts as part of the module.
    search->memory->add(reinterpret_cast<const void*>(info->dlpi_addr + header.p_vaddr),
                        header.p_memsz, (header.p_flags & PF_X) != 0);
  }
  return 1;
}

// The library of this process that defines the symbol, by file name.
std::string provider_of(const std::string& symbol) {
  Dl_info info{};
  // Looks the name up in the process's default search order, so the answer is the library that
  // provides it here, not one recorded in the file. It needs the mangled name, which is why the
  // caller demangles separately.
  void* address = dlsym(RTLD_DEFAULT, symbol.c_str());
  if (address == nullptr || dladdr(address, &info) == 0 || info.dli_fname == nullptr) {
    return "(not found)";
  }
  return std::filesystem::path(info.dli_fname).filename().string();
}

void read_elf_view(ModuleView& view) {
  Dl_info info{};
  if (dladdr(view.module->linkage(), &info) == 0) {
    throw std::runtime_error(view.path + ": cannot find where the module is loaded");
  }
  SegmentSearch search{reinterpret_cast<uintptr_t>(info.dli_fbase), &view.memory};
  // The search already points at this object. Assigning replaces its contents in place, so the
  // pointer stays good, but it has to happen before the segments are added or they would be lost.
  view.memory = ModuleMemory(search.base);
  dl_iterate_phdr(add_segments, &search);
  const ElfSymbols symbols = read_elf_symbols(view.path);
  for (const ElfSymbol& symbol : symbols.exports) {
    view.exports.push_back({symbol.name, symbol.value, symbol.is_data});
  }
  for (const ElfSymbol& symbol : symbols.imports) {
    view.imports.push_back({provider_of(symbol.name), demangled(symbol.name)});
  }
  // The symbol table keeps hash order; by name reads better.
  std::sort(view.exports.begin(), view.exports.end(),
            [](const ModuleExport& a, const ModuleExport& b) { return a.name < b.name; });
  std::sort(view.imports.begin(), view.imports.end(),
            [](const ModuleImport& a, const ModuleImport& b) {
              return a.library != b.library ? a.library < b.library : a.name < b.name;
            });
}

}  // namespace

std::unique_ptr<ModuleView> open_module_view(const std::string& path) {
  auto view = std::make_unique<ModuleView>();
  view->path = path;
  view->module = host::open_module_file(path);
  if (files::is_elf_build(path)) {
    read_elf_view(*view);
  } else {
    read_pe_view(*view);
  }
  return view;
}

}  // namespace inspect
