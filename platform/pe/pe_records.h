// On-disk records of a 32-bit PE image (a Windows DLL) and the constants that give their
// fields meaning. Layouts only: reading them safely is byte_range.h's job.
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace pe {

constexpr uint16_t kDosMagic = 0x5A4D;           // "MZ"
constexpr uint32_t kNtSignature = 0x00004550;    // "PE\0\0"
constexpr uint16_t kMachineI386 = 0x014C;        // Intel 386 and later
constexpr uint16_t kOptionalMagicPe32 = 0x010B;  // 32-bit optional header
constexpr uint32_t kMaxDataDirectories = 16;     // fixed by the format

// FileHeader::characteristics bits.
enum FileCharacteristics : uint16_t {
  kFileRelocsStripped = 0x0001,   // the image can only run at its preferred base
  kFileExecutableImage = 0x0002,  // the image is valid and can be run
  kFileDll = 0x2000,              // the image is a DLL
};

// SectionHeader::characteristics bits.
enum SectionCharacteristics : uint32_t {
  kSectionCode = 0x00000020,        // contains executable code
  kSectionMemExecute = 0x20000000,  // can be executed
  kSectionMemRead = 0x40000000,     // can be read
  kSectionMemWrite = 0x80000000,    // can be written
};

// Indices into OptionalHeader32::data_directories.
enum DataDirectoryIndex : uint32_t {
  kDirectoryExport = 0,
  kDirectoryImport = 1,
  kDirectoryResource = 2,
  kDirectoryBaseRelocation = 5,
  kDirectoryTls = 9,
  kDirectoryBoundImport = 11,  // import addresses resolved in advance against one DLL build
  kDirectoryDelayImport = 13,  // imports the image's own code resolves on first call
};

// Base relocation entry types (top 4 bits of each 16-bit entry).
enum RelocationType : uint16_t {
  kRelocationAbsolute = 0,  // padding, no fix-up
  kRelocationHigh = 1,
  kRelocationLow = 2,
  kRelocationHighLow = 3,  // add the whole 32-bit delta to a 32-bit word
  kRelocationHighAdj = 4,
  kRelocationDir64 = 10,
};

constexpr uint32_t kImportByOrdinal = 0x80000000;       // import thunk bit: by ordinal, not name
constexpr uint32_t kResourceSubdirectory = 0x80000000;  // entry bit: offset is a directory
constexpr uint32_t kResourceNameIsString = 0x80000000;  // entry bit: name is a string offset
constexpr uint32_t kResourceOffsetMask = 0x7FFFFFFF;

constexpr uint32_t kDllProcessDetach = 0;  // entry routine reasons
constexpr uint32_t kDllProcessAttach = 1;

#pragma pack(push, 1)

struct DosHeader {
  uint16_t magic;        // 0  kDosMagic
  uint8_t unused_2[58];  // 2  real-mode stub fields
  uint32_t nt_offset;    // 60 file offset of the NT signature
};

struct FileHeader {
  uint16_t machine;               // 0
  uint16_t section_count;         // 2
  uint32_t time_stamp;            // 4
  uint32_t symbol_table_offset;   // 8
  uint32_t symbol_count;          // 12
  uint16_t optional_header_size;  // 16
  uint16_t characteristics;       // 18 FileCharacteristics
};

struct DataDirectory {
  uint32_t rva;   // 0
  uint32_t size;  // 4
};

struct OptionalHeader32 {
  uint16_t magic;                                       // 0  kOptionalMagicPe32
  uint8_t linker_version[2];                            // 2
  uint32_t code_size;                                   // 4
  uint32_t initialized_size;                            // 8
  uint32_t uninitialized_size;                          // 12
  uint32_t entry_point;                                 // 16 RVA of the entry routine, or 0
  uint32_t code_base;                                   // 20
  uint32_t data_base;                                   // 24
  uint32_t image_base;                                  // 28 preferred load address
  uint32_t section_alignment;                           // 32
  uint32_t file_alignment;                              // 36
  uint16_t os_version[2];                               // 40 major, minor
  uint16_t image_version[2];                            // 44 major, minor
  uint16_t subsystem_version[2];                        // 48 major, minor
  uint32_t win32_version;                               // 52
  uint32_t image_size;                                  // 56 bytes the mapped image spans
  uint32_t headers_size;                                // 60 bytes of headers, from the file start
  uint32_t checksum;                                    // 64
  uint16_t subsystem;                                   // 68
  uint16_t dll_characteristics;                         // 70
  uint32_t stack_reserve;                               // 72
  uint32_t stack_commit;                                // 76
  uint32_t heap_reserve;                                // 80
  uint32_t heap_commit;                                 // 84
  uint32_t loader_flags;                                // 88
  uint32_t data_directory_count;                        // 92
  DataDirectory data_directories[kMaxDataDirectories];  // 96
};

struct NtHeaders32 {
  uint32_t signature;         // 0  kNtSignature
  FileHeader file;            // 4
  OptionalHeader32 optional;  // 24
};

struct SectionHeader {
  char name[8];                  // 0  not necessarily zero-terminated
  uint32_t virtual_size;         // 8
  uint32_t virtual_address;      // 12 RVA
  uint32_t raw_size;             // 16 bytes in the file
  uint32_t raw_offset;           // 20 file offset
  uint32_t relocations_offset;   // 24 object files only
  uint32_t line_numbers_offset;  // 28
  uint16_t relocation_count;     // 32
  uint16_t line_number_count;    // 34
  uint32_t characteristics;      // 36 SectionCharacteristics
};

struct BaseRelocationBlock {
  uint32_t page_rva;    // 0 page the entries' offsets count from
  uint32_t block_size;  // 4 bytes of this header and its 16-bit entries
};

struct ImportDescriptor {
  uint32_t lookup_table;     // 0  RVA of the name thunks (0: use address_table)
  uint32_t time_stamp;       // 4
  uint32_t forwarder_chain;  // 8
  uint32_t dll_name;         // 12 RVA of the DLL name
  uint32_t address_table;    // 16 RVA of the thunks the loader overwrites with addresses
};

struct ExportDirectory {
  uint32_t characteristics;  // 0
  uint32_t time_stamp;       // 4
  uint16_t versions[2];      // 8
  uint32_t dll_name;         // 12 RVA
  uint32_t ordinal_base;     // 16
  uint32_t function_count;   // 20 entries of the address table
  uint32_t name_count;       // 24 entries of the name and ordinal tables
  uint32_t functions;        // 28 RVA of u32 RVAs
  uint32_t names;            // 32 RVA of u32 name RVAs
  uint32_t name_ordinals;    // 36 RVA of u16 indices into the address table
};

struct ResourceDirectory {
  uint32_t characteristics;  // 0
  uint32_t time_stamp;       // 4
  uint16_t versions[2];      // 8
  uint16_t named_count;      // 12 entries with string names, first
  uint16_t id_count;         // 14 entries with integer names, after them
};

struct ResourceDirectoryEntry {
  uint32_t name;    // 0 integer id, or kResourceNameIsString | offset of a ResourceString
  uint32_t offset;  // 4 kResourceSubdirectory | directory offset, or a ResourceDataEntry offset
};

struct ResourceDataEntry {
  uint32_t data_rva;   // 0 RVA of the resource's bytes (not a directory offset)
  uint32_t size;       // 4
  uint32_t code_page;  // 8
  uint32_t reserved;   // 12
};

#pragma pack(pop)

static_assert(sizeof(DosHeader) == 64 && offsetof(DosHeader, nt_offset) == 0x3C);
static_assert(sizeof(FileHeader) == 20);
static_assert(sizeof(OptionalHeader32) == 224);
static_assert(offsetof(OptionalHeader32, image_base) == 28);
static_assert(offsetof(OptionalHeader32, os_version) == 40);
static_assert(offsetof(OptionalHeader32, subsystem_version) == 48);
static_assert(offsetof(OptionalHeader32, data_directory_count) == 92);
static_assert(offsetof(NtHeaders32, optional) == 24);
static_assert(sizeof(SectionHeader) == 40);
static_assert(sizeof(BaseRelocationBlock) == 8);
static_assert(sizeof(ImportDescriptor) == 20);
static_assert(sizeof(ExportDirectory) == 40);
static_assert(sizeof(ResourceDirectory) == 16);
static_assert(sizeof(ResourceDirectoryEntry) == 8);
static_assert(sizeof(ResourceDataEntry) == 16);

// Size of the optional header without its data directories.
constexpr uint32_t kOptionalHeaderFixedSize = offsetof(OptionalHeader32, data_directories);

}  // namespace pe
