// GoogleTest's hook for a platform's own pieces, found before its empty default. The compiler's
// win32 thread model has no std::mutex or std::condition_variable, which GoogleTest's
// Notification is built on; this one waits on a flag instead. GoogleTest uses it only to start
// threads of its own tests, which the tests here never do.
#pragma once

#include <atomic>

#define GTEST_HAS_NOTIFICATION_ 1

namespace testing {
namespace internal {

class Notification {
public:
    Notification() = default;
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;

    void Notify() { notified_.store(true); }
    void WaitForNotification() {
        while (!notified_.load()) {
        }
    }

private:
    std::atomic<bool> notified_{false};
};

}  // namespace internal
}  // namespace testing
