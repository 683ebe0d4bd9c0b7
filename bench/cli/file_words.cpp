/*
 * Checks that a file named on the command line is of a kind the command takes, and otherwise
 * throws a usage error that says what the file is and, if a place is listed for its kind, what to
 * use instead.
 */
#include "file_words.h"

#include <algorithm>
#include <vector>

#include "command_line.h"

namespace cli {

using files::FileKind;

namespace {

// "a panel.cfg (.cfg)"
std::string named_kind(FileKind kind) {
  return std::string(files::kind_name(kind)) + " (" + files::kind_extensions(kind) + ")";
}

// "a panel.cfg or a module"; "neither a panel.cfg (.cfg) nor a module (.gau, .dll, .so)".
std::string kinds(const std::vector<FileKind>& wanted, bool neither) {
  // A single kind gets no "neither"; the caller puts "not" in front instead.
  std::string text = neither && wanted.size() > 1 ? "neither " : "";
  for (size_t i = 0; i < wanted.size(); ++i) {
    if (i > 0) text += neither ? " nor " : " or ";
    text += neither ? named_kind(wanted[i]) : files::kind_name(wanted[i]);
  }
  return text;
}

}  // namespace

FileKind expect_file(const std::string& file, std::initializer_list<FileKind> takes,
                     std::initializer_list<FilePlace> places) {
  const FileKind kind = files::file_kind(file);
  if (std::find(takes.begin(), takes.end(), kind) != takes.end()) return kind;
  // A command may accept kOther, but it is left out of the kinds the message names.
  std::vector<FileKind> wanted;
  std::copy_if(takes.begin(), takes.end(), std::back_inserter(wanted),
               [](FileKind k) { return k != FileKind::kOther; });
  std::string text = "\"" + file + "\" is ";
  if (kind == FileKind::kOther) {
    text += (wanted.size() > 1 ? "" : "not ") + kinds(wanted, true);
  } else {
    text += named_kind(kind) + ", not " + kinds(wanted, false);
    // The first place listed for this kind wins; without one the message ends after the wanted
    // kinds.
    const auto place = std::find_if(places.begin(), places.end(),
                                    [kind](const FilePlace& p) { return p.kind == kind; });
    if (place != places.end()) text += "; use " + std::string(place->how) + " " + file;
  }
  throw UsageError(text);
}

}  // namespace cli
