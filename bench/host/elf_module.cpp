// Loading the ELF build of the module. dlopen hands back the same object for the same path,
// so each load works on a private copy of the file: module-wide state always starts afresh.
// The resources come from the shipped DLL, mapped as a data file.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "platform/pe/resource_image.h"
#include "loaded_module.h"

namespace host {

namespace {

class ElfModule : public LoadedModule {
 public:
  ElfModule(const std::string& path, const std::string& resources_path)
      : path_(path), resources_(pe::ResourceImage::load_file(resources_path)) {
    const std::string copy = private_copy(path);
    handle_ = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
    const char* error = handle_ ? nullptr : dlerror();
    std::filesystem::remove(copy);
    if (!handle_) throw std::runtime_error(path + ": " + (error ? error : "dlopen failed"));
    // Linkage first, as every build names a missing record.
    auto* const linkage = static_cast<struct Linkage*>(find("Linkage"));
    set_records(linkage, static_cast<struct ImportTable*>(find("ImportTable")));
  }
  ~ElfModule() override { dlclose(handle_); }

  void* instance_handle() const override { return resources_->base(); }
  std::string description() const override {
    return "ELF build " + path_ + " (resources of " + resources_->name() + ")";
  }

 private:
  static std::string private_copy(const std::string& path) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "corvane-module-XXXXXX.so").string();
    // The 3 is the length of ".so", which follows the X's to be replaced. The call also creates
    // the file, so the copy below has to overwrite it.
    const int fd = mkstemps(pattern.data(), 3);
    if (fd < 0) throw std::runtime_error("cannot create a private copy of " + path);
    close(fd);
    std::error_code error;
    std::filesystem::copy_file(path, pattern, std::filesystem::copy_options::overwrite_existing,
                               error);
    if (error) {
      std::filesystem::remove(pattern);
      throw std::runtime_error(path + ": cannot make a private copy to load: " + error.message());
    }
    return pattern;
  }

  void* find(const char* name) {
    void* address = dlsym(handle_, name);
    if (!address) {
      // This runs from the constructor, and a constructor that throws never reaches its
      // destructor, so the handle must be closed here.
      dlclose(handle_);
      throw std::runtime_error(path_ + ": no export " + name);
    }
    return address;
  }

  std::string path_;
  std::unique_ptr<pe::ResourceImage> resources_;
  void* handle_ = nullptr;
};

}  // namespace

std::unique_ptr<LoadedModule> load_elf_module(const std::string& path,
                                              const std::string& resources_path) {
  return std::make_unique<ElfModule>(path, resources_path);
}

}  // namespace host
