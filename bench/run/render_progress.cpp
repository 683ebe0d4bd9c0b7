#include "render_progress.h"

namespace run {

namespace {
constexpr int kTenths = 10;  // steps of the line written off a terminal
}  // namespace

RenderProgress::RenderProgress(std::ostream& out, int total, bool on_terminal)
    : out_(out), total_(total), on_terminal_(on_terminal), shown_(on_terminal ? -1 : 0) {}

void RenderProgress::frame(int done) {
  const int percent = 100 * done / total_;
  const int step = on_terminal_ ? percent : kTenths * done / total_;
  // On a terminal the last frame is always shown: it ends the line.
  const bool due = on_terminal_ ? step != shown_ || done == total_ : step > shown_;
  if (!due) return;
  shown_ = step;
  const char* start = on_terminal_ ? "\r" : "";
  out_ << start << "rendering frame " << done << "/" << total_ << " (" << percent << "%)";
  if (!on_terminal_ || done == total_) out_ << "\n";
  out_ << std::flush;
}

void RenderProgress::ended(int done) {
  out_ << (on_terminal_ ? "\r" : "") << "rendering ended at frame " << done << "/" << total_ << " ("
       << 100 * done / total_ << "%)\n"
       << std::flush;
}

void RenderProgress::interrupted(int done) {
  note("interrupted at frame " + std::to_string(done) + " of " + std::to_string(total_));
}

void RenderProgress::note(const std::string& line) {
  // On a terminal the progress line is redrawn after it at the next step.
  out_ << (on_terminal_ ? "\r\033[K" : "") << line << "\n" << std::flush;  // clears the line
  if (on_terminal_) shown_ = -1;
}

}  // namespace run
