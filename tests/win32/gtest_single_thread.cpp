// GoogleTest for the Windows builds. The win32 thread model (chosen so that nightfall.exe imports
// only what Windows 95 has) has no std::mutex, which GoogleTest's thread-safe build needs; these
// tests run on one thread, so GoogleTest is built without its thread support (GTEST_IS_THREADSAFE
// is 0 for every user of it) and without death tests, which on Windows need that support.
#include <gtest/internal/gtest-port.h>
#undef GTEST_HAS_DEATH_TEST

#include "src/gtest-all.cc"
