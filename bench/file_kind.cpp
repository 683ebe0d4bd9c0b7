/*
 * Tells what a file is from its path's extension alone, without opening it. One table pairs
 * extensions with kinds and is read both ways: a path's extension finds its kind, and a kind finds
 * its extensions for a message. A new extension therefore needs only a row here.
 */
#include "file_kind.h"

#include <filesystem>
#include <string>

#include "bench/layout/config_text.h"

namespace files {

namespace {

struct Extension {
  std::string_view text;
  FileKind kind;
};

// Shared by the table and is_elf_build, so both go by the same spelling.
constexpr std::string_view kElfExtension = ".so";

// clang-format off
constexpr Extension kExtensions[] = {
    {".gau",        FileKind::kModule},
    {".dll",        FileKind::kModule},
    {kElfExtension, FileKind::kModule},
    {".cfg",        FileKind::kPanel},
    {".json",       FileKind::kScenario},
    {".rec",        FileKind::kRecording},
};
// clang-format on

// As the file system reads it: none for ".gau" itself or for "a.gau/".
std::string extension(std::string_view path) {
  return std::filesystem::path(path).extension().string();
}

}  // namespace

FileKind file_kind(std::string_view path) {
  const std::string found = extension(path);
  for (const Extension& e : kExtensions) {
    if (layout::config_text::same_name(found, e.text)) return e.kind;
  }
  return FileKind::kOther;
}

bool is_elf_build(std::string_view path) {
  return layout::config_text::same_name(extension(path), kElfExtension);
}

const char* kind_name(FileKind kind) {
  switch (kind) {
    case FileKind::kModule: return "a module";
    case FileKind::kPanel: return "a panel.cfg";
    case FileKind::kScenario: return "a scenario";
    case FileKind::kRecording: return "a FlightGear recording";
    // kOther leaves the switch for the return below, as does a value outside the enum.
    case FileKind::kOther: break;
  }
  return "a file of another kind";
}

// Keeps table order: kModule gives ".gau, .dll, .so", and kOther, which has no row, an empty
// string.
std::string kind_extensions(FileKind kind) {
  std::string text;
  for (const Extension& e : kExtensions) {
    if (e.kind == kind) text += (text.empty() ? "" : ", ") + std::string(e.text);
  }
  return text;
}

}  // namespace files
