// corvane.gau loaded by the Windows loader itself (LoadLibraryA), seen through the bench's
// LoadedModule interface so the shared panel trace drives it like any other build.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "bench/host/loaded_module.h"
#include "tests/trace/module_surface.h"

class Win32Module : public host::LoadedModule {
 public:
  // Throws std::runtime_error naming the file, the export or the Windows error code.
  explicit Win32Module(const std::string& path);
  ~Win32Module() override;
  Win32Module(const Win32Module&) = delete;
  Win32Module& operator=(const Win32Module&) = delete;

  void* instance_handle() const override { return handle_; }
  std::string description() const override { return "corvane.gau under Windows " + path_; }

  HMODULE handle() const { return handle_; }
  const std::string& path() const { return path_; }

  // Every name of the export directory, found again with GetProcAddress, in name order.
  std::vector<ExportedName> exported_names() const;

 private:
  void* export_address(const char* name) const;

  std::string path_;
  HMODULE handle_ = nullptr;
};
