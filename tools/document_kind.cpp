// Telling a document by its first bytes.
#include "document_kind.h"

#include <algorithm>

#include "TerminalScreen.h"

namespace {

using namespace std::string_view_literals;

// How many of the first bytes an account shows.
constexpr std::size_t kShownBytes = 16;
constexpr std::string_view kLanguageEscape = "\033%-12345X";
constexpr std::string_view kPjl = "@PJL";
// The header of an EPS file with a binary preview.
constexpr std::string_view kEpsPreview = "\xc5\xd0\xd3\xc6";
constexpr std::string_view kUtf8ByteOrderMark = "\xef\xbb\xbf";

struct Compression {
    std::string_view magic;
    const char* name;
};
// Those the host does not expand; it takes off gzip alone.
constexpr Compression kCompressions[] = {
    {"BZh", "bzip2"},        {"\xfd" "7zXZ\0"sv, "xz"},  {"\x28\xb5\x2f\xfd", "zstd"}, {"\x1f\x9d", "compress"},
    {"LZIP", "lzip"},        {"\x04\x22\x4d\x18", "lz4"}, {"PK\x03\x04", "zip"},       {"7z\xbc\xaf\x27\x1c", "7-Zip"},
};

// The bytes as a quoted text a person can read, every byte that is not
// printable ASCII written as the terminal's escape.
std::string Printable(std::string_view bytes) {
    std::string shown = "\"";
    for (const char& c : bytes.substr(0, kShownBytes)) {
        if (c == '"' || c == '\\') shown.append(1, '\\').append(1, c);
        else shown += platform::TerminalText({&c, 1});
    }
    return shown + (bytes.size() > kShownBytes ? "\"..." : "\"");
}

// Whether PostScript follows a wrapper: a %! that starts a line or follows
// the escape.
bool PostScriptAfterWrapper(std::string_view start) {
    for (std::size_t at = start.find("%!"); at != std::string_view::npos; at = start.find("%!", at + 1)) {
        const std::string_view before = start.substr(0, at);
        if (before.ends_with('\n') || before.ends_with('\r') || before.ends_with(kLanguageEscape)) return true;
    }
    return false;
}

// Whether the bytes are such as stand unseen before a document's %!: a
// byte-order mark, Ctrl-Ds, blank lines and other control characters.
bool Unseen(std::string_view bytes) {
    if (bytes.starts_with(kUtf8ByteOrderMark)) bytes.remove_prefix(kUtf8ByteOrderMark.size());
    return std::ranges::all_of(bytes, [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

const char* CompressionOf(std::string_view start) {
    for (const Compression& compression : kCompressions)
        if (start.starts_with(compression.magic)) return compression.name;
    return nullptr;
}

}  // namespace

bool OpensPostScript(std::string_view start) { return start.starts_with("%!") || start.starts_with("\004%!"); }

std::string NotPostScriptAccount(std::string_view start, bool expanded) {
    const std::string it = expanded ? "its expansion" : "it";
    const std::size_t header = start.find("%!");
    if (start.starts_with("%PDF")) return it + " is PDF, not PostScript: convert it to PostScript first";
    const bool wrapped = start.starts_with(kLanguageEscape) || start.starts_with(kPjl);
    if (wrapped && PostScriptAfterWrapper(start)) {
        return it + " wraps its PostScript in a printer-language job (ESC%-12345X or @PJL before its %!), which "
                    "the queue would print without the job ticket: print the PostScript without the driver's PJL";
    }
    if (wrapped) {
        return it + " is a printer-language job (it starts with ESC%-12345X or @PJL) with no PostScript in its first " +
               std::to_string(kKindBytes / 1024) +
               " KB: the host prints PostScript only, the one type the queue puts the job ticket ahead of";
    }
    if (start.starts_with(kEpsPreview)) {
        return it + " is EPS with a binary preview header (C5 D0 D3 C6 before its PostScript): save it without the "
                    "preview, as PostScript";
    }
    if (const char* compression = CompressionOf(start)) {
        return it + " is compressed by " + compression + ", and the host expands gzip alone: expand it first";
    }
    if (header != std::string_view::npos && Unseen(start.substr(0, header))) {
        const std::string_view before = start.substr(0, header);
        return it + " has " + std::to_string(header) + (header == 1 ? " byte" : " bytes") + " before its %!, " +
               Printable(before) + (before == kUtf8ByteOrderMark ? " (a UTF-8 byte-order mark)" : "") +
               ": remove what stands before it, as the host prints a document that starts with %! (or Ctrl-D and %!)";
    }
    return it + " does not start with %! (or Ctrl-D and %!) but with " + Printable(start) +
           ": the host prints PostScript only, the one type the queue puts the job ticket ahead of";
}
