// Test helper: copies of corvane.gau with a resource or a record damaged, written into a
// folder of their own, for checking that the bench reports each damage by id, and that a
// host follows what the records say.
#pragma once

#include <stdint.h>

#include <filesystem>
#include <string>
#include <vector>

class DamagedGau {
 public:
  // A copy of the shipped file's bytes, in a fresh temporary folder.
  DamagedGau();
  ~DamagedGau();
  DamagedGau(const DamagedGau&) = delete;
  DamagedGau& operator=(const DamagedGau&) = delete;

  // Renames bitmap `id` to `new_id` in the resource directory: `id` is then missing.
  void rename_bitmap(uint32_t id, uint32_t new_id);
  // Overwrites the width, or the header size, in the bitmap's info header.
  void set_bitmap_width(uint32_t id, int32_t width);
  void set_bitmap_header_size(uint32_t id, uint32_t header_size);
  // Clears the mouse flags of every action of the gauge's mouse table: none takes a left
  // click, though each keeps its handler.
  void clear_action_flags(const std::string& gauge);

  // Writes the damaged bytes and returns the file's path.
  std::string write() const;

 private:
  uint32_t bitmap_entry_offset(uint32_t id) const;  // its entry in the name directory
  uint32_t bitmap_data_offset(uint32_t id) const;   // its bytes

  std::filesystem::path folder_;
  std::vector<uint8_t> bytes_;
};
