/*
 * Finds an entry point in a module, loading the module when the process does not have it yet.
 */
#include "platform/win32/lookup.h"

namespace nf {

void* LookupEntry(const char* module, const char* name) {
    HMODULE library = GetModuleHandleA(module);
    if (!library) library = LoadLibraryA(module);
    if (!library) return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(library, name));
}

}  // namespace nf
