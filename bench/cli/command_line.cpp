/*
 * Turns a command line into calls of the callbacks a program registered. Options, flags, words and
 * rules are registered first; parse then has CLI11 split the line and plays the result back
 * through the callbacks, reporting bad input as a UsageError worded here. run wraps parse, turns
 * its outcomes into output and an exit status, and starts the program's body only after a clean
 * parse. The number readers at the end are for use inside the callbacks and throw the same
 * UsageError.
 */
#include "command_line.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <iostream>
#include <map>
#include <sstream>

namespace cli {

namespace {

constexpr const char* kProgram = "corvane-bench";
constexpr size_t kHelpColumn = 31;  // where the options' descriptions start

bool is_help(const std::string& word) { return word == "--help" || word == "-h"; }
// A lone "-" counts as a plain word; "-5" counts as an option.
bool is_option_word(const std::string& word) { return word.size() > 1 && word[0] == '-'; }

// The bench's help: the usage line and what the command does, the words that are no options,
// then each group of options as CLI11 lays them out, then the footer.
class BenchFormatter : public CLI::Formatter {
 public:
  BenchFormatter(std::string usage, std::string word_names, std::string word_help)
      : usage_(std::move(usage)),
        word_names_(std::move(word_names)),
        word_help_(std::move(word_help)) {
    column_width(kHelpColumn);
  }

  // Uses the usage line stored at construction and ignores the name and mode CLI11 passes in. A
  // group without options prints no heading.
  std::string make_help(const CLI::App* app, std::string, CLI::AppFormatMode) const override {
    std::stringstream out;
    out << usage_ << "\n" << app->get_description() << "\n";
    if (!word_names_.empty()) {
      out << "\nArguments:\n";
      CLI::detail::format_help(out, word_names_, word_help_, get_column_width());
    }
    for (const std::string& group : app->get_groups()) {
      const std::vector<const CLI::Option*> options = app->get_options(
          [&group](const CLI::Option* o) { return o->get_group() == group && o->nonpositional(); });
      if (!options.empty()) out << make_group(group, false, options);
    }
    if (!app->get_footer().empty()) out << "\n" << app->get_footer() << "\n";
    return out.str();
  }

 private:
  std::string usage_;
  std::string word_names_;
  std::string word_help_;
};

// The name an option was given by on the command line: "--frames" of "--frames=3".
std::string option_name(const std::string& word) { return word.substr(0, word.find('=')); }

}  // namespace

// One registered option or flag. Just one of take and take_flag is set, and parse tells the two
// kinds apart by testing take_flag.
struct Command::Slot {
  std::string name;
  CLI::Option* option = nullptr;
  // CLI11 writes into this vector by reference, so a Slot must keep its address: slots_ holds
  // pointers, and growing it moves no Slot.
  std::vector<std::string> values;
  std::function<void(const std::string&)> take;  // an option with a value
  std::function<void()> take_flag;               // a flag
  Repeat repeat = Repeat::kOnce;
};

// A subcommand of the bench: the name "render" gives the invocation "corvane-bench render".
Command::Command(const std::string& name, const std::string& summary, const std::string& usage)
    : Command(Program{std::string(kProgram) + " " + name}, summary, usage) {}

// usage_ and app_ are built from invocation_, so the class must declare invocation_ ahead of both.
Command::Command(const Program& program, const std::string& summary, const std::string& usage)
    : invocation_(program.name),
      usage_("usage: " + invocation_ + " " + usage),
      app_(std::make_unique<CLI::App>(summary, invocation_)) {
  app_->allow_extras();  // unknown options and words come back to be named in our words
  app_->set_help_flag("-h,--help", "print this help and exit");
  app_->formatter(std::make_shared<BenchFormatter>(usage_, "", ""));
}

// Defined here because deleting the slots needs the complete Slot type.
Command::~Command() = default;

void Command::option(const std::string& name, const std::string& value_name,
                     const std::string& help, std::function<void(const std::string&)> take,
                     Repeat repeat, const std::string& group) {
  auto slot = std::make_unique<Slot>();
  slot->name = name;
  slot->take = std::move(take);
  slot->repeat = repeat;
  // Each occurrence takes exactly one value and TakeAll keeps them all, so the n-th occurrence in
  // parse_order matches values[n]. parse relies on that pairing.
  slot->option = app_->add_option(name, slot->values, help)
                     ->type_size(1)
                     ->allow_extra_args(false)
                     ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
                     ->option_text(value_name)
                     ->group(group);
  slots_.push_back(std::move(slot));
}

void Command::flag(const std::string& name, const std::string& help, std::function<void()> take,
                   const std::string& group) {
  auto slot = std::make_unique<Slot>();
  slot->name = name;
  slot->take_flag = std::move(take);
  slot->option = app_->add_flag(name, help)->group(group);
  slots_.push_back(std::move(slot));
}

// The formatter gets its texts at construction, so it is replaced to show the words. A second call
// would replace both the callback and the help of the first.
void Command::words(const std::string& names, const std::string& help,
                    std::function<void(const std::string&)> take) {
  take_word_ = std::move(take);
  app_->formatter(std::make_shared<BenchFormatter>(usage_, names, help));
}

void Command::footer(const std::string& text) { app_->footer(text); }

void Command::check(std::function<void()> rule) { rules_.push_back(std::move(rule)); }

std::string Command::help() const { return app_->help(); }

std::string Command::usage_line() const { return usage_; }

// Callbacks run in a fixed order: options and flags as given on the line, then words, then rules.
// An error thrown midway leaves the effects of the callbacks already run.
void Command::parse(const std::vector<std::string>& arguments) {
  // Before CLI11 reads them: "--flightgear --help" asks for help, not for a port "--help".
  for (const std::string& word : arguments) {
    if (is_help(word)) throw HelpAsked{help()};
  }
  try {
    // CLI11 takes its vector back to front, hence the reversed iterators.
    app_->parse(std::vector<std::string>(arguments.rbegin(), arguments.rend()));
  } catch (const CLI::ArgumentMismatch&) {
    // Every option takes the next word as its value, whatever it is: only the last word of
    // the line can lack one.
    throw UsageError("missing value after " + option_name(arguments.back()));
  } catch (const CLI::ParseError& error) { throw UsageError(error.what()); }
  const std::vector<std::string> rest = app_->remaining();
  // Checked before any callback runs; "--bogus=3" is reported as "--bogus".
  for (const std::string& word : rest) {
    if (is_option_word(word)) throw UsageError("unknown option " + option_name(word));
  }
  std::map<const CLI::Option*, Slot*> slot_of;
  for (const std::unique_ptr<Slot>& slot : slots_) slot_of[slot->option] = slot.get();
  std::map<const Slot*, size_t> taken;
  for (const CLI::Option* option : app_->parse_order()) {
    const auto found = slot_of.find(option);
    if (found == slot_of.end()) continue;
    Slot& slot = *found->second;
    if (slot.take_flag) {
      slot.take_flag();
      continue;
    }
    // Counts this option's occurrences so far: for "--x a --x b" the index is 0, then 1, so a
    // repeatable option takes "a", then "b", while a kOnce option throws at the second.
    const size_t index = taken[&slot]++;
    if (index > 0 && slot.repeat == Repeat::kOnce) {
      throw UsageError(slot.name + " is given more than once");
    }
    slot.take(slot.values.at(index));
  }
  for (const std::string& word : rest) {
    if (!take_word_) throw UsageError("unexpected argument \"" + word + "\"");
    take_word_(word);
  }
  // Rules come last so that they can judge the options and words together.
  for (const std::function<void()>& rule : rules_) rule();
}

int run(Command& command, const std::vector<std::string>& arguments,
        const std::function<int()>& body) {
  try {
    command.parse(arguments);
  } catch (const HelpAsked& help) {
    std::cout << help.text;
    return 0;
  } catch (const UsageError& error) {
    std::cerr << command.invocation() << ": " << error.what() << "\n"
              << command.usage_line() << "\n"
              << "(" << command.invocation() << " --help lists every option)\n";
    return kUsageErrorStatus;
  }
  // Outside the try, so a UsageError thrown by the body is not reported as a usage error here.
  return body();
}

// The whole text must be the number: "12x" stops at the x and is refused, as are an empty text, a
// leading "+" or space, and a value too large for int.
int whole_number(const std::string& option, const std::string& text, int least,
                 std::optional<int> most) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc() && end == text.data() + text.size() && value >= least &&
      (!most || value <= *most)) {
    return value;
  }
  const std::string wanted =
      most         ? "a whole number from " + std::to_string(least) + " to " + std::to_string(*most)
      : least == 1 ? std::string("a positive whole number")
                   : "a whole number from " + std::to_string(least) + " up";
  throw UsageError(option + " wants " + wanted + ", not \"" + text + "\"");
}

// from_chars also reads "nan" and "inf". NaN would pass both range comparisons, so isfinite has to
// refuse it.
double seconds(const std::string& option, const std::string& text, double longest) {
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
      value <= 0.0 || value > longest) {
    // A stream prints 3600 where std::to_string would print 3600.000000.
    std::ostringstream most;
    most << longest;
    throw UsageError(option + " wants seconds, more than 0 and at most " + most.str() + ", not \"" +
                     text + "\"");
  }
  return value;
}

}  // namespace cli
