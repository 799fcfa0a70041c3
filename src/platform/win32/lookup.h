// Entry points that some Windows versions lack are looked up when first needed, so the program
// also starts where they are missing. The library stays loaded for the life of the process.
#pragma once

#include "platform/win32/windows_lean.h"

namespace nf {

template <typename Fn>
Fn Lookup(const char* module, const char* name) {
    HMODULE library = GetModuleHandleA(module);
    if (!library) library = LoadLibraryA(module);
    if (!library) return nullptr;
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

}  // namespace nf
