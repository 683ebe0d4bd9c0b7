#include "win32_surface.h"

#include <vector>

namespace {

BOOL CALLBACK collect_language(HMODULE, LPCSTR, LPCSTR, WORD language, LONG_PTR out) {
  reinterpret_cast<std::vector<uint16_t>*>(out)->push_back(language);
  return TRUE;
}

std::string four_hex_digits(uint16_t value) {
  const char* const kDigits = "0123456789abcdef";
  std::string text(4, '0');
  for (int i = 3; i >= 0; --i, value >>= 4) text[i] = kDigits[value & 0xf];
  return text;
}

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
  if (!VerQueryValueA(block.data(), "\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO)) {
    return v;
  }
  v.found = true;
  const auto& fixed = *static_cast<const VS_FIXEDFILEINFO*>(value);
  const DWORD file[2] = {fixed.dwFileVersionMS, fixed.dwFileVersionLS};
  const DWORD product[2] = {fixed.dwProductVersionMS, fixed.dwProductVersionLS};
  for (int i = 0; i < 2; ++i) {
    v.file_version[2 * i] = HIWORD(file[i]);
    v.file_version[2 * i + 1] = LOWORD(file[i]);
    v.product_version[2 * i] = HIWORD(product[i]);
    v.product_version[2 * i + 1] = LOWORD(product[i]);
  }

  if (VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &value, &length)) {
    const auto* pairs = static_cast<const WORD*>(value);
    for (UINT i = 0; i + 1 < length / sizeof(WORD); i += 2) {
      v.translations.emplace_back(pairs[i], pairs[i + 1]);
    }
  }
  if (v.translations.empty()) return v;
  // The strings of the first translation, as a simulator would look them up.
  const std::string table = "\\StringFileInfo\\" + four_hex_digits(v.translations[0].first) +
                            four_hex_digits(v.translations[0].second) + "\\";
  for (const char* key : kVersionStringKeys) {
    const std::string query = table + key;
    if (VerQueryValueA(block.data(), query.c_str(), &value, &length) && length > 0) {
      v.strings.emplace_back(key, static_cast<const char*>(value));
    } else {
      v.strings.emplace_back(key, "<missing>");
    }
  }
  return v;
}

}  // namespace

ModuleSurface read_surface(const Win32Module& module) {
  ModuleSurface surface;
  surface.exports = module.exported_names();
  surface.version = read_version(module);
  return surface;
}
