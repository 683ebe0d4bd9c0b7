// A 32-bit Windows DLL loaded into this process: checked, mapped into memory of our own,
// relocated, its imports bound to the platform stand-ins, its sections protected, and its
// entry routine called with DLL_PROCESS_ATTACH. Destroying it calls the entry routine with
// DLL_PROCESS_DETACH and unmaps the image. The module handle is the image's base address.
#pragma once

#include <stdint.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "exports.h"
#include "image_memory.h"
#include "platform/pe/byte_range.h"

namespace pe {

class PeModule {
 public:
  // Loads the DLL whose file bytes are `file`; `name` starts every error message. The bytes
  // are copied, so the caller may free them afterwards. Throws PeError.
  static std::unique_ptr<PeModule> load(ByteView file, const std::string& name);
  // Loads the DLL file at path.
  static std::unique_ptr<PeModule> load_file(const std::string& path);

  ~PeModule();
  PeModule(const PeModule&) = delete;
  PeModule& operator=(const PeModule&) = delete;

  void* base() const { return memory_.base(); }
  uint32_t size() const { return memory_.size(); }
  uint32_t preferred_base() const { return preferred_base_; }
  const std::string& name() const { return name_; }

  // The address of the named export (data or code) in the mapped image, or null when there
  // is no such export. A forwarded export throws PeError: its target is in another DLL.
  void* find_export(std::string_view export_name) const;

 private:
  PeModule(std::string name, ImageMemory memory, uint32_t preferred_base, uint32_t entry_point,
           std::vector<Export> exports);
  // The entry routine's result; 1 when the image has none.
  int32_t call_entry(uint32_t reason) const;

  std::string name_;
  ImageMemory memory_;
  uint32_t preferred_base_;
  uint32_t entry_point_;  // RVA, 0 for none
  std::vector<Export> exports_;
};

}  // namespace pe
