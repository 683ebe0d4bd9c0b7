// The stand-in's COM objects and the process-wide record of them, shared by its sources.
#pragma once

#include <map>
#include <memory>

#include "dsound_standin.h"

namespace dsound_standin {

struct Device : IDirectSound {
  ULONG references = 1;
  bool cooperative_level_set = false;
};

struct Buffer : IDirectSoundBuffer {
  ULONG references = 1;
  Device* device = nullptr;
  BufferState state;
};

struct Record {
  std::map<const IDirectSound*, std::unique_ptr<Device>> devices;
  std::map<const IDirectSoundBuffer*, std::unique_ptr<Buffer>> buffers;
  // Released objects are kept until reset, so a call through a stale pointer still finds
  // their method table and is recorded as misuse instead of crashing the test.
  std::vector<std::unique_ptr<Device>> released_devices;
  std::vector<std::unique_ptr<Buffer>> released_buffers;
  std::deque<std::string> calls;
  std::deque<PlayedSound> played;
  std::optional<size_t> kept;  // entries of each log; nullopt: all
  std::vector<ReceivedDescription> descriptions;
  std::vector<CooperativeLevel> cooperative_levels;
  std::vector<std::string> misuse;
  Failures failures;
  uint64_t frame = 0;
  std::function<void(const PlayedSound&)> play_listener;
};

Record& record();

// The live object behind a COM pointer, or null (logged as misuse) when there is none.
Device* live_device(IDirectSound* self, const char* method);
Buffer* live_buffer(IDirectSoundBuffer* self, const char* method);

// Makes a buffer for the device from a description already checked.
IDirectSoundBuffer* new_buffer(Device* device, const ReceivedDescription& description);

void log_call(const std::string& line);

// Appends to one of the logs, dropping its oldest entries beyond what is kept.
template <typename Entry>
void append(std::deque<Entry>& log, Entry entry) {
  if (record().kept) {
    while (log.size() >= *record().kept) log.pop_front();
  }
  log.push_back(std::move(entry));
}

}  // namespace dsound_standin
