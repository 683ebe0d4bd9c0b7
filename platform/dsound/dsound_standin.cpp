// The process-wide record of the stand-in's objects and calls, and the host's view of it.
#include "dsound_objects.h"

#include <stdexcept>

namespace dsound_standin {

Record& record() {
  static Record the_record;
  return the_record;
}

void log_call(const std::string& line) { append(record().calls, line); }

// Searches by address without dereferencing the pointer, so a stale one can be looked up too.
Device* live_device(IDirectSound* self, const char* method) {
  auto it = record().devices.find(self);
  if (it != record().devices.end()) return it->second.get();
  record().misuse.push_back(std::string(method) + " on a device that is not live");
  return nullptr;
}

Buffer* live_buffer(IDirectSoundBuffer* self, const char* method) {
  auto it = record().buffers.find(self);
  if (it != record().buffers.end()) {
    // A buffer that outlived its device is still returned after the note, so its methods go on
    // working and it can be released.
    if (!it->second->device) {
      record().misuse.push_back(std::string(method) + " on a buffer whose device was released");
    }
    return it->second.get();
  }
  record().misuse.push_back(std::string(method) + " on a buffer that is not live");
  return nullptr;
}

// Destroys released objects too, so no COM pointer from before may be used afterwards. The play
// listener stays installed.
void reset() {
  Record& r = record();
  r.devices.clear();
  r.buffers.clear();
  r.released_devices.clear();
  r.released_buffers.clear();
  r.calls.clear();
  r.played.clear();
  r.descriptions.clear();
  r.cooperative_levels.clear();
  r.misuse.clear();
  r.kept.reset();
  r.failures = Failures{};
  r.frame = 0;
}

void keep_newest(std::optional<size_t> entries) {
  // An empty optional does not equal 0, so nullopt passes.
  if (entries == 0u) throw std::invalid_argument("the stand-in keeps at least one entry");
  Record& r = record();
  r.kept = entries;
  // Lifting the limit does not bring back entries already dropped.
  if (!entries) return;
  while (r.calls.size() > *entries) r.calls.pop_front();
  while (r.played.size() > *entries) r.played.pop_front();
}

void set_failures(const Failures& failures) { record().failures = failures; }
void set_frame(uint64_t frame) { record().frame = frame; }
void set_play_listener(std::function<void(const PlayedSound&)> listener) {
  record().play_listener = std::move(listener);
}

const std::deque<std::string>& calls() { return record().calls; }
const std::deque<PlayedSound>& played() { return record().played; }
const std::vector<ReceivedDescription>& received_descriptions() { return record().descriptions; }
const std::vector<CooperativeLevel>& cooperative_levels() { return record().cooperative_levels; }
const std::vector<std::string>& misuse() { return record().misuse; }

int live_devices() { return static_cast<int>(record().devices.size()); }
int live_buffers() { return static_cast<int>(record().buffers.size()); }

// Unlike live_buffer it records no misuse, so a check does not alter what it inspects.
const BufferState* buffer_state(const IDirectSoundBuffer* buffer) {
  auto it = record().buffers.find(buffer);
  return it == record().buffers.end() ? nullptr : &it->second->state;
}

}  // namespace dsound_standin
