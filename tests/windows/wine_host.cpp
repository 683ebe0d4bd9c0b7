// corvane-wine-host: plays the panel trace on corvane.gau under a Windows loader (Wine in
// the test suite) once for each x87 control word a host may enter the module with, and
// writes each trace to <trace stem>.<word>.txt (trace.wine.0x027f.txt), for comparison with
// the Linux builds.
//   corvane-wine-host.exe <corvane.gau> <trace stem>
// Exit status 0 when the trace was written, 1 when the module could not be loaded or the
// trace not written, 2 on wrong arguments.
#include <windows.h>
#include <dsound.h>

#include <cstdio>
#include <exception>
#include <memory>

#include "tests/trace/panel_trace.h"
#include "win32_module.h"
#include "win32_surface.h"

namespace {

// Whether this Windows offers a sound device; the module must work either way, so this is
// only reported, never traced.
void report_sound_device() {
  IDirectSound* device = nullptr;
  const HRESULT result = DirectSoundCreate(nullptr, &device, nullptr);
  if (SUCCEEDED(result) && device) {
    std::printf("DirectSound: a default device exists\n");
    device->Release();
  } else {
    std::printf("DirectSound: no device (DirectSoundCreate returned %s)\n",
                hex(static_cast<uint32_t>(result)).c_str());
  }
}

bool write_file(const char* path, const std::string& text) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path, "wb"), std::fclose);
  return file && std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: corvane-wine-host.exe <corvane.gau> <trace stem>\n");
    return 2;
  }
  try {
    for (uint16_t word : host::kEntryControlWords) {
      auto module = std::make_unique<Win32Module>(argv[1]);
      const ModuleSurface surface = read_surface(*module);
      const TraceLines trace = module_trace(surface, std::move(module), word);
      const std::string path = std::string(argv[2]) + "." + host::control_word_name(word) + ".txt";
      if (!write_file(path.c_str(), trace.text())) {
        std::fprintf(stderr, "corvane-wine-host: cannot write %s\n", path.c_str());
        return 1;
      }
      std::printf("corvane-wine-host: %s trace lines written to %s\n",
                  dec(static_cast<int64_t>(trace.lines().size())).c_str(), path.c_str());
    }
    report_sound_device();
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "corvane-wine-host: %s\n", error.what());
    return 1;
  }
}
