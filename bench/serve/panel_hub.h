// Where the panel's side and the connections meet. The panel's threads put in what the
// pages show (the page's set-up, the controls' state, the status, each scale's picture
// tiles, the sounds the module plays); each connection takes out what it has not sent yet,
// when its socket can take it, so a slow connection only ever misses frames of its own.
// The pages' messages go the other way, into a bounded queue the panel empties before each
// frame. Every call may come from any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "client_message.h"
#include "picture_tiles.h"
#include "platform/dsound/dsound_standin.h"

namespace serve {

// A text message with a version: a connection sends it again only when the version moved.
struct Versioned {
  uint64_t version = 0;
  std::shared_ptr<const std::string> text;
};

// Scales are served in steps of an eighth, and at most a few of them at once: each is a
// drawing of the whole panel per frame.
constexpr int kScaleSteps = 8;
constexpr size_t kMaxServedScales = 4;
// What waits for the panel; more than this between two frames is dropped and counted.
constexpr size_t kMaxQueuedInputs = 256;
// Plays kept for connections that fell behind; older ones are not heard there.
constexpr size_t kKeptPlays = 32;
constexpr uint8_t kSoundMessage = 2;
constexpr uint8_t kPictureMessage = 3;

class PanelHub {
 public:
  using Notify = std::function<void()>;

  // A connection's wake-up call, made after anything new is put in (never under the hub's
  // lock, so it may call back in).
  uint64_t subscribe(Notify notify);
  void unsubscribe(uint64_t id);
  size_t clients() const;
  void notify_all() const;

  void set_setup(std::string json);
  Versioned setup() const;
  void set_state(std::string json);
  Versioned state() const;
  // /status without "clients", which the hub adds.
  void set_status(std::string json);
  std::string status() const;

  // The scale a page asking for `wanted` device pixels per panel pixel is served at, as
  // eighths: the step at or below it, or the nearest scale already served once
  // kMaxServedScales are.
  int choose_scale(double wanted);
  void watch_scale(int eighths);
  void unwatch_scale(int eighths);
  std::vector<int> watched_scales() const;
  // False when the scale's store has no picture these changes build on (watched afresh
  // since the drawing's last picture): the drawing starts again with a whole one.
  bool publish_tiles(int eighths, TileChanges&& changes);
  // Pictures of the last panel are no one's to build on once another window is shown (the
  // scenes' pictures stay: a panel opened again keeps the numbers of those it shares).
  void drop_pictures();
  // A picture that scenes name, in order of its number, put in before any frame that draws
  // it: a binary message
  //   u8 kPictureMessage  u8 alpha_only  u16 number  u16 width  u16 height
  //   then its pixels (panel_scene.h's packed_pixels) as raw DEFLATE ended by a sync flush.
  void publish_picture(std::string message);
  // The pictures a connection lacks (it has the first `pictures_sent`), then its frame
  // update; nothing when it is up to date.
  std::vector<std::string> frame_messages(int eighths, std::vector<uint64_t>& sent,
                                          size_t& pictures_sent) const;
  // The frames whose picture at that scale changed in anything, since it was first watched.
  uint64_t changed_frames(int eighths) const;

  // A sound's data goes to a connection before its first play there: a binary message
  //   u8 kSoundMessage  u8 0  u16 sound  then the sound as a WAV file;
  // a play is the text {"type":"play","sound":N,"gain":G,"left":L,"right":R,"rate":F}: the
  // buffer's volume as a gain, its pan as the gains of the two channels (bench/live/pan_gains.h)
  // and its frequency as a rate of the sound's own.
  void sound_played(const dsound_standin::PlayedSound& sound);
  // The messages of the plays after `seen` (which moves on), each preceded by its sound's
  // data where `have` lacks it (`have` takes it).
  std::vector<std::string> sound_messages(uint64_t& seen, std::set<uint16_t>& have) const;
  // Where a connection opened now starts: it hears the plays after this one.
  uint64_t plays_made() const;

  void push_input(ClientMessage message);
  // Called (never under the hub's lock) after each message put in the queue.
  void set_input_listener(std::function<void()> listener);
  std::vector<ClientMessage> take_inputs();
  void count_refused_message();
  uint64_t refused_messages() const;
  uint64_t dropped_inputs() const;

 private:
  struct Scale {
    int watchers = 0;
    TileStore store;
    uint64_t changed_frames = 0;
  };
  struct Play {
    uint64_t sequence;
    uint16_t sound;
    std::string message;
  };

  mutable std::mutex mutex_;
  std::map<uint64_t, Notify> subscribers_;
  uint64_t next_subscriber_ = 1;
  Versioned setup_;
  Versioned state_;
  std::string status_ = "{}";
  std::map<int, Scale> scales_;
  std::vector<std::shared_ptr<const std::string>> pictures_;  // by number
  std::vector<std::string> sounds_;                           // data messages, by sound number
  std::vector<std::string> sound_wavs_;  // the same sounds' WAV files, to tell them apart
  std::vector<Play> plays_;              // the newest kKeptPlays
  uint64_t plays_made_ = 0;
  std::vector<ClientMessage> inputs_;
  std::function<void()> input_listener_;
  uint64_t refused_ = 0;
  uint64_t dropped_ = 0;
};

// The WAV file of a played sound's format and samples.
std::string wav_file(const dsound_standin::PlayedSound& sound);

}  // namespace serve
