// What every group of raw calls shares: the opaque handle and the system's error codes.
#pragma once

#include <cstdint>

namespace nf {

using Handle = std::uintptr_t;  // HKEY, HANDLE, HWND, HMENU as an opaque number

// System error codes, as the raw calls return them or leave them as the last error.
constexpr long kErrorSuccess = 0;
constexpr long kErrorFileNotFound = 2;
constexpr long kErrorAccessDenied = 5;
constexpr long kErrorInvalidHandle = 6;
constexpr long kErrorMoreData = 234;
constexpr long kErrorNoMoreItems = 259;
constexpr std::uint32_t kErrorAlreadyExists = 183;

}  // namespace nf
