// What the user does at the desktop, seen from outside any window: the pointer's position and
// the state of every key and mouse button (GetCursorPos, GetAsyncKeyState).
#pragma once

#include <cstdint>

namespace nf {

struct ScreenPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

class InputApi {
public:
    // False when the position cannot be read (another desktop is shown); at is then unchanged.
    virtual bool GetCursorPos(ScreenPoint& at) = 0;
    // Nonzero when the key is down now or was pressed since the previous query.
    virtual std::int16_t GetAsyncKeyState(int virtualKey) = 0;

protected:
    ~InputApi() = default;  // the program holds a capability, it never owns one
};

}  // namespace nf
