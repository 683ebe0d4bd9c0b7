#include "sound_capture.h"

SoundCapture::SoundCapture() = default;
void SoundCapture::set_frame(uint64_t) {}
std::vector<CapturedSound> SoundCapture::played() const { return {}; }
