/*
 * Points descriptor 2 at /dev/null and later back at the saved copy, so nested instances must end
 * in reverse order.
 */
#include "muted_stderr.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace view {

MutedStderr::MutedStderr() {
  const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (nowhere < 0) return;
  // Buffered text still goes to the real stream.
  std::fflush(stderr);
  saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  if (saved_ >= 0 && dup2(nowhere, STDERR_FILENO) < 0) {
    close(saved_);
    saved_ = -1;
  }
  close(nowhere);
}

MutedStderr::~MutedStderr() {
  if (saved_ < 0) return;
  std::fflush(stderr);
  dup2(saved_, STDERR_FILENO);
  close(saved_);
}

}  // namespace view
