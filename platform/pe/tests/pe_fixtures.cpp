/*
 * Locates the test files through paths set at build time, and reads Linux's /proc to tell what
 * this process has mapped and open, so that tests can compare the state before and after a load.
 */
#include "pe_fixtures.h"

#include <dirent.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

std::string fixture_path(const std::string& name) {
  return std::string(CORVANE_PE_FIXTURE_DIR) + "/" + name + ".dll";
}

std::string gau_path() { return CORVANE_GAU_PATH; }

std::vector<uint8_t> read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path + " (run make gau for corvane.gau)");
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool range_is_mapped(uintptr_t address, size_t size) {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    // "start-end perms ...", in hexadecimal.
    const size_t dash = line.find('-');
    const uintptr_t start = std::stoul(line.substr(0, dash), nullptr, 16);
    // stoul stops at the space before the permissions.
    const uintptr_t end = std::stoul(line.substr(dash + 1), nullptr, 16);
    // Both ranges exclude their end, so ranges that merely touch do not count.
    if (start < address + size && address < end) return true;
  }
  return false;
}

size_t descriptor_count() {
  DIR* directory = opendir("/proc/self/fd");
  if (directory == nullptr) throw std::runtime_error("cannot list /proc/self/fd");
  // Includes ".", ".." and the listing's own descriptor, so only differences between two counts
  // mean anything.
  size_t entries = 0;
  while (readdir(directory) != nullptr) ++entries;
  closedir(directory);
  return entries;
}
