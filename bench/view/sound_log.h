// A record of every sound the module played, one line per Play, for scripts and tests:
//   frame 12 samples 1132 rate 22050 channels 1 bits 8 volume -1000 pan 0 frequency 0 flags 0
// `samples` counts sample frames; `frequency` 0 is the format's own rate.
#pragma once

#include <fstream>
#include <string>

#include "platform/dsound/dsound_standin.h"

namespace view {

class SoundLog {
 public:
  // Starts the file afresh; throws std::runtime_error naming it when it cannot be written.
  explicit SoundLog(const std::string& path);
  // Never throws: it runs inside the module's call to Play. A failure is kept for error().
  void write(const dsound_standin::PlayedSound& sound) noexcept;
  // Empty, or what went wrong writing the file.
  const std::string& error() const { return error_; }

 private:
  std::string path_;
  std::ofstream out_;
  std::string error_;
};

std::string sound_log_line(const dsound_standin::PlayedSound& sound);

}  // namespace view
