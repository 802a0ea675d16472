// Escaping what a terminal would take for a command.
#include "TerminalScreen.h"

#include <cstdio>

namespace platform {

namespace {

std::string Escaped(unsigned char byte) {
    if (byte == '\n') return "\\n";
    if (byte == '\r') return "\\r";
    if (byte == '\t') return "\\t";
    char escape[5];
    std::snprintf(escape, sizeof escape, "\\x%02x", byte);
    return escape;
}

// The length of the UTF-8 character that starts the text, 0 for a byte that
// starts none or a C1 control (U+0080 to U+009F), which terminals obey.
std::size_t CharacterLength(std::string_view text) {
    const auto byte = [&text](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(0);
    const std::size_t length = lead < 0xc2 ? 0 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : lead < 0xf5 ? 4 : 0;
    if (length == 0 || text.size() < length) return 0;
    for (std::size_t at = 1; at < length; ++at)
        if ((byte(at) & 0xc0) != 0x80) return 0;
    const unsigned second = byte(1);
    if ((lead == 0xc2 && second < 0xa0) || (lead == 0xe0 && second < 0xa0) || (lead == 0xed && second >= 0xa0) ||
        (lead == 0xf0 && second < 0x90) || (lead == 0xf4 && second >= 0x90)) {
        return 0;
    }
    return length;
}

}  // namespace

std::string TerminalText(std::string_view text, bool keepLines) {
    std::string shown;
    shown.reserve(text.size());
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text.front());
        const bool kept = keepLines && (byte == '\n' || byte == '\t');
        const std::size_t length =
            byte >= 0x80 ? CharacterLength(text) : ((byte < 0x20 && !kept) || byte == 0x7f ? 0 : 1);
        shown += length == 0 ? Escaped(byte) : std::string(text.substr(0, length));
        text.remove_prefix(length == 0 ? 1 : length);
    }
    return shown;
}

}  // namespace platform
