// The browser's cache, as wininet's enumeration and deletion calls. wininet is looked up when
// first used: a Windows without a browser has none, and the calls then fail with
// kErrorProcNotFound.
#pragma once

#include <cstdint>

#include "platform/system_types.h"

namespace nf {

constexpr std::uint32_t kErrorInsufficientBuffer = 122;
constexpr std::uint32_t kErrorProcNotFound = 127;
constexpr std::uint32_t kNormalCacheEntry = 0x1;

// The fixed head of INTERNET_CACHE_ENTRY_INFOA, field for field (80 bytes on 32-bit Windows).
struct UrlCacheEntryHeader {
    std::uint32_t structSize;
    char* sourceUrlName;
    char* localFileName;
    std::uint32_t cacheEntryType;
    std::uint32_t useCount;
    std::uint32_t hitRate;
    std::uint32_t sizeLow;
    std::uint32_t sizeHigh;
    std::uint32_t lastModifiedTime[2];
    std::uint32_t expireTime[2];
    std::uint32_t lastAccessTime[2];
    std::uint32_t lastSyncTime[2];
    char* headerInfo;
    std::uint32_t headerInfoSize;
    char* fileExtension;
    std::uint32_t exemptDelta;
};

class UrlCacheApi {
public:
    // entry may be null with size 0 (a size probe). Returns the search handle, or 0 with
    // lastError set.
    virtual Handle FindFirstUrlCacheEntry(const char* pattern, UrlCacheEntryHeader* entry,
                                          std::uint32_t& size, std::uint32_t& lastError) = 0;
    virtual bool FindNextUrlCacheEntry(Handle search, UrlCacheEntryHeader* entry,
                                       std::uint32_t& size, std::uint32_t& lastError) = 0;
    virtual bool FindCloseUrlCache(Handle search) = 0;
    virtual bool DeleteUrlCacheEntry(const char* url) = 0;

protected:
    ~UrlCacheApi() = default;  // the program holds a capability, it never owns one
};

}  // namespace nf
