// A file named on a command line where the command wants another kind: the usage error says
// what the file is and where this command takes it, instead of the command failing later on
// its contents (a panel.cfg read as a scenario's JSON, a scenario loaded as a DLL).
#pragma once

#include <initializer_list>
#include <string>

#include "bench/file_kind.h"

namespace cli {

// Where a command takes a kind of file: {FileKind::kPanel, "--panel"}.
struct FilePlace {
  files::FileKind kind;
  const char* how;  // the words before the file: "--panel", "corvane-bench panel"
};

// The kind of `file`, named where the kinds `takes` belong (kOther among them: any name not
// of another kind). A file of any other kind throws UsageError:
//   "panels/panel.cfg" is a panel.cfg (.cfg), not a scenario; use --panel panels/panel.cfg
// the hint from `places` when one takes its kind.
files::FileKind expect_file(const std::string& file, std::initializer_list<files::FileKind> takes,
                            std::initializer_list<FilePlace> places = {});

}  // namespace cli
