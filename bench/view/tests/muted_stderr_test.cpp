// What is written on standard error, by C's stdio or straight to the descriptor as the
// libraries under SDL do, goes nowhere while a MutedStderr lives, and arrives again after.
#include "bench/view/muted_stderr.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace view {
namespace {

TEST(MutedStderr, NothingArrivesWhileItLivesAndEverythingAfter) {
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  std::fflush(stderr);
  const int real_stderr = dup(STDERR_FILENO);
  ASSERT_GE(real_stderr, 0);
  ASSERT_GE(dup2(pipe_ends[1], STDERR_FILENO), 0);
  close(pipe_ends[1]);

  std::fputs("before ", stderr);
  {
    const MutedStderr muted;
    std::fputs("ALSA lib pcm.c: Unknown PCM default\n", stderr);
    ASSERT_EQ(write(STDERR_FILENO, "straight\n", 9), 9);
  }
  std::fputs("after\n", stderr);
  std::fflush(stderr);

  dup2(real_stderr, STDERR_FILENO);
  close(real_stderr);
  fcntl(pipe_ends[0], F_SETFL, O_NONBLOCK);
  std::string arrived;
  char buffer[256];
  for (ssize_t n; (n = read(pipe_ends[0], buffer, sizeof buffer)) > 0;) {
    arrived.append(buffer, size_t(n));
  }
  close(pipe_ends[0]);
  EXPECT_EQ(arrived, "before after\n");
}

}  // namespace
}  // namespace view
