/*
 * Enumerates and deletes entries in the WinINet URL cache by looking each ANSI export up by name
 * at every call. A system without wininet gets kErrorProcNotFound or false instead of a load
 * failure. The static_asserts pin UrlCacheEntryHeader to the system record's size and field
 * offsets, so the caller's buffer is passed through unconverted. size is in/out: the caller gives
 * the buffer's size and gets back the byte count the call reports. A too-small buffer can
 * therefore be regrown to that count and tried again.
 */
#include <cstddef>

#include "platform/win32/lookup.h"
#include "platform/win32/win32_platform.h"
#include "platform/win32/windows_lean.h"
// Only after windows_lean.h, which it needs.
// clang-format off
#include <wininet.h>
// clang-format on

#undef FindFirstUrlCacheEntry
#undef FindNextUrlCacheEntry
#undef DeleteUrlCacheEntry

namespace nf {

// The program's view of the record is the system's own.
static_assert(sizeof(UrlCacheEntryHeader) == sizeof(INTERNET_CACHE_ENTRY_INFOA));
static_assert(offsetof(UrlCacheEntryHeader, sourceUrlName) ==
              offsetof(INTERNET_CACHE_ENTRY_INFOA, lpszSourceUrlName));
static_assert(offsetof(UrlCacheEntryHeader, cacheEntryType) ==
              offsetof(INTERNET_CACHE_ENTRY_INFOA, CacheEntryType));
static_assert(offsetof(UrlCacheEntryHeader, exemptDelta) ==
              offsetof(INTERNET_CACHE_ENTRY_INFOA, dwExemptDelta));

namespace {
// A Windows 95 without a browser has no wininet: every call is looked up.
using FindFirstFn = HANDLE(WINAPI*)(LPCSTR, LPINTERNET_CACHE_ENTRY_INFOA, LPDWORD);
using FindNextFn = BOOL(WINAPI*)(HANDLE, LPINTERNET_CACHE_ENTRY_INFOA, LPDWORD);
using FindCloseFn = BOOL(WINAPI*)(HANDLE);
using DeleteFn = BOOL(WINAPI*)(LPCSTR);

template <typename Fn>
Fn Wininet(const char* name) {
    return Lookup<Fn>("wininet.dll", name);
}
}  // namespace

// Returns 0 when nothing was found or the call failed, with lastError saying which.
Handle Win32Platform::FindFirstUrlCacheEntry(const char* pattern, UrlCacheEntryHeader* entry,
                                             std::uint32_t& size, std::uint32_t& lastError) {
    auto find = Wininet<FindFirstFn>("FindFirstUrlCacheEntryA");
    if (!find) {
        lastError = kErrorProcNotFound;
        return 0;
    }
    DWORD bytes = size;
    HANDLE search = find(pattern, reinterpret_cast<LPINTERNET_CACHE_ENTRY_INFOA>(entry), &bytes);
    // The error is read right after the call, before anything else can overwrite it. lastError is
    // 0 on success.
    lastError = search ? 0 : ::GetLastError();
    size = bytes;
    return reinterpret_cast<Handle>(search);
}

bool Win32Platform::FindNextUrlCacheEntry(Handle search, UrlCacheEntryHeader* entry,
                                          std::uint32_t& size, std::uint32_t& lastError) {
    auto next = Wininet<FindNextFn>("FindNextUrlCacheEntryA");
    if (!next) {
        lastError = kErrorProcNotFound;
        return false;
    }
    DWORD bytes = size;
    BOOL ok = next(reinterpret_cast<HANDLE>(search),
                   reinterpret_cast<LPINTERNET_CACHE_ENTRY_INFOA>(entry), &bytes);
    // Same convention as FindFirstUrlCacheEntry: 0 on success, otherwise the system's last error.
    // The error code tells the end of the list apart from a failure.
    lastError = ok ? 0 : ::GetLastError();
    size = bytes;
    return ok != FALSE;
}

bool Win32Platform::FindCloseUrlCache(Handle search) {
    auto close = Wininet<FindCloseFn>("FindCloseUrlCache");
    return close && close(reinterpret_cast<HANDLE>(search)) != FALSE;
}

bool Win32Platform::DeleteUrlCacheEntry(const char* url) {
    auto remove = Wininet<DeleteFn>("DeleteUrlCacheEntryA");
    return remove && remove(url) != FALSE;
}

}  // namespace nf
