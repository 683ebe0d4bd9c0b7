/*
 * Holds what the panel produces until each page's connection fetches it, and what pages send until
 * the panel thread takes it. The driver publishes set-up, state, tiles, pictures and sounds, then
 * calls notify_all; a woken client asks for what it lacks, passing in its own record of what it
 * has had. The hub thus keeps no progress per client, only callbacks and a count of watchers per
 * scale. All of it is shared between threads under mutex_, and callbacks run after that lock is
 * released.
 */
#include "panel_hub.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "bench/live/pan_gains.h"
#include "bench/output/little_endian.h"
#include "bench/output/wav_writer.h"

namespace serve {

namespace {

using output::put_le16;

Versioned next(const Versioned& last, std::string json) {
  // A new string each time: a reader still holding the last one keeps it unchanged, and the higher
  // version tells it that there is another.
  return {last.version + 1, std::make_shared<const std::string>(std::move(json))};
}

}  // namespace

std::string wav_file(const dsound_standin::PlayedSound& sound) {
  const WAVEFORMATEX& f = sound.format;
  std::string out = output::wave_header({f.wFormatTag, f.nChannels, f.nSamplesPerSec,
                                         f.nAvgBytesPerSec, f.nBlockAlign, f.wBitsPerSample},
                                        uint32_t(sound.samples.size()));
  out.append(reinterpret_cast<const char*>(sound.samples.data()), sound.samples.size());
  return out;
}

uint64_t PanelHub::subscribe(Notify notify) {
  const std::lock_guard lock(mutex_);
  subscribers_[next_subscriber_] = std::move(notify);
  return next_subscriber_++;
}

void PanelHub::unsubscribe(uint64_t id) {
  const std::lock_guard lock(mutex_);
  subscribers_.erase(id);
}

size_t PanelHub::clients() const {
  const std::lock_guard lock(mutex_);
  return subscribers_.size();
}

void PanelHub::notify_all() const {
  std::vector<Notify> calls;
  {
    const std::lock_guard lock(mutex_);
    for (const auto& [id, notify] : subscribers_) calls.push_back(notify);
  }
  // Called on copies with the lock released, so a callback may use the hub itself. One copied just
  // before its unsubscribe can still run once afterwards.
  for (const Notify& notify : calls) notify();
}

void PanelHub::set_setup(std::string json) {
  const std::lock_guard lock(mutex_);
  setup_ = next(setup_, std::move(json));
}

Versioned PanelHub::setup() const {
  const std::lock_guard lock(mutex_);
  return setup_;
}

void PanelHub::set_state(std::string json) {
  const std::lock_guard lock(mutex_);
  state_ = next(state_, std::move(json));
}

Versioned PanelHub::state() const {
  const std::lock_guard lock(mutex_);
  return state_;
}

void PanelHub::set_status(std::string json) {
  const std::lock_guard lock(mutex_);
  status_ = std::move(json);
}

std::string PanelHub::status() const {
  const std::lock_guard lock(mutex_);
  // The two counts live here rather than with the driver, so they are added at the time of asking.
  // The stored text must be a JSON object, or this throws.
  nlohmann::json status = nlohmann::json::parse(status_);
  status["clients"] = subscribers_.size();
  status["messages_refused"] = refused_;
  return status.dump();
}

// Picks a step without reserving it; watch_scale does that. The 1e-6 keeps a wanted scale that
// falls a rounding error short of a step from dropping to the one below. Once kMaxServedScales are
// watched, a new step gets the nearest served one, the smaller on a tie: 10 between 8 and 12 gives
// 8.
int PanelHub::choose_scale(double wanted) {
  // Down to a step, so the picture never overflows the page that asked.
  const int step = std::clamp(int(std::floor(wanted * kScaleSteps + 1e-6)),
                              int(kMinViewScale * kScaleSteps), int(kMaxViewScale * kScaleSteps));
  const std::lock_guard lock(mutex_);
  if (scales_.count(step) || scales_.size() < kMaxServedScales) return step;
  int nearest = scales_.begin()->first;
  for (const auto& [served, scale] : scales_) {
    if (std::abs(served - step) < std::abs(nearest - step)) nearest = served;
  }
  return nearest;
}

void PanelHub::watch_scale(int eighths) {
  const std::lock_guard lock(mutex_);
  // The first watcher creates the entry, and with it the scale's place in watched_scales, which
  // the driver draws from.
  ++scales_[eighths].watchers;
}

void PanelHub::unwatch_scale(int eighths) {
  const std::lock_guard lock(mutex_);
  const auto found = scales_.find(eighths);
  // The last watcher takes the stored tiles and the changed-frame count with it; a later one
  // starts from nothing.
  if (found != scales_.end() && --found->second.watchers <= 0) scales_.erase(found);
}

std::vector<int> PanelHub::watched_scales() const {
  const std::lock_guard lock(mutex_);
  std::vector<int> out;
  for (const auto& [eighths, scale] : scales_) out.push_back(eighths);
  return out;
}

bool PanelHub::publish_tiles(int eighths, TileChanges&& changes) {
  const std::lock_guard lock(mutex_);
  const auto found = scales_.find(eighths);
  if (found == scales_.end()) return true;  // no one watches it now: nothing to keep
  // Read before the changes are moved into the store.
  const bool changed = !changes.tiles.empty();
  // False tells the driver that the store did not take these changes; it then starts a fresh
  // differ and publishes the frame again.
  if (!found->second.store.apply(std::move(changes))) return false;
  found->second.changed_frames += changed;
  return true;
}

void PanelHub::drop_pictures() {
  const std::lock_guard lock(mutex_);
  // Only the tile stores are dropped. The list in pictures_ stays, since clients count their way
  // through it by index.
  for (auto& [eighths, scale] : scales_) scale.store.drop();
}

void PanelHub::publish_picture(std::string message) {
  const std::lock_guard lock(mutex_);
  pictures_.push_back(std::make_shared<const std::string>(std::move(message)));
}

std::vector<std::string> PanelHub::frame_messages(int eighths, std::vector<uint64_t>& sent,
                                                  size_t& pictures_sent) const {
  std::vector<std::string> out;
  TileUpdate update;
  {
    const std::lock_guard lock(mutex_);
    const auto found = scales_.find(eighths);
    if (found == scales_.end() || found->second.store.empty()) return {};
    update = found->second.store.update_for(sent);
    // Leaves before pictures_sent moves, so pictures not yet sent go out with the next frame that
    // has something to send.
    if (update.empty()) return {};
    // Every picture the frame draws was put in before it.
    for (; pictures_sent < pictures_.size(); ++pictures_sent) {
      out.push_back(*pictures_[pictures_sent]);
    }
  }
  // Whole tiles a client is the first to need are compressed here, on its own thread.
  out.push_back(update.message());
  return out;
}

uint64_t PanelHub::changed_frames(int eighths) const {
  const std::lock_guard lock(mutex_);
  const auto found = scales_.find(eighths);
  return found == scales_.end() ? 0 : found->second.changed_frames;
}

void PanelHub::sound_played(const dsound_standin::PlayedSound& sound) {
  // Built before the lock is taken, so copying the samples holds up no client.
  std::string wav = wav_file(sound);
  const live::PanGains pan = live::pan_gains(sound.pan);
  const double format_rate = sound.format.nSamplesPerSec;
  // Playback speed relative to the recorded one: a frequency of 44100 on a 22050 format gives 2.0,
  // and 0 means as recorded.
  const double rate =
      sound.frequency == 0 || format_rate <= 0 ? 1.0 : sound.frequency / format_rate;
  const std::lock_guard lock(mutex_);
  uint16_t number = 0;
  while (number < sound_wavs_.size() && sound_wavs_[number] != wav) ++number;
  // Sounds are matched by their whole file, so a repeated one adds only a play. sounds_ and
  // sound_wavs_ grow together, which makes one number index both.
  if (number == sound_wavs_.size()) {
    std::string data;
    data += char(kSoundMessage);
    data += char(0);
    put_le16(data, number);
    data += wav;
    sounds_.push_back(std::move(data));
    sound_wavs_.push_back(std::move(wav));
  }
  nlohmann::json play = {
      {"type", "play"},   {"sound", number},    {"gain", output::gain_of_volume(sound.volume)},
      {"left", pan.left}, {"right", pan.right}, {"rate", rate}};
  plays_.push_back({++plays_made_, number, play.dump()});
  // The oldest play goes first; a client that falls further behind than kKeptPlays misses it.
  if (plays_.size() > kKeptPlays) plays_.erase(plays_.begin());
}

std::vector<std::string> PanelHub::sound_messages(uint64_t& seen, std::set<uint16_t>& have) const {
  std::vector<std::string> out;
  const std::lock_guard lock(mutex_);
  for (const Play& play : plays_) {
    if (play.sequence <= seen) continue;
    // A sound's data goes ahead of the first play that names it, and once per client, as long as
    // the caller keeps its set.
    if (have.insert(play.sound).second) out.push_back(sounds_[play.sound]);
    out.push_back(play.message);
    seen = play.sequence;
  }
  seen = std::max(seen, plays_made_);
  return out;
}

uint64_t PanelHub::plays_made() const {
  const std::lock_guard lock(mutex_);
  return plays_made_;
}

void PanelHub::push_input(ClientMessage message) {
  std::function<void()> listener;
  {
    const std::lock_guard lock(mutex_);
    // A full queue refuses the newest message, keeps those waiting and wakes no one.
    if (inputs_.size() >= kMaxQueuedInputs) {
      ++dropped_;
      return;
    }
    inputs_.push_back(std::move(message));
    listener = input_listener_;
  }
  // Outside the lock, because the driver's listener takes a mutex of its own.
  if (listener) listener();
}

void PanelHub::set_input_listener(std::function<void()> listener) {
  const std::lock_guard lock(mutex_);
  input_listener_ = std::move(listener);
}

std::vector<ClientMessage> PanelHub::take_inputs() {
  const std::lock_guard lock(mutex_);
  // Empties the queue in the same step, so each message is handed out once, in order of arrival.
  return std::exchange(inputs_, {});
}

void PanelHub::count_refused_message() {
  const std::lock_guard lock(mutex_);
  ++refused_;
}

uint64_t PanelHub::refused_messages() const {
  const std::lock_guard lock(mutex_);
  return refused_;
}

uint64_t PanelHub::dropped_inputs() const {
  const std::lock_guard lock(mutex_);
  return dropped_;
}

}  // namespace serve
