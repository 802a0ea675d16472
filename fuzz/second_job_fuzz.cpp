// The print host's reading of a document for a second job, on any document
// read in any blocks: the input's first byte chooses how the rest is cut
// into blocks. Wherever the blocks end, the reading finds the second job
// where a plain reading of the whole document, boundary by boundary, finds
// it, and that is a Ctrl-D or an escape byte.
#include <strings.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "second_job.h"

namespace {

constexpr std::string_view kLanguageEscape = "\033%-12345X";

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Whether the rest of the document is no more than the start of the text.
bool EndsInside(std::string_view rest, std::string_view text) {
    return rest.size() < text.size() && text.starts_with(rest);
}

// Whether the first 32 bytes of a PJL line after its @PJL, each run of
// blanks taken as one, name ENTER LANGUAGE, whatever the case.
bool EntersALanguage(std::string_view line) {
    std::string words;
    for (const char c : line) {
        const bool blank = c == ' ' || c == '\t';
        if (blank && !words.empty() && words.back() == ' ') continue;
        if (words.size() == 32) break;
        words += blank ? ' ' : c;
    }
    const std::size_t enter = words.find_first_not_of(' ');
    if (enter == std::string::npos || strncasecmp(words.c_str() + enter, "ENTER ", 6) != 0) return false;
    const std::size_t language = words.find_first_not_of(' ', enter + 5);
    return language != std::string::npos && strncasecmp(words.c_str() + language, "LANGUAGE", 8) == 0 &&
           words.size() >= language + 8;
}

// After the escape at the place: whether another job follows, or nothing
// but blanks, line ends, escapes and @PJL lines other than ENTER LANGUAGE
// up to the end.
bool JobAfterEscape(std::string_view document, std::size_t at) {
    for (std::size_t next = at + kLanguageEscape.size(); next < document.size();) {
        const std::string_view rest = document.substr(next);
        if (IsSpace(rest.front())) {
            ++next;
        } else if (rest.starts_with(kLanguageEscape)) {
            next += kLanguageEscape.size();
        } else if (rest.starts_with("@PJL")) {
            // A PJL line ends at a line end or at an escape.
            const std::size_t end = std::min({rest.find_first_of("\r\n"), rest.find(kLanguageEscape), rest.size()});
            if (EntersALanguage(rest.substr(4, end - 4))) return true;
            next += end;
        } else {
            return !EndsInside(rest, kLanguageEscape) && !EndsInside(rest, "@PJL");
        }
    }
    return false;
}

// Whether a Ctrl-D at the place is followed, after PostScript's white space
// and Ctrl-Ds, by %!PS.
bool JobAfterEndOfJob(std::string_view document, std::size_t at) {
    std::size_t next = at + 1;
    const auto endOrWhite = [](char c) { return c == '\004' || c == '\f' || c == '\0' || IsSpace(c); };
    while (next < document.size() && endOrWhite(document[next])) ++next;
    return document.substr(next).starts_with("%!PS");
}

// The whole document read boundary by boundary, after its opening.
std::optional<std::size_t> PlainReading(std::string_view document) {
    std::size_t at = 0;
    while (at < document.size() && (document[at] == '\004' || IsSpace(document[at]))) ++at;
    for (; at < document.size(); ++at) {
        if (document[at] == '\004' && JobAfterEndOfJob(document, at)) return at;
        if (document.substr(at).starts_with(kLanguageEscape)) {
            if (JobAfterEscape(document, at)) return at;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t blockSize = 1 + data[0] % 16;
    const std::string_view document(reinterpret_cast<const char*>(data) + 1, size - 1);

    SecondJobReader whole;
    whole.read(document);
    SecondJobReader inBlocks;
    for (std::size_t at = 0; at < document.size(); at += blockSize) inBlocks.read(document.substr(at, blockSize));

    FUZZ_CHECK(whole.start() == inBlocks.start(), "the blocks' ends change nothing");
    const std::optional<std::size_t> expected = PlainReading(document);
    FUZZ_CHECK(whole.start().has_value() == expected.has_value() && (!expected || *whole.start() == *expected),
               "the second job starts where a plain reading finds it");
    FUZZ_CHECK(!expected || document[*expected] == '\004' || document[*expected] == '\033',
               "a second job starts at a Ctrl-D or an escape");
    return 0;
}
