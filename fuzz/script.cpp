// The desktop host's input-script parser on arbitrary bytes: never crashes, and either names the bad
// line or hands back commands with the argument counts the player relies on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

// The parser is plain standard C++; it is compiled in here so that the target needs only the engine.
#include "host/desktop/Script.cpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using desktop::CommandKind;
    desktop::ParsedScript s =
        desktop::parseScript(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    if (!s.error.empty()) {
        if (s.error.rfind("fuzz:", 0) != 0 || !s.commands.empty()) std::abort();
        return 0;
    }
    for (const desktop::Command& c : s.commands) {
        size_t n = c.numbers.size();
        bool ok = true;
        switch (c.kind) {
            case CommandKind::Wait:
                ok = n == 1 && c.numbers[0] >= 0;
                break;
            case CommandKind::Banner:
                ok = n == 1;
                break;
            case CommandKind::Tap:
            case CommandKind::Down:
            case CommandKind::Move:
            case CommandKind::Up:
            case CommandKind::Monkey:
                ok = n == 2;
                break;
            case CommandKind::Drag:
                ok = n == 5;
                break;
            case CommandKind::Path:
                ok = n >= 5 && n % 2 == 1;
                break;
            case CommandKind::Screenshot:
                ok = n == 0 && !c.text.empty() && c.text.find('/') == std::string::npos;
                break;
            default:
                ok = n == 0;
                break;
        }
        if (!ok) std::abort();
    }
    return 0;
}
