// The Win32 calls the module makes, as this process provides them. Each has the exact
// signature of its Win32 namesake (declared in module/system_interfaces.h, checked below), is
// __stdcall and realigns the stack that Windows code leaves 4-byte aligned
// (CORVANE_HOST_CALLBACK). They carry names of their own, so they never meet another
// definition of a Win32 name in the process (the ELF build's test double): the PE loader
// binds a DLL's imports to them by table, and win32_names.cpp gives them their Win32 names
// for code that is linked against them. They are called on the host's one thread.
#pragma once

#include "module/host_callback.h"
#include "module/system_interfaces.h"

namespace platform {

// Resources of a PE image mapped in this process; the module handle is its base address.
HRSRC CORVANE_HOST_CALLBACK find_resource(HMODULE module, LPCSTR name, LPCSTR type);
HGLOBAL CORVANE_HOST_CALLBACK load_resource(HMODULE module, HRSRC resource);
void* CORVANE_HOST_CALLBACK lock_resource(HGLOBAL loaded);
DWORD CORVANE_HOST_CALLBACK size_of_resource(HMODULE module, HRSRC resource);

// Read-only file mapping over POSIX files.
HANDLE CORVANE_HOST_CALLBACK create_file(LPCSTR name, DWORD access, DWORD share,
                                         SECURITY_ATTRIBUTES* security, DWORD disposition,
                                         DWORD flags, HANDLE template_file);
DWORD CORVANE_HOST_CALLBACK get_file_size(HANDLE file, DWORD* size_high);
HANDLE CORVANE_HOST_CALLBACK create_file_mapping(HANDLE file, SECURITY_ATTRIBUTES* security,
                                                 DWORD protect, DWORD size_high, DWORD size_low,
                                                 LPCSTR name);
void* CORVANE_HOST_CALLBACK map_view_of_file(HANDLE mapping, DWORD access, DWORD offset_high,
                                             DWORD offset_low, SIZE_T bytes);
BOOL CORVANE_HOST_CALLBACK unmap_view_of_file(const void* view);
BOOL CORVANE_HOST_CALLBACK close_handle(HANDLE object);

// The bench has no Win32 window; a fixed non-null handle stands for its panel window.
HWND CORVANE_HOST_CALLBACK get_active_window();

// What the host and tests can see of the stand-ins' state (a leak check).
int open_handles();  // file and mapping handles not yet closed
int mapped_views();  // views not yet unmapped

// Each stand-in converts to a pointer to its Win32 namesake: same arguments, same result,
// same calling convention.
constexpr decltype(&FindResourceA) kFindResourceA = &find_resource;
constexpr decltype(&LoadResource) kLoadResource = &load_resource;
constexpr decltype(&LockResource) kLockResource = &lock_resource;
constexpr decltype(&SizeofResource) kSizeofResource = &size_of_resource;
constexpr decltype(&CreateFileA) kCreateFileA = &create_file;
constexpr decltype(&GetFileSize) kGetFileSize = &get_file_size;
constexpr decltype(&CreateFileMappingA) kCreateFileMappingA = &create_file_mapping;
constexpr decltype(&MapViewOfFile) kMapViewOfFile = &map_view_of_file;
constexpr decltype(&UnmapViewOfFile) kUnmapViewOfFile = &unmap_view_of_file;
constexpr decltype(&CloseHandle) kCloseHandle = &close_handle;
constexpr decltype(&GetActiveWindow) kGetActiveWindow = &get_active_window;

}  // namespace platform
