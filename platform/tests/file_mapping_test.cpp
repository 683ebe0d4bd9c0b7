// The read-only file-mapping stand-ins called by their Win32 names, as the module calls them:
// the sound player's sequence works and leaves nothing open, and every request beyond reading
// is refused.
#include <dirent.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "platform/win32_stand_ins.h"
#include "module/system_interfaces.h"

namespace {

size_t open_descriptors() {
  DIR* directory = opendir("/proc/self/fd");
  // The total takes in the . and .. entries and the descriptor opendir itself holds, so only the
  // comparison of two totals means anything.
  size_t entries = 0;
  while (readdir(directory) != nullptr) ++entries;
  closedir(directory);
  return entries;
}

class FileMappingTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkstemp replaces the X characters in place, so path_ must be a writable array, and it names
    // the real file from here on.
    const int descriptor = mkstemp(path_);
    ASSERT_GE(descriptor, 0);
    ASSERT_EQ(write(descriptor, kContent.data(), kContent.size()),
              static_cast<ssize_t>(kContent.size()));
    // Closed before the test body starts, so this descriptor is not part of the totals a test
    // compares.
    close(descriptor);
  }
  void TearDown() override {
    EXPECT_EQ(platform::open_handles(), 0);
    EXPECT_EQ(platform::mapped_views(), 0);
    unlink(path_);
  }

  // The caller owns the handle and must close it, or TearDown fails.
  HANDLE open_file() const {
    return CreateFileA(path_, kGenericRead, kFileShareRead, nullptr, kOpenExisting, 0, nullptr);
  }

  // 24 bytes in all: the RIFF size 0x10 is the 16 bytes after the first 8, and the data size 4
  // covers abcd.
  static constexpr char kWave[] = "RIFF\x10\0\0\0WAVEdata\x04\0\0\0abcd";
  // The explicit length keeps the embedded zeros, where a plain C string would stop after 5 bytes;
  // the minus 1 drops the literal's own terminator, 25 to 24.
  const std::string kContent{kWave, sizeof kWave - 1};
  char path_[40] = "/tmp/corvane-mapping-XXXXXX";
};

TEST_F(FileMappingTest, ViewOutlivesTheHandlesThatMadeIt) {
  const size_t descriptors = open_descriptors();
  HANDLE file = open_file();
  ASSERT_NE(file, invalid_handle_value());
  // A size of zero in both words asks for the whole file.
  HANDLE mapping = CreateFileMappingA(file, nullptr, kPageReadOnly, 0, 0, nullptr);
  ASSERT_NE(mapping, nullptr);
  EXPECT_TRUE(CloseHandle(file));
  const void* view = MapViewOfFile(mapping, kFileMapRead, 0, 0, 0);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(CloseHandle(mapping));
  // Handles and views are counted apart: both handles are closed here while the view is still
  // mapped.
  EXPECT_EQ(platform::open_handles(), 0);
  EXPECT_EQ(platform::mapped_views(), 1);
  // Reads through the view after both handles are gone, which is the point of the test.
  EXPECT_EQ(std::string(static_cast<const char*>(view), kContent.size()), kContent);
  EXPECT_TRUE(UnmapViewOfFile(view));
  EXPECT_EQ(open_descriptors(), descriptors);
}

TEST_F(FileMappingTest, FileSizeIsTheFilesAndOnlyFilesHaveOne) {
  HANDLE file = open_file();
  // Starts non-zero so that the check below proves the call wrote the high word.
  DWORD high = 0xFFFF;
  EXPECT_EQ(GetFileSize(file, &high), kContent.size());
  EXPECT_EQ(high, 0u);
  EXPECT_EQ(GetFileSize(file, nullptr), kContent.size());
  HANDLE mapping = CreateFileMappingA(file, nullptr, kPageReadOnly, 0, 0, nullptr);
  EXPECT_EQ(GetFileSize(mapping, nullptr), kInvalidFileSize);
  EXPECT_EQ(GetFileSize(nullptr, nullptr), kInvalidFileSize);
  CloseHandle(mapping);
  CloseHandle(file);
  EXPECT_EQ(GetFileSize(file, nullptr), kInvalidFileSize) << "a closed handle";
}

TEST_F(FileMappingTest, HandlesAndViewsAreReleasedOnce) {
  HANDLE file = open_file();
  HANDLE mapping = CreateFileMappingA(file, nullptr, kPageReadOnly, 0, 0, nullptr);
  const void* view = MapViewOfFile(mapping, kFileMapRead, 0, 0, 0);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(UnmapViewOfFile(view));
  // Nothing is mapped or opened between a release and its repeat, so the old value cannot by
  // chance name a newer object.
  EXPECT_FALSE(UnmapViewOfFile(view));
  EXPECT_TRUE(CloseHandle(mapping));
  EXPECT_FALSE(CloseHandle(mapping));
  EXPECT_TRUE(CloseHandle(file));
  EXPECT_FALSE(CloseHandle(file));
  EXPECT_FALSE(CloseHandle(nullptr));
  EXPECT_FALSE(CloseHandle(invalid_handle_value()));
  EXPECT_FALSE(UnmapViewOfFile(nullptr));
}

TEST_F(FileMappingTest, PartOfTheFileMapsFromTheStart) {
  HANDLE file = open_file();
  // The mapping covers 8 of the file's 24 bytes, so a view of 4 fits while one of 9 is refused,
  // although the file itself is long enough.
  HANDLE mapping = CreateFileMappingA(file, nullptr, kPageReadOnly, 0, 8, nullptr);
  ASSERT_NE(mapping, nullptr);
  const void* view = MapViewOfFile(mapping, kFileMapRead, 0, 0, 4);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(std::string(static_cast<const char*>(view), 4), "RIFF");
  EXPECT_EQ(MapViewOfFile(mapping, kFileMapRead, 0, 0, 9), nullptr) << "past the mapping's size";
  UnmapViewOfFile(view);
  CloseHandle(mapping);
  CloseHandle(file);
}

TEST_F(FileMappingTest, AnythingButReadingAnExistingFileIsRefused) {
  const std::string missing = std::string(path_) + ".missing";
  EXPECT_EQ(CreateFileA(missing.c_str(), kGenericRead, kFileShareRead, nullptr, kOpenExisting, 0,
                        nullptr),
            invalid_handle_value());
  EXPECT_EQ(CreateFileA(nullptr, kGenericRead, 0, nullptr, kOpenExisting, 0, nullptr),
            invalid_handle_value());
  constexpr DWORD kGenericWrite = 0x40000000;
  // Read access is asked for as well, so the refusal must come from the extra write bit.
  EXPECT_EQ(CreateFileA(path_, kGenericRead | kGenericWrite, 0, nullptr, kOpenExisting, 0, nullptr),
            invalid_handle_value());
  constexpr DWORD kCreateAlways = 2;
  EXPECT_EQ(CreateFileA(path_, kGenericRead, 0, nullptr, kCreateAlways, 0, nullptr),
            invalid_handle_value());
  // POSIX allows a directory to be opened for reading, so this case needs a refusal of its own.
  EXPECT_EQ(CreateFileA("/tmp", kGenericRead, 0, nullptr, kOpenExisting, 0, nullptr),
            invalid_handle_value())
      << "a directory";

  HANDLE file = open_file();
  ASSERT_NE(file, invalid_handle_value());
  constexpr DWORD kPageReadWrite = 0x04;
  EXPECT_EQ(CreateFileMappingA(file, nullptr, kPageReadWrite, 0, 0, nullptr), nullptr);
  EXPECT_EQ(CreateFileMappingA(file, nullptr, kPageReadOnly, 0, 0, "shared"), nullptr);
  // The file has 24 bytes, and a read-only mapping cannot make it grow to 4096.
  EXPECT_EQ(CreateFileMappingA(file, nullptr, kPageReadOnly, 0, 4096, nullptr), nullptr)
      << "larger than the file";
  EXPECT_EQ(CreateFileMappingA(invalid_handle_value(), nullptr, kPageReadOnly, 0, 16, nullptr),
            nullptr)
      << "a page-file mapping";
  EXPECT_EQ(MapViewOfFile(file, kFileMapRead, 0, 0, 0), nullptr) << "a file is not a mapping";

  // A valid mapping, so that the refusals below can only come from the arguments under test.
  HANDLE mapping = CreateFileMappingA(file, nullptr, kPageReadOnly, 0, 0, nullptr);
  ASSERT_NE(mapping, nullptr);
  constexpr DWORD kFileMapWrite = 0x0002;
  EXPECT_EQ(MapViewOfFile(mapping, kFileMapWrite, 0, 0, 0), nullptr);
  EXPECT_EQ(MapViewOfFile(mapping, kFileMapRead, 0, 1, 0), nullptr) << "unaligned offset";
  EXPECT_EQ(CreateFileMappingA(mapping, nullptr, kPageReadOnly, 0, 0, nullptr), nullptr)
      << "a mapping is not a file";
  CloseHandle(mapping);
  CloseHandle(file);
}

TEST(EmptyFileMappingTest, EmptyFileCannotBeMapped) {
  char path[] = "/tmp/corvane-empty-XXXXXX";
  const int descriptor = mkstemp(path);
  ASSERT_GE(descriptor, 0);
  close(descriptor);
  HANDLE file = CreateFileA(path, kGenericRead, kFileShareRead, nullptr, kOpenExisting, 0, nullptr);
  ASSERT_NE(file, invalid_handle_value());
  // Size zero means the file's size, which is zero here too, so there is nothing to map. The file
  // handle stays valid after the refusal and still has to be closed.
  EXPECT_EQ(CreateFileMappingA(file, nullptr, kPageReadOnly, 0, 0, nullptr), nullptr);
  EXPECT_TRUE(CloseHandle(file));
  unlink(path);
}

TEST(HandleTableTest, RunningOutOfHandlesFailsAndFreesRecover) {
  char path[] = "/tmp/corvane-handles-XXXXXX";
  const int descriptor = mkstemp(path);
  ASSERT_GE(descriptor, 0);
  close(descriptor);
  std::vector<HANDLE> handles;
  for (;;) {
    HANDLE file =
        CreateFileA(path, kGenericRead, kFileShareRead, nullptr, kOpenExisting, 0, nullptr);
    if (file == invalid_handle_value()) break;
    handles.push_back(file);
    // Bounds the loop, so that a table without a limit fails the test instead of running on.
    ASSERT_LT(handles.size(), 10000u) << "handles never run out";
  }
  EXPECT_GT(handles.size(), 8u);
  for (HANDLE handle : handles) EXPECT_TRUE(CloseHandle(handle));
  HANDLE again =
      CreateFileA(path, kGenericRead, kFileShareRead, nullptr, kOpenExisting, 0, nullptr);
  // Opening the same file was refused just before the handles were closed, so success here shows
  // that closing makes room again.
  EXPECT_NE(again, invalid_handle_value());
  CloseHandle(again);
  unlink(path);
}

}  // namespace
