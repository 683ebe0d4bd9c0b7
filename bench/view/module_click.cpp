/*
 * Reads the click's wave file from the artwork directory and registers its bytes as a raw
 * resource; a module with an instance handle is left untouched, and failures come back as text.
 */
#include "module_click.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "gauges/rmi/rmi.h"
#include "sound/tests/win32_double.h"

namespace {
// The artwork generator's name for the click beside its pictures.
constexpr const char* kClickFile = "snd_click.wav";
}  // namespace

std::string give_module_its_click(const LoadedModule& module, const std::string& artwork_dir) {
  if (module.instance_handle()) return {};
  const std::filesystem::path path = std::filesystem::path(artwork_dir) / kClickFile;
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> wave((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof())
    return path.string() + " cannot be read: the RMI knobs click silently";
  if (wave.empty()) return path.string() + " is missing: the RMI knobs click silently";
  // Past the first check the handle is null, so the sound is registered under the null module.
  win32_double::add_raw_resource(static_cast<HMODULE>(module.instance_handle()), kRmiClickSound,
                                 std::move(wave));
  return {};
}
