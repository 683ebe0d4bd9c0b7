/*
 * Wraps a loaded PE image as a LoadedModule. The constructor looks up the two exported records and
 * gives them to the base class, whose accessors serve the host from then on; both pointers lead
 * into the image that module_ owns.
 */
#include "gau_module.h"

#include "platform/pe/pe_error.h"
#include "platform/pe/pe_module.h"

namespace host {

namespace {

class GauModule final : public LoadedModule {
 public:
  // record() reads module_, so the image must be in place before the body runs. When a lookup
  // throws, module_ is destroyed with the half-built object.
  explicit GauModule(std::unique_ptr<pe::PeModule> module) : module_(std::move(module)) {
    // Linkage first, as every build names a missing record.
    struct Linkage* const linkage = record<struct Linkage>("Linkage");
    set_records(linkage, record<struct ImportTable>("ImportTable"));
  }

  void* instance_handle() const override { return module_->base(); }
  std::string description() const override {
    return module_->name() + " (PE image at " +
           pe::hex(reinterpret_cast<uintptr_t>(module_->base())) + ")";
  }

 private:
  // The exported record of that name; it must lie wholly inside the image.
  template <typename Record>
  Record* record(const char* name) const {
    auto* address = static_cast<uint8_t*>(module_->find_export(name));
    if (address == nullptr) throw pe::PeError(module_->name() + ": exports no " + name);
    // An address below the base gives a negative difference, which becomes a huge unsigned offset
    // (-16 turns into 0xFFFFFFFFFFFFFFF0), so the single range check covers both ends of the
    // image.
    const auto offset = static_cast<uint64_t>(address - static_cast<uint8_t*>(module_->base()));
    if (!pe::range_fits(offset, sizeof(Record), module_->size())) {
      throw pe::PeError(module_->name() + ": export " + name + " at RVA " + pe::hex(offset) +
                        " does not hold its " + std::to_string(sizeof(Record)) +
                        " bytes inside the image");
    }
    return reinterpret_cast<Record*>(address);
  }

  std::unique_ptr<pe::PeModule> module_;
};

}  // namespace

std::unique_ptr<LoadedModule> load_gau_module(const std::string& path) {
  return std::make_unique<GauModule>(pe::PeModule::load_file(path));
}

}  // namespace host
