/*
 * Formats each played sound as one text line and appends it to a file truncated at construction.
 * The first write failure is kept as text and stops all later writing.
 */
#include "sound_log.h"

#include <sstream>
#include <stdexcept>

namespace view {

SoundLog::SoundLog(const std::string& path) : path_(path), out_(path, std::ios::trunc) {
  if (!out_) throw std::runtime_error(path + ": cannot write the sound log");
}

void SoundLog::write(const dsound_standin::PlayedSound& sound) noexcept {
  if (!error_.empty()) return;
  try {
    out_ << sound_log_line(sound) << std::endl;  // flushed: a script may read it as we run
  } catch (...) { out_.setstate(std::ios::badbit); }
  // Exceptions were turned into badbit above, so this one check records them and ordinary write
  // failures.
  if (!out_) error_ = path_ + ": writing the sound log failed";
}

std::string sound_log_line(const dsound_standin::PlayedSound& sound) {
  const WAVEFORMATEX& f = sound.format;
  // 16-bit stereo takes 4 bytes a frame; zero is guarded before the division below.
  const size_t frame_bytes = size_t(f.nChannels) * (f.wBitsPerSample / 8);
  std::ostringstream line;
  line << "frame " << sound.frame << " samples "
       << (frame_bytes ? sound.samples.size() / frame_bytes : 0) << " rate " << f.nSamplesPerSec
       << " channels " << f.nChannels << " bits " << f.wBitsPerSample << " volume " << sound.volume
       << " pan " << sound.pan << " frequency " << sound.frequency << " flags " << sound.play_flags;
  return line.str();
}

}  // namespace view
