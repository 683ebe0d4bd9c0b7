// The DirectSound stand-in on its own: buffers hold their samples, Lock wraps round the end,
// controls need their capability flags, and broken rules are recorded as misuse.
#include <gtest/gtest.h>

#include "platform/dsound/dsound_standin.h"

namespace {

class DsoundStandinTest : public testing::Test {
 protected:
  void SetUp() override { dsound_standin::reset(); }
  void TearDown() override { dsound_standin::reset(); }

  IDirectSound* device() {
    IDirectSound* d = nullptr;
    EXPECT_EQ(DirectSoundCreate(nullptr, &d, nullptr), kResultOk);
    return d;
  }
  // Only the fields that matter are set; the rest stay zero. The flags decide which controls the
  // buffer will accept.
  IDirectSoundBuffer* buffer(IDirectSound* d, DWORD flags, DWORD bytes) {
    DSBUFFERDESC description{};
    description.dwSize = sizeof description;
    description.dwFlags = flags;
    description.dwBufferBytes = bytes;
    description.lpwfxFormat = &format_;
    IDirectSoundBuffer* b = nullptr;
    EXPECT_EQ(d->lpVtbl->CreateSoundBuffer(d, &description, &b, nullptr), kResultOk);
    return b;
  }

  // Uncompressed mono at 22050 Hz with 8 bits a sample, so one byte a frame and 22050 bytes a
  // second.
  WAVEFORMATEX format_{1, 1, 22050, 22050, 1, 8, 0};
};

TEST_F(DsoundStandinTest, LockHandsOutTheSamplesAndWrapsRoundTheEnd) {
  IDirectSound* d = device();
  IDirectSoundBuffer* b = buffer(d, kDsbCapsStatic, 10);
  void* p1 = nullptr;
  void* p2 = nullptr;
  DWORD n1 = 0, n2 = 0;
  // Six bytes from offset 7 of 10 leave 3 before the end and 3 from the start, so p1[0] is sample
  // 7 and p2[2] is sample 2.
  ASSERT_EQ(b->lpVtbl->Lock(b, 7, 6, &p1, &n1, &p2, &n2, 0), kResultOk);
  EXPECT_EQ(n1, 3u);
  EXPECT_EQ(n2, 3u);
  static_cast<uint8_t*>(p1)[0] = 0xA1;
  static_cast<uint8_t*>(p2)[2] = 0xB2;
  // The refused Lock leaves the pointers and lengths as they were, so the Unlock below still
  // passes those of the first Lock.
  EXPECT_EQ(b->lpVtbl->Lock(b, 0, 1, &p1, &n1, &p2, &n2, 0), kDsErrInvalidCall) << "locked twice";
  EXPECT_EQ(b->lpVtbl->Unlock(b, p1, n1, p2, n2), kResultOk);
  const auto& samples = dsound_standin::buffer_state(b)->samples;
  EXPECT_EQ(samples[7], 0xA1);
  EXPECT_EQ(samples[2], 0xB2);
  EXPECT_EQ(b->lpVtbl->Lock(b, 0, 11, &p1, &n1, &p2, &n2, 0), kDsErrInvalidParam);
  // Offset 10 is one past the last byte. Neither this nor the oversized Lock above counts as
  // misuse, so the list below has just two entries.
  EXPECT_EQ(b->lpVtbl->Lock(b, 10, 1, &p1, &n1, &p2, &n2, 0), kDsErrInvalidParam);
  EXPECT_EQ(b->lpVtbl->Unlock(b, p1, n1, nullptr, 0), kDsErrInvalidParam) << "not locked";
  EXPECT_EQ(dsound_standin::misuse(),
            (std::vector<std::string>{"Lock on a buffer that is already locked",
                                      "Unlock that does not match a Lock"}));
  b->lpVtbl->Release(b);
  d->lpVtbl->Release(d);
}

TEST_F(DsoundStandinTest, ControlsNeedTheirFlagsAndValuesInRange) {
  IDirectSound* d = device();
  IDirectSoundBuffer* bare = buffer(d, kDsbCapsStatic, 8);
  EXPECT_EQ(bare->lpVtbl->SetVolume(bare, -100), kDsErrControlUnavail);
  EXPECT_EQ(bare->lpVtbl->SetPan(bare, 0), kDsErrControlUnavail);
  EXPECT_EQ(bare->lpVtbl->SetFrequency(bare, 11025), kDsErrControlUnavail);
  IDirectSoundBuffer* b =
      buffer(d, kDsbCapsStatic | kDsbCapsCtrlVolume | kDsbCapsCtrlPan | kDsbCapsCtrlFrequency, 8);
  // Just outside each end of the range: full volume is 0, so 1 is refused, as is -10001.
  EXPECT_EQ(b->lpVtbl->SetVolume(b, 1), kDsErrInvalidParam);
  EXPECT_EQ(b->lpVtbl->SetVolume(b, -10001), kDsErrInvalidParam);
  EXPECT_EQ(b->lpVtbl->SetVolume(b, -600), kResultOk);
  EXPECT_EQ(b->lpVtbl->SetPan(b, 10001), kDsErrInvalidParam);
  EXPECT_EQ(b->lpVtbl->SetFrequency(b, 99), kDsErrInvalidParam);
  EXPECT_EQ(b->lpVtbl->SetFrequency(b, 11025), kResultOk);
  LONG volume = 0;
  DWORD frequency = 0;
  EXPECT_EQ(b->lpVtbl->GetVolume(b, &volume), kResultOk);
  EXPECT_EQ(b->lpVtbl->GetFrequency(b, &frequency), kResultOk);
  EXPECT_EQ(volume, -600);
  EXPECT_EQ(frequency, 11025u);
  // Set before Play, which stamps the current frame on its entry.
  dsound_standin::set_frame(9);
  std::vector<int32_t> heard;
  dsound_standin::set_play_listener(
      [&](const dsound_standin::PlayedSound& s) { heard.push_back(s.volume); });
  // The listener runs inside Play, so heard is already filled when the call returns.
  EXPECT_EQ(b->lpVtbl->Play(b, 0, 0, 0), kResultOk);
  EXPECT_EQ(heard, std::vector<int32_t>{-600});
  EXPECT_EQ(dsound_standin::played().at(0).frame, 9u);
  EXPECT_EQ(dsound_standin::played().at(0).frequency, 11025u);
  // The listener refers to a local variable and a reset does not remove it, so it has to go before
  // the test ends.
  dsound_standin::set_play_listener(nullptr);
  bare->lpVtbl->Release(bare);
  b->lpVtbl->Release(b);
  d->lpVtbl->Release(d);
  // Missing controls and values out of range only return errors; they are not recorded as misuse.
  EXPECT_TRUE(dsound_standin::misuse().empty());
}

// Every Play reaches the listener; the logs keep every entry, or the newest alone however
// many more come, until a reset keeps every one again.
TEST_F(DsoundStandinTest, TheLogsKeepEveryEntryOrTheNewestAlone) {
  constexpr size_t kPlays = 1000;
  const struct {
    std::optional<size_t> kept;
    size_t played;
  } cases[] = {{std::nullopt, kPlays}, {4, 4}, {1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.played);
    dsound_standin::reset();
    dsound_standin::keep_newest(c.kept);
    IDirectSound* d = device();
    IDirectSoundBuffer* b = buffer(d, kDsbCapsStatic, 8);
    size_t heard = 0;
    dsound_standin::set_play_listener([&](const dsound_standin::PlayedSound& s) {
      // heard still holds the number of earlier sounds, so this shows that each Play arrives once
      // and in order, even when its log entry is dropped later.
      EXPECT_EQ(s.frame, heard);
      ++heard;
    });
    for (size_t frame = 0; frame < kPlays; ++frame) {
      dsound_standin::set_frame(frame);
      ASSERT_EQ(b->lpVtbl->Play(b, 0, 0, 0), kResultOk);
    }
    dsound_standin::set_play_listener(nullptr);
    EXPECT_EQ(heard, kPlays);
    ASSERT_EQ(dsound_standin::played().size(), c.played);
    // With 4 of 1000 kept, the oldest left is frame 996; with all kept it is frame 0.
    EXPECT_EQ(dsound_standin::played().front().frame, kPlays - c.played);
    EXPECT_EQ(dsound_standin::played().back().frame, kPlays - 1);
    // DirectSoundCreate, CreateSoundBuffer, then a Play each.
    constexpr size_t kCalls = 2 + kPlays;
    // Counted before the releases add their own lines: 1002 with no limit, otherwise the limit
    // itself.
    EXPECT_EQ(dsound_standin::calls().size(), std::min(c.kept.value_or(kCalls), kCalls));
    b->lpVtbl->Release(b);
    d->lpVtbl->Release(d);
  }
  EXPECT_THROW(dsound_standin::keep_newest(0), std::invalid_argument);
  dsound_standin::reset();
  IDirectSound* d = device();
  // Eight calls and the DirectSoundCreate make 9, which also shows that the limit of 1 from the
  // last case is gone.
  for (int i = 0; i < 8; ++i) d->lpVtbl->Compact(d);
  EXPECT_EQ(dsound_standin::calls().size(), 9u) << "every call kept after the reset";
  d->lpVtbl->Release(d);
}

TEST_F(DsoundStandinTest, CreationRefusesBadDescriptionsAndCanBeMadeToFail) {
  IDirectSound* d = device();
  DSBUFFERDESC description{};
  description.dwSize = 20;  // the old, shorter record
  description.dwBufferBytes = 8;
  description.lpwfxFormat = &format_;
  // Starts as a non-null dummy that is never used as a buffer, so the null check below proves the
  // call cleared it.
  IDirectSoundBuffer* b = reinterpret_cast<IDirectSoundBuffer*>(&description);
  EXPECT_EQ(d->lpVtbl->CreateSoundBuffer(d, &description, &b, nullptr), kDsErrInvalidParam);
  EXPECT_EQ(b, nullptr);
  description.dwSize = sizeof description;
  // One byte under the smallest length accepted, with the structure size now right.
  description.dwBufferBytes = 3;
  EXPECT_EQ(d->lpVtbl->CreateSoundBuffer(d, &description, &b, nullptr), kDsErrInvalidParam);
  description.dwBufferBytes = 8;
  description.lpwfxFormat = nullptr;
  EXPECT_EQ(d->lpVtbl->CreateSoundBuffer(d, &description, &b, nullptr), kDsErrInvalidParam);
  // The description is made valid again, so only the switch can cause the failure.
  dsound_standin::set_failures({.buffer_creation = true});
  description.lpwfxFormat = &format_;
  EXPECT_EQ(d->lpVtbl->CreateSoundBuffer(d, &description, &b, nullptr), kDsErrOutOfMemory);
  EXPECT_EQ(dsound_standin::live_buffers(), 0);
  d->lpVtbl->Release(d);

  // Replaces the whole set of switches, so buffer creation is no longer made to fail.
  dsound_standin::set_failures({.device_creation = true});
  IDirectSound* none = reinterpret_cast<IDirectSound*>(&description);
  EXPECT_EQ(DirectSoundCreate(nullptr, &none, nullptr), kDsErrNoDriver);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(dsound_standin::live_devices(), 0);
}

TEST_F(DsoundStandinTest, ReleasingTheDeviceBeforeItsBuffersOrABufferTwiceIsMisuse) {
  IDirectSound* d = device();
  IDirectSoundBuffer* b = buffer(d, kDsbCapsStatic, 8);
  EXPECT_EQ(b->lpVtbl->AddRef(b), 2u);
  EXPECT_EQ(b->lpVtbl->Release(b), 1u);
  // The buffer still holds one reference here, so this is the first misuse.
  EXPECT_EQ(d->lpVtbl->Release(d), 0u);
  // The buffer is still live and its count reaches 0 as usual, but the call is noted because its
  // device has gone.
  EXPECT_EQ(b->lpVtbl->Release(b), 0u);
  EXPECT_EQ(dsound_standin::live_buffers(), 0);
  // Calling through the released pointer works because the object is kept until the reset; the
  // call finds no live buffer and returns 0.
  EXPECT_EQ(b->lpVtbl->Release(b), 0u);
  EXPECT_EQ(dsound_standin::misuse(),
            (std::vector<std::string>{"device released while one of its buffers is live",
                                      "Release on a buffer whose device was released",
                                      "Release on a buffer that is not live"}));
}

}  // namespace
