// A module loaded into this process, whichever build it is: what the host needs of it.
#pragma once

#include <memory>
#include <string>

#include "module/records.h"

namespace host {

class LoadedModule {
 public:
  virtual ~LoadedModule() = default;
  // The module's two exported records, found once as it was loaded.
  struct Linkage* linkage() const {
    return linkage_;
  }
  struct ImportTable* import_table() const {
    return import_table_;
  }
  // The module's instance handle as service code 2 passes it: a mapped PE image whose
  // resource section the platform's resource lookup walks.
  virtual void* instance_handle() const = 0;
  virtual std::string description() const = 0;

 protected:
  // Each build finds its records in its own way while it loads.
  void set_records(struct Linkage* linkage, struct ImportTable* import_table) {
    linkage_ = linkage;
    import_table_ = import_table;
  }

 private:
  struct Linkage* linkage_ = nullptr;
  struct ImportTable* import_table_ = nullptr;
};

// Loads a private copy of the ELF build, so module-wide state starts afresh on every load.
// An ELF file carries no resources, so its instance handle is the DLL at resources_path (the
// shipped corvane.gau) mapped for its resources alone: both builds find the very same
// pictures and sound. Throws std::runtime_error naming the file and the reason on failure.
std::unique_ptr<LoadedModule> load_elf_module(const std::string& path,
                                              const std::string& resources_path);

}  // namespace host
