// The stand-ins under their Win32 names, for code linked against them as the module's ELF
// build can be: each name forwards to its stand-in.
#include "win32_stand_ins.h"

extern "C" {

// Gives the platform functions C-linkage Win32 names and passes arguments and results through
// unchanged. No check or state lives here, so behaviour is changed in namespace platform, and a
// handle made through one set of names is valid in the other. The linker matches these functions
// by name without comparing parameter types, so each signature must stay in step with the
// declaration its callers compile against.
HRSRC CORVANE_HOST_CALLBACK FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) {
  return platform::find_resource(module, name, type);
}
HGLOBAL CORVANE_HOST_CALLBACK LoadResource(HMODULE module, HRSRC resource) {
  return platform::load_resource(module, resource);
}
// The pointer comes back as given, so a null from a failed LoadResource stays null.
void* CORVANE_HOST_CALLBACK LockResource(HGLOBAL loaded) { return platform::lock_resource(loaded); }
DWORD CORVANE_HOST_CALLBACK SizeofResource(HMODULE module, HRSRC resource) {
  return platform::size_of_resource(module, resource);
}

HANDLE CORVANE_HOST_CALLBACK CreateFileA(LPCSTR name, DWORD access, DWORD share,
                                         SECURITY_ATTRIBUTES* security, DWORD disposition,
                                         DWORD flags, HANDLE template_file) {
  return platform::create_file(name, access, share, security, disposition, flags, template_file);
}
DWORD CORVANE_HOST_CALLBACK GetFileSize(HANDLE file, DWORD* size_high) {
  return platform::get_file_size(file, size_high);
}
HANDLE CORVANE_HOST_CALLBACK CreateFileMappingA(HANDLE file, SECURITY_ATTRIBUTES* security,
                                                DWORD protect, DWORD size_high, DWORD size_low,
                                                LPCSTR name) {
  return platform::create_file_mapping(file, security, protect, size_high, size_low, name);
}
void* CORVANE_HOST_CALLBACK MapViewOfFile(HANDLE mapping, DWORD access, DWORD offset_high,
                                          DWORD offset_low, SIZE_T bytes) {
  return platform::map_view_of_file(mapping, access, offset_high, offset_low, bytes);
}
BOOL CORVANE_HOST_CALLBACK UnmapViewOfFile(const void* view) {
  return platform::unmap_view_of_file(view);
}
// Takes file and mapping handles alike; views are released through UnmapViewOfFile instead.
BOOL CORVANE_HOST_CALLBACK CloseHandle(HANDLE object) { return platform::close_handle(object); }

HWND CORVANE_HOST_CALLBACK GetActiveWindow() { return platform::get_active_window(); }
}
