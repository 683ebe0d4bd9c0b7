// Where the loader tests find their PE files: the fixture DLLs built beside them and the
// shipped corvane.gau.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

std::string fixture_path(const std::string& name);  // "exports_fixture" -> its .dll
std::string gau_path();

// The file's bytes; throws std::runtime_error naming it when it cannot be read.
std::vector<uint8_t> read_bytes(const std::string& path);

// True when any part of [address, address + size) is mapped in this process.
bool range_is_mapped(uintptr_t address, size_t size);

// Entries of /proc/self/fd: what a leaked descriptor would grow.
size_t descriptor_count();
