// Library entry routine of corvane.gau: nothing to set up or tear down.
#include <windows.h>

extern "C" BOOL WINAPI corvane_dll_entry(HINSTANCE, DWORD, LPVOID) { return TRUE; }
