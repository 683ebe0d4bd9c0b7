// The host's side of the x87 state: each call into the module is entered with the chosen
// word, a module that hands back another word or other exception flags is named, and the host
// keeps its own word and goes on computing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "bench/host/entry_control_word.h"

namespace host {
namespace {

// Every bench and test program runs its own arithmetic in the module's word.
constexpr uint16_t kHostOwnWord = x87::kModuleControlWord;

class EntryControlWordTest : public testing::Test {
 protected:
  void SetUp() override {
    x87::set_control_word(kHostOwnWord);
    clear_exception_flags();
  }
  void TearDown() override { x87::set_control_word(kHostOwnWord); }
};

// Operands the compiler cannot fold, so the x87 itself raises each flag.
volatile double one = 1.0;
volatile double three = 3.0;
volatile double infinity = std::numeric_limits<double>::infinity();
volatile double third;
volatile double not_a_number;

TEST_F(EntryControlWordTest, ACallRunsUnderTheChosenWordAndTheHostKeepsItsOwn) {
  for (uint16_t word : kEntryControlWords) {
    uint16_t seen = 0;
    const int result = call_with_control_word(word, "a call", [&] {
      seen = x87::control_word();
      return 7;
    });
    EXPECT_EQ(result, 7);
    EXPECT_EQ(seen, word) << control_word_name(word);
    EXPECT_EQ(x87::control_word(), kHostOwnWord) << control_word_name(word);
  }
}

TEST_F(EntryControlWordTest, AModuleThatHandsBackAnotherWordIsNamed) {
  try {
    call_with_control_word(0x007F, "an update callback",
                           [] { x87::set_control_word(x87::kModuleControlWord); });
    FAIL() << "a changed control word went unnoticed";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(),
                 "an update callback returned with the x87 control word 0x027f, entered with "
                 "0x007f");
  }
  EXPECT_EQ(x87::control_word(), kHostOwnWord);
}

TEST_F(EntryControlWordTest, AModuleThatLeavesAValueOnTheRegisterStackIsNamed) {
  EXPECT_THROW(call_with_control_word(0x027F, "a service callback",
                                      [] {
                                        asm volatile("fld1" ::: "memory");
                                      }),
               std::logic_error);
  asm volatile("fstp %%st(0)" ::: "memory");  // the value the call left
  EXPECT_EQ(x87::control_word(), kHostOwnWord);
}

TEST_F(EntryControlWordTest, AModuleThatHandsBackOtherExceptionFlagsIsNamedAndTheHostGoesOn) {
  const struct {
    const char* module_does;
    bool host_raises_precision;  // by its own arithmetic before the call
    void (*call)();
    const char* message;
  } cases[] = {
      {"leaves the invalid operation of inf - inf raised under its own masks", false,
       [] {
         x87::set_control_word(x87::kModuleControlWord);
         not_a_number = infinity - infinity;
         x87::set_control_word(kUnmaskingControlWord);
       },
       "a service callback returned with the x87 exception flags 0x0001, entered with 0x0000"},
      {"clears the host's own flags", true, [] { clear_exception_flags(); },
       "a service callback returned with the x87 exception flags 0x0000, entered with 0x0020"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("a module that ") + c.module_does);
    clear_exception_flags();
    if (c.host_raises_precision) third = one / three;
    try {
      call_with_control_word(kUnmaskingControlWord, "a service callback", c.call);
      ADD_FAILURE() << "other exception flags went unnoticed";
    } catch (const std::logic_error& error) { EXPECT_STREQ(error.what(), c.message); }
    EXPECT_EQ(x87::control_word(), kHostOwnWord);
    // The host's next x87 instruction: with the flag still raised under an unmasking word it
    // would fault here.
    x87::set_control_word(kUnmaskingControlWord);
    one = one * one;
    x87::set_control_word(kHostOwnWord);
  }
}

TEST_F(EntryControlWordTest, AnF64ResultThatIsDenormalMayRaiseTheDenormalFlagAsItIsReturned) {
  static volatile double denormal = 4.9406564584124654e-324;
  const double result = call_with_control_word(kUnmaskingControlWord, "an update callback",
                                               [] { return static_cast<double>(denormal); });
  EXPECT_EQ(result, denormal);
}

TEST_F(EntryControlWordTest, TheDefaultWordIsWindowsStartOrTheEnvironments) {
  const struct {
    const char* value;  // nullptr: unset
    uint16_t word;
  } cases[] = {{nullptr, x87::kModuleControlWord},
               {"", x87::kModuleControlWord},
               {"0E7F", 0x0E7F},
               {"0x007f", 0x007F}};
  for (const auto& c : cases) {
    if (c.value) {
      setenv("CORVANE_ENTRY_CONTROL_WORD", c.value, 1);
    } else {
      unsetenv("CORVANE_ENTRY_CONTROL_WORD");
    }
    EXPECT_EQ(default_entry_control_word(), c.word) << (c.value ? c.value : "unset");
  }
  for (const char* bad : {"27F!", "10000", "word"}) {
    setenv("CORVANE_ENTRY_CONTROL_WORD", bad, 1);
    EXPECT_THROW(default_entry_control_word(), std::invalid_argument) << bad;
  }
  unsetenv("CORVANE_ENTRY_CONTROL_WORD");
}

}  // namespace
}  // namespace host
