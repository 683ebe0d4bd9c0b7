// What a file named to the bench is, told by its extension in any case, as the simulator's
// own files come named (CORVANE.GAU, Panel.CFG). Every command and the module loader ask
// here, so they all take, and refuse, the same names.
#pragma once

#include <string>
#include <string_view>

namespace files {

enum class FileKind {
  kModule,     // .gau or .dll, the DLL; .so, the module's Linux build
  kPanel,      // .cfg: a panel configuration
  kScenario,   // .json: a scenario
  kRecording,  // .rec: FlightGear's packets, recorded
  kOther,      // anything else, a renamed file among them
};

FileKind file_kind(std::string_view path);

// A module named .so: the ELF build, opened with the shipped DLL's resources.
bool is_elf_build(std::string_view path);

// The kind as a message names it, "a panel.cfg", and its extensions, ".cfg".
const char* kind_name(FileKind kind);
std::string kind_extensions(FileKind kind);

}  // namespace files
