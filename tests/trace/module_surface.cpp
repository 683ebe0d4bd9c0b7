/*
 * Turns a filled surface into trace lines in a fixed order: exports, resources, version, pictures,
 * click sound. The two other public functions compute values for such a surface, one by walking
 * the gauge trees for picture ids and one by parsing wave bytes. Neither writes to the trace; they
 * return their result to the caller.
 */
#include "module_surface.h"

#include <algorithm>
#include <cstring>

#include "bench/host/element_access.h"

using host::PlacedElement;

const char* const kVersionStringKeys[8] = {
    "CompanyName",    "FileDescription",  "FileVersion", "InternalName",
    "LegalCopyright", "OriginalFilename", "ProductName", "ProductVersion",
};

namespace {

std::string version_text(const uint16_t (&parts)[4]) {
  return dec(parts[0]) + "." + dec(parts[1]) + "." + dec(parts[2]) + "." + dec(parts[3]);
}

// An empty name marks a numeric key, printed in hex; a string key is quoted, so the two forms
// cannot be confused.
std::string key_text(const ResourceKey& key) {
  return key.name.empty() ? hex(key.id) : "\"" + key.name + "\"";
}

// Assembles little-endian bytes one at a time, so the address needs no alignment: 24 08 00 00
// gives 0x824, or 2084. Widening before the shift keeps a high top byte out of the sign bit of
// int.
uint32_t read_u32(const uint8_t* at) {
  return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}
uint16_t read_u16(const uint8_t* at) { return uint16_t(at[0] | at[1] << 8); }

constexpr size_t kRiffHeaderSize = 12;
constexpr size_t kChunkHeaderSize = 8;
constexpr size_t kPcmFormatSize = 16;

}  // namespace

void trace_surface(const ModuleSurface& surface, TraceLines& out) {
  for (const ExportedName& e : surface.exports) {
    out.add("export " + e.name + (e.is_data ? " data" : " code") +
            (e.alias_of.empty() ? "" : " same address as " + e.alias_of));
  }
  for (const ResourceEntry& r : surface.resources) {
    std::string languages;
    for (uint16_t language : r.languages) languages += " " + dec(language);
    out.add("resource type " + key_text(r.type) + " name " + key_text(r.name) + " languages" +
            languages);
  }
  const VersionFacts& v = surface.version;
  if (v.found) {
    std::string languages;
    for (uint16_t language : v.languages) languages += " " + dec(language);
    out.add("version resource languages" + languages);
    out.add("version file " + version_text(v.file_version) + " product " +
            version_text(v.product_version));
    for (const auto& [language, code_page] : v.translations) {
      out.add("version translation " + dec(language) + " code page " + dec(code_page));
    }
    for (const auto& [key, value] : v.strings) {
      out.add("version string " + key + " \"" + value + "\"");
    }
  } else {
    out.add("version resource missing");
  }
  for (const PictureFacts& p : surface.pictures) {
    out.add("picture " + hex(p.id) +
            (p.decoded ? " " + dec(p.width) + "x" + dec(p.height) + " " + dec(p.bits_per_pixel) +
                             " bits per pixel"
                       : " not decoded"));
  }
  out.add("click " + surface.click);
}

std::vector<uint32_t> picture_ids_named_by(const struct Linkage& linkage) {
  std::vector<uint32_t> ids;
  for (GaugeHeader* g : host::gauges_of(linkage)) {
    for (const PlacedElement& placed : host::tree_in_order(g)) {
      const ElementHeader* e = placed.element;
      // A sprite with id 0x20 adds 0x20 and 0x21; an icon with image_count 3 adds its id and the
      // next two, and one with count 0 adds nothing.
      uint32_t count = 1;
      if (e->kind == kKindMovingImage || e->kind == kKindSprite) count = 2;
      if (e->kind == kKindIcon) count = reinterpret_cast<const IconElement*>(e)->image_count;
      for (uint32_t i = 0; i < count; ++i) ids.push_back(e->resource_id + i);
    }
  }
  // unique drops only adjacent duplicates, so the sort must come first.
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return ids;
}

std::string describe_wave(const uint8_t* bytes, size_t size) {
  // Must precede the tag checks, which read up to byte 12.
  if (size < kRiffHeaderSize) return dec(size) + " bytes, too short for a RIFF header";
  if (std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) {
    return dec(size) + " bytes, not a RIFF/WAVE image";
  }
  const uint32_t riff_size = read_u32(bytes + 4);
  std::string text = dec(size) + " bytes, RIFF size " + dec(riff_size) + " WAVE";
  // The RIFF size leaves out the first 8 bytes: 2084 means an image of 2092. The smaller limit
  // wins, so a header that claims too much cannot carry the walk past the buffer.
  const size_t end = std::min<size_t>(size, kChunkHeaderSize + size_t{riff_size});
  size_t at = kRiffHeaderSize;
  while (at + kChunkHeaderSize <= end) {
    const std::string tag(reinterpret_cast<const char*>(bytes + at), 4);
    const uint32_t length = read_u32(bytes + at + 4);
    const uint8_t* data = bytes + at + kChunkHeaderSize;
    text += "; \"" + tag + "\" " + dec(length) + " bytes";
    // The loop condition guarantees room for the chunk header, so this subtraction cannot wrap.
    // With end 100 and at 36, 56 bytes remain and a length of 57 stops here.
    if (length > end - at - kChunkHeaderSize) return text + " running past the image";
    // The reads below reach byte 15 of the data, hence the minimum of 16.
    if (tag == "fmt " && length >= kPcmFormatSize) {
      text += " format " + dec(read_u16(data)) + " channels " + dec(read_u16(data + 2)) + " rate " +
              dec(read_u32(data + 4)) + " bytes/s " + dec(read_u32(data + 8)) + " align " +
              dec(read_u16(data + 12)) + " bits " + dec(read_u16(data + 14));
    }
    // Chunks are padded to an even length: 5 data bytes advance by 8 + 5 + 1 = 14. A pad byte
    // missing at the end just ends the loop.
    at += kChunkHeaderSize + length + (length & 1);
  }
  return text;
}
