/*
 * Collects what Windows reports about a loaded module into one ModuleSurface: exports, resources,
 * version, pictures and click. read_surface calls one reader for each part while the module stays
 * loaded. The resource callbacks receive the address of the caller's vector as their LONG_PTR and
 * append to it. The readers here do not throw when Windows finds nothing; they leave empty lists,
 * unset flags or words such as "missing", which then show up as differences in the trace.
 */
#include "win32_surface.h"

#include <algorithm>
#include <vector>

namespace {

// Windows passes either a 16-bit number in place of the pointer or a real string. An empty name
// marks the numbered kind, which as_win32_key relies on to turn the key back.
ResourceKey key_of(LPCSTR key) {
  if (IS_INTRESOURCE(key)) return {static_cast<uint32_t>(reinterpret_cast<ULONG_PTR>(key)), ""};
  return {0, key};
}

// Resource names and types are passed back to Windows as they came: numbers as
// MAKEINTRESOURCE, strings as strings.
LPCSTR as_win32_key(const ResourceKey& key) {
  // The pointer for a named key points into the key itself, so the key must outlive the call that
  // uses the result.
  return key.name.empty() ? MAKEINTRESOURCEA(key.id) : key.name.c_str();
}

BOOL CALLBACK collect_type(HMODULE, LPSTR type, LONG_PTR out) {
  reinterpret_cast<std::vector<ResourceKey>*>(out)->push_back(key_of(type));
  // TRUE asks for the next item; FALSE would end the enumeration after the first.
  return TRUE;
}

BOOL CALLBACK collect_name(HMODULE, LPCSTR, LPSTR name, LONG_PTR out) {
  reinterpret_cast<std::vector<ResourceKey>*>(out)->push_back(key_of(name));
  return TRUE;
}

BOOL CALLBACK collect_language(HMODULE, LPCSTR, LPCSTR, WORD language, LONG_PTR out) {
  reinterpret_cast<std::vector<uint16_t>*>(out)->push_back(language);
  return TRUE;
}

// Fills the digits from the right and keeps leading zeros, which the name of a version string
// table needs: 2057 gives "0809" and 1200 gives "04b0".
std::string four_hex_digits(uint16_t value) {
  const char* const kDigits = "0123456789abcdef";
  std::string text(4, '0');
  for (int i = 3; i >= 0; --i, value >>= 4) text[i] = kDigits[value & 0xf];
  return text;
}

// Makes one entry for each pair of type and name, holding all its languages. Languages and entries
// are both sorted, so the order in which Windows enumerates them does not reach the trace.
std::vector<ResourceEntry> list_resources(HMODULE module) {
  std::vector<ResourceKey> types;
  EnumResourceTypesA(module, collect_type, reinterpret_cast<LONG_PTR>(&types));
  std::vector<ResourceEntry> entries;
  for (const ResourceKey& type : types) {
    std::vector<ResourceKey> names;
    EnumResourceNamesA(module, as_win32_key(type), collect_name,
                       reinterpret_cast<LONG_PTR>(&names));
    for (const ResourceKey& name : names) {
      ResourceEntry entry{type, name, {}};
      EnumResourceLanguagesA(module, as_win32_key(type), as_win32_key(name), collect_language,
                             reinterpret_cast<LONG_PTR>(&entry.languages));
      std::sort(entry.languages.begin(), entry.languages.end());
      entries.push_back(entry);
    }
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

// Decoded by GDI as the simulator would load it, keeping the stored depth.
PictureFacts decode_picture(HMODULE module, uint32_t id) {
  PictureFacts facts{id, false, 0, 0, 0};
  // Width and height 0 without LR_DEFAULTSIZE keep the picture's own size.
  HANDLE image = LoadImageA(module, MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
  if (!image) return facts;
  DIBSECTION dib{};
  // The full DIBSECTION size comes back only for a DIB section; with any other answer the picture
  // stays marked as not decoded.
  if (GetObjectA(image, sizeof dib, &dib) == sizeof dib) {
    // A negative height would mean rows stored top down, so only its magnitude is kept.
    const LONG rows = dib.dsBm.bmHeight < 0 ? -dib.dsBm.bmHeight : dib.dsBm.bmHeight;
    facts = {id, true, dib.dsBm.bmWidth, rows, dib.dsBm.bmBitsPixel};
  }
  DeleteObject(image);
  return facts;
}

// Each step that can fail has its own wording. Nothing is released, since the bytes belong to the
// loaded module.
std::string read_click(HMODULE module) {
  const std::string name = std::string(kClickResourceName) + " ";
  HRSRC resource = FindResourceA(module, kClickResourceName, RT_RCDATA);
  if (!resource) return name + "missing";
  const DWORD size = SizeofResource(module, resource);
  HGLOBAL loaded = LoadResource(module, resource);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) return name + "not loaded";
  return name + describe_wave(static_cast<const uint8_t*>(bytes), size);
}

// The languages come from the loaded module, the rest from the file at its path. Each early return
// keeps what was gathered so far, and found turns true only once the fixed numbers are there.
VersionFacts read_version(const Win32Module& module) {
  VersionFacts v;
  EnumResourceLanguagesA(module.handle(), RT_VERSION, MAKEINTRESOURCEA(VS_VERSION_INFO),
                         collect_language, reinterpret_cast<LONG_PTR>(&v.languages));
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(module.path().c_str(), &ignored);
  if (size == 0) return v;
  std::vector<char> block(size);
  if (!GetFileVersionInfoA(module.path().c_str(), 0, size, block.data())) return v;

  void* value = nullptr;
  UINT length = 0;
  // The root query yields the fixed numbers. The value points into block, which must therefore
  // stay alive while it is read.
  if (!VerQueryValueA(block.data(), "\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO)) {
    return v;
  }
  v.found = true;
  const auto& fixed = *static_cast<const VS_FIXEDFILEINFO*>(value);
  const DWORD file[2] = {fixed.dwFileVersionMS, fixed.dwFileVersionLS};
  const DWORD product[2] = {fixed.dwProductVersionMS, fixed.dwProductVersionLS};
  // Each DWORD packs two numbers, the high word first: 0x00010002 gives 1 and 2. The first pass
  // fills places 0 and 1, the second 2 and 3.
  for (int i = 0; i < 2; ++i) {
    v.file_version[2 * i] = HIWORD(file[i]);
    v.file_version[2 * i + 1] = LOWORD(file[i]);
    v.product_version[2 * i] = HIWORD(product[i]);
    v.product_version[2 * i + 1] = LOWORD(product[i]);
  }

  if (VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &value, &length)) {
    const auto* pairs = static_cast<const WORD*>(value);
    // The length counts bytes and a translation is two WORDs, so 4 bytes make one pair; an
    // unpaired last WORD is left out.
    for (UINT i = 0; i + 1 < length / sizeof(WORD); i += 2) {
      v.translations.emplace_back(pairs[i], pairs[i + 1]);
    }
  }
  // Without a translation there is no table name to build, so the strings stay empty.
  if (v.translations.empty()) return v;
  // The strings of the first translation, as a simulator would look them up.
  const std::string table = "\\StringFileInfo\\" + four_hex_digits(v.translations[0].first) +
                            four_hex_digits(v.translations[0].second) + "\\";
  for (const char* key : kVersionStringKeys) {
    const std::string query = table + key;
    if (VerQueryValueA(block.data(), query.c_str(), &value, &length) && length > 0) {
      v.strings.emplace_back(key, static_cast<const char*>(value));
    } else {
      // A key without a value still gets its entry, so the list keeps the order and length of
      // kVersionStringKeys.
      v.strings.emplace_back(key, "<missing>");
    }
  }
  return v;
}

}  // namespace

ModuleSurface read_surface(const Win32Module& module) {
  ModuleSurface surface;
  surface.exports = module.exported_names();
  surface.resources = list_resources(module.handle());
  surface.version = read_version(module);
  // The ids come from the records, not from the resource list, so a picture that is named but
  // absent appears as not decoded.
  for (uint32_t id : picture_ids_named_by(*module.linkage())) {
    surface.pictures.push_back(decode_picture(module.handle(), id));
  }
  surface.click = read_click(module.handle());
  return surface;
}
