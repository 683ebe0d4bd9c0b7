// libFuzzer target over everything the loader reads from a file before running it: the
// headers, sections, relocations, imports, exports and the resource tree, then mapping and
// relocating the image in writable memory, looking resources up in it the way the module
// does, and loading the raw-data ones as wave images as the module loads its click. Nothing
// from the input is ever executed.
#include <stddef.h>
#include <stdint.h>

#include "platform/pe/image_memory.h"
#include "platform/pe/pe_error.h"
#include "platform/pe/pe_layout.h"
#include "platform/win32_stand_ins.h"
#include "sound/wave_loaders.h"

namespace {

constexpr uintptr_t kResourceTypeVersion = 16;  // RT_VERSION
const LPCSTR kRawData = integer_resource_name(kResourceTypeRawData);
const LPCSTR kVersion = integer_resource_name(kResourceTypeVersion);

struct Query {
  LPCSTR name;
  LPCSTR type;
};

const Query kQueries[] = {
    {"SND_CLICK", kRawData},
    {integer_resource_name(1), kVersion},
    {integer_resource_name(0x1000), integer_resource_name(2)},
    {"GREETING", kRawData},
};

// Reads every byte of a found resource, so a lookup that hands out a bad range is caught.
uint32_t touch(const uint8_t* bytes, DWORD size) {
  uint32_t sum = 0;
  for (DWORD i = 0; i < size; ++i) sum += bytes[i];
  return sum;
}

// Loads a raw-data resource as the module loads its click, and reads the format and the
// samples it reports.
uint32_t touch_wave(HMODULE module, LPCSTR name) {
  const WAVEFORMATEX* format = nullptr;
  uint32_t format_length = 0;
  const void* samples = nullptr;
  uint32_t samples_length = 0;
  if (!load_wave_resource(module, name, &format, &format_length, &samples, &samples_length)) {
    return 0;
  }
  return touch(reinterpret_cast<const uint8_t*>(format), format_length) +
         touch(static_cast<const uint8_t*>(samples), samples_length);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const pe::PeLayout layout = pe::read_layout(pe::ByteView(data, size));
    const pe::ImageMemory memory = pe::map_image(layout.file, layout.relocations);
    auto* module = reinterpret_cast<HMODULE>(memory.base());
    volatile uint32_t sink = 0;
    for (const Query& query : kQueries) {
      if (query.type == kRawData) sink = sink + touch_wave(module, query.name);
      HRSRC resource = platform::find_resource(module, query.name, query.type);
      if (resource == nullptr) continue;
      const auto* bytes = static_cast<const uint8_t*>(
          platform::lock_resource(platform::load_resource(module, resource)));
      if (bytes != nullptr)
        sink = sink + touch(bytes, platform::size_of_resource(module, resource));
    }
  } catch (const pe::PeError&) {}
  return 0;
}
