/*
 * Compares stat results of the watched paths with those last reported, and holds back a difference
 * until two looks in a row see the same thing.
 */
#include "file_watch.h"

#include <sys/stat.h>

namespace live {

namespace fs = std::filesystem;

namespace {

int64_t nanoseconds(const timespec& t) { return int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

}  // namespace

FileWatch::Stamp FileWatch::stamp(const fs::path& path) {
  struct stat s;
  // Any failure of stat counts as absent, and two absent stamps are equal.
  if (::stat(path.c_str(), &s) != 0) return {};
  return {true,
          uint64_t(s.st_dev),
          uint64_t(s.st_ino),
          uint64_t(s.st_size),
          nanoseconds(s.st_mtim),
          nanoseconds(s.st_ctim)};
}

void FileWatch::watch(const std::vector<fs::path>& paths, FrameTime now) {
  std::vector<Stamp> reported;
  for (const fs::path& path : paths) {
    size_t known = 0;
    while (known < paths_.size() && paths_[known] != path) ++known;
    // Keeping the old stamp lets an edit made since the last report still show as a difference.
    reported.push_back(known < paths_.size() ? reported_[known] : stamp(path));
  }
  paths_ = paths;
  reported_ = std::move(reported);
  moving_.reset();
  next_look_ = now + kWatchPeriod;
}

std::vector<fs::path> FileWatch::changes(FrameTime now) {
  if (now < next_look_) return {};
  next_look_ = now + kWatchPeriod;
  std::vector<Stamp> seen;
  for (const fs::path& path : paths_) seen.push_back(stamp(path));
  if (seen == reported_) {
    moving_.reset();
    return {};
  }
  // An empty moving_ equals no stamps, so the first differing look is only remembered. A file
  // written once at 50 ms is noticed at 100 ms and reported at 200 ms.
  if (seen != moving_) {
    moving_ = std::move(seen);
    return {};
  }
  std::vector<fs::path> changed;
  for (size_t i = 0; i < paths_.size(); ++i) {
    if (seen[i] != reported_[i]) changed.push_back(paths_[i]);
  }
  reported_ = std::move(seen);
  moving_.reset();
  return changed;
}

}  // namespace live
