// The host's side of the x87 control word: each call into the module is entered with the
// chosen word, a module that hands back another is named, and the host keeps its own word.
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "bench/host/entry_control_word.h"

namespace host {
namespace {

// The word the host holds between calls; the tests check that it is back after each call,
// including one that throws.
constexpr uint16_t kHostOwnWord = 0x027F;

// The control word belongs to the thread and outlives a test, so it is set before each test and
// put back after it, even when the test fails halfway.
class EntryControlWordTest : public testing::Test {
 protected:
  void SetUp() override { x87::set_control_word(kHostOwnWord); }
  void TearDown() override { x87::set_control_word(kHostOwnWord); }
};

TEST_F(EntryControlWordTest, ACallRunsUnderTheChosenWordAndTheHostKeepsItsOwn) {
  for (uint16_t word : kEntryControlWords) {
    uint16_t seen = 0;
    const int result = call_with_control_word(word, "a call", [&] {
      seen = x87::control_word();
      return 7;
    });
    // The callback's own result comes through the wrapper unchanged.
    EXPECT_EQ(result, 7);
    EXPECT_EQ(seen, word) << control_word_name(word);
    EXPECT_EQ(x87::control_word(), kHostOwnWord) << control_word_name(word);
  }
}

TEST_F(EntryControlWordTest, AModuleThatHandsBackAnotherWordIsNamed) {
  try {
    // Entered with 0x007F and left with 0x027F: the error has to give both words and the name of
    // the call.
    call_with_control_word(0x007F, "an update callback", [] { x87::set_control_word(0x027F); });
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
                                        // Pushes 1.0 and leaves the control word alone, so it is
                                        // the register left in use that makes the call throw.
                                        asm volatile("fld1" ::: "memory");
                                      }),
               std::logic_error);
  // The throw does not clear the stack, and a value left there would take one of the eight
  // registers from whatever runs next.
  asm volatile("fstp %%st(0)" ::: "memory");  // the value the call left
  EXPECT_EQ(x87::control_word(), kHostOwnWord);
}

TEST_F(EntryControlWordTest, TheDefaultWordIsWindowsStartOrTheEnvironments) {
  const struct {
    // An empty variable counts as unset, and the digits are hexadecimal with or without 0x.
    const char* value;  // nullptr: unset
    uint16_t word;
  } cases[] = {{nullptr, 0x027F}, {"", 0x027F}, {"0E7F", 0x0E7F}, {"0x007f", 0x007F}};
  for (const auto& c : cases) {
    if (c.value) {
      setenv("CORVANE_ENTRY_CONTROL_WORD", c.value, 1);
    } else {
      unsetenv("CORVANE_ENTRY_CONTROL_WORD");
    }
    EXPECT_EQ(default_entry_control_word(), c.word) << (c.value ? c.value : "unset");
  }
  // A character after the number, a value one past 16 bits (0x10000), and no number at all: each
  // is refused rather than cut down to something usable.
  for (const char* bad : {"27F!", "10000", "word"}) {
    setenv("CORVANE_ENTRY_CONTROL_WORD", bad, 1);
    EXPECT_THROW(default_entry_control_word(), std::invalid_argument) << bad;
  }
  // The environment is shared by the whole process, so the last bad value must not reach a later
  // test.
  unsetenv("CORVANE_ENTRY_CONTROL_WORD");
}

}  // namespace
}  // namespace host
