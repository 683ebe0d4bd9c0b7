#include "module_surface.h"

#include "module/windows/version_info.h"

const char* const kVersionStringKeys[8] = {
    "CompanyName",    "FileDescription",  "FileVersion", "InternalName",
    "LegalCopyright", "OriginalFilename", "ProductName", "ProductVersion",
};

namespace {

std::string version_text(const uint16_t (&parts)[4]) {
  return dec(parts[0]) + "." + dec(parts[1]) + "." + dec(parts[2]) + "." + dec(parts[3]);
}

}  // namespace

void trace_surface(const ModuleSurface& surface, TraceLines& out) {
  for (const ExportedName& e : surface.exports) {
    out.add("export " + e.name + (e.is_data ? " data" : " code") +
            (e.alias_of.empty() ? "" : " same address as " + e.alias_of));
  }
  const VersionFacts& v = surface.version;
  if (!v.found) {
    out.add("version resource missing");
    return;
  }
  std::string languages;
  for (uint16_t language : v.languages) languages += " " + dec(language);
  out.add("version resource languages" + languages);
  out.add("version file " + version_text(v.file_version) + " product " +
          version_text(v.product_version));
  for (const auto& [language, code_page] : v.translations) {
    out.add("version translation " + dec(language) + " code page " + dec(code_page));
  }
  for (const auto& [key, value] : v.strings) out.add("version string " + key + " \"" + value + "\"");
}

ModuleSurface declared_surface() {
  ModuleSurface surface;
  // The module-definition file exports each record twice, the second name an alias.
  surface.exports = {
      {"ImportTable", true, ""},
      {"Linkage", true, ""},
      {"_ImportTable", true, "ImportTable"},
      {"_Linkage", true, "Linkage"},
  };
  // What every simulator expects of a gauge file is written out here; the strings that are
  // the module's own choice come from its version definitions.
  constexpr uint16_t kBritishEnglish = 2057;
  constexpr uint16_t kUtf16CodePage = 1200;
  VersionFacts& v = surface.version;
  v.found = true;
  v.languages = {kBritishEnglish};
  const uint16_t numbers[4] = {1, 0, 0, 0};
  for (int i = 0; i < 4; ++i) v.file_version[i] = v.product_version[i] = numbers[i];
  v.translations = {{kBritishEnglish, kUtf16CodePage}};
  const char* const values[8] = {
      CORVANE_COMPANY_NAME,  "Flight Simulator 2000 Gauge", "1.0.0",
      CORVANE_INTERNAL_NAME, CORVANE_LEGAL_COPYRIGHT,       CORVANE_ORIGINAL_FILENAME,
      CORVANE_PRODUCT_NAME,  "1.0.0",
  };
  for (int i = 0; i < 8; ++i) v.strings.emplace_back(kVersionStringKeys[i], values[i]);
  return surface;
}
