/*
 * Simulated browser-cache enumeration over the urlCache list. FindFirstUrlCacheEntry fills the
 * first record and opens a search that holds the entries and the index of the next one.
 * FindNextUrlCacheEntry advances that index, and FindCloseUrlCache drops the search.
 * FillCacheEntry lays out each record as wininet does, so callers follow the real size-probe
 * protocol.
 */
#include <cstring>

#include "platform/sim/sim_platform.h"

namespace nf::sim {

// The record as wininet writes it: the fixed head, then the URL's text in the same block.
bool SimPlatform::FillCacheEntry(const std::vector<SimCacheEntry>& entries, std::size_t index,
                                 UrlCacheEntryHeader* entry, std::uint32_t& size,
                                 std::uint32_t& lastError) {
    // Past the end is the enumeration's normal stop, kErrorNoMoreItems.
    if (index >= entries.size()) {
        lastError = static_cast<std::uint32_t>(kErrorNoMoreItems);
        return false;
    }
    const SimCacheEntry& e = entries[index];
    // Header plus URL plus terminator; e.g. a 10-character URL needs sizeof(UrlCacheEntryHeader) +
    // 11 bytes.
    std::uint32_t needed = static_cast<std::uint32_t>(sizeof(UrlCacheEntryHeader)) +
                           (e.hasUrl ? static_cast<std::uint32_t>(e.url.size() + 1) : 0);
    // A null block or a short size reports the needed size, so the caller can allocate and call
    // again for the same entry.
    if (!entry || size < needed) {
        size = needed;
        lastError = kErrorInsufficientBuffer;
        return false;
    }
    std::memset(static_cast<void*>(entry), 0, sizeof(UrlCacheEntryHeader));
    entry->structSize = static_cast<std::uint32_t>(sizeof(UrlCacheEntryHeader));
    entry->cacheEntryType = e.type;
    if (e.hasUrl) {
        // The text sits right after the header in the caller's block, and sourceUrlName points
        // into that same block.
        char* text = reinterpret_cast<char*>(entry + 1);
        std::memcpy(text, e.url.c_str(), e.url.size() + 1);
        entry->sourceUrlName = text;
    }
    size = needed;
    lastError = 0;
    return true;
}

Handle SimPlatform::FindFirstUrlCacheEntry(const char* pattern, UrlCacheEntryHeader* entry,
                                           std::uint32_t& size, std::uint32_t& lastError) {
    calls.push_back(std::string("FindFirstUrlCacheEntry(") + (pattern ? pattern : "null") + "," +
                    (entry ? "block" : "null") + "," + std::to_string(size) + ")");
    if (wininetMissing) {
        lastError = kErrorProcNotFound;
        return 0;
    }
    // A size probe with a null entry can be made to fail with probeError instead of the usual
    // insufficient-buffer answer.
    if (!entry && probeError) {
        lastError = probeError;
        return 0;
    }
    // On any failure, the size probe included, no search handle is created.
    if (!FillCacheEntry(urlCache, 0, entry, size, lastError)) return 0;
    Handle handle = NewHandle();
    // The next index is 1 because entry 0 was just returned.
    cacheSearches_[handle] = CacheSearch{urlCache, 1};
    ++urlCacheEnumerations;
    return handle;
}

bool SimPlatform::FindNextUrlCacheEntry(Handle search, UrlCacheEntryHeader* entry,
                                        std::uint32_t& size, std::uint32_t& lastError) {
    auto it = cacheSearches_.find(search);
    if (it == cacheSearches_.end()) {
        lastError = static_cast<std::uint32_t>(kErrorInvalidHandle);
        return false;
    }
    if (!FillCacheEntry(it->second.entries, it->second.next, entry, size, lastError)) return false;
    // Advanced only on success, so a too-small buffer leaves the search on the same entry for the
    // retry.
    ++it->second.next;
    return true;
}

bool SimPlatform::FindCloseUrlCache(Handle search) {
    calls.push_back("FindCloseUrlCache");
    return cacheSearches_.erase(search) != 0;
}

bool SimPlatform::DeleteUrlCacheEntry(const char* url) {
    calls.push_back(std::string("DeleteUrlCacheEntry(") + url + ")");
    for (auto it = urlCache.begin(); it != urlCache.end(); ++it)
        if (it->hasUrl && it->url == url) {
            urlCache.erase(it);
            return true;
        }
    return false;
}

}  // namespace nf::sim
