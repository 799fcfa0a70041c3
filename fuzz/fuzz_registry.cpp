// Arbitrary stored values of any type and size read through the registry routines: readers must
// never crash, never create keys, never leave a key open, and give a number only from a DWORD.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "platform/sim/sim_platform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nf::sim::SimPlatform os;
    const std::string key = "Software\\Fuzz";
    // Each record: type byte, name length byte, data length (two bytes), name, data.
    std::size_t i = 0;
    int count = 0;
    while (i + 4 <= size && count < 64) {
        std::uint32_t type = data[i] % 12;
        std::size_t nameLength = data[i + 1];
        std::size_t dataLength = std::size_t(data[i + 2]) | std::size_t(data[i + 3]) << 8;
        i += 4;
        if (i + nameLength + dataLength > size) break;
        std::string name(reinterpret_cast<const char*>(data + i), nameLength);
        i += nameLength;
        os.SetValue(nf::kHkeyLocalMachine, key, name, type,
                    std::vector<std::uint8_t>(data + i, data + i + dataLength));
        i += dataLength;
        ++count;
        std::int32_t number = nf::ReadRegNumber(os, nf::kHkeyLocalMachine, key, name);
        const nf::sim::RegValue* stored = os.FindValue(nf::kHkeyLocalMachine, key, name);
        if (number != 0 && (stored == nullptr || stored->type != nf::kRegDword)) std::abort();
        std::string text = nf::ReadRegString(os, nf::kHkeyLocalMachine, key, name);
        if (text.find('\0') != std::string::npos || text.size() > dataLength) std::abort();
    }
    auto pairs = nf::EnumRegValues(os, nf::kHkeyLocalMachine, key);
    if (pairs.size() > std::size_t(count)) std::abort();
    nf::ReadRegString(os, nf::kHkeyLocalMachine, "Software\\Missing", "x");
    if (os.KeyExists(nf::kHkeyLocalMachine, "Software\\Missing")) std::abort();
    if (os.openKeyCount() != 0) std::abort();
    return 0;
}
