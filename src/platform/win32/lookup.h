// Entry points that some Windows versions lack are looked up when first needed, so the program
// also starts where they are missing. The library stays loaded for the life of the process.
#pragma once

#include "platform/win32/windows_lean.h"

namespace nf {

// The entry point, or null when the library or the function is missing.
void* LookupEntry(const char* module, const char* name);

template <typename Fn>
Fn Lookup(const char* module, const char* name) {
    return reinterpret_cast<Fn>(LookupEntry(module, name));
}

// shell32 is loaded when the program first asks the shell for something (its tray icon at the
// latest), not at start: a switch that only shows a box or ends the session does without it
// and the libraries it brings.
template <typename Fn>
Fn Shell(const char* name) {
    return Lookup<Fn>("shell32.dll", name);
}

// A special folder's item list, which FreeItemList gives back to the shell.
HRESULT SpecialFolderLocation(int csidl, LPITEMIDLIST& list);
void FreeItemList(LPITEMIDLIST list);

}  // namespace nf
