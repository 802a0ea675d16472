// Reading a document for a second job, a block at a time.
#include "second_job.h"

#include <strings.h>

#include <cstring>

namespace {

constexpr char kEndOfJob = '\004';
constexpr char kEscape = '\033';
constexpr std::string_view kLanguageEscape = "\033%-12345X";
constexpr std::string_view kPostScriptHeader = "%!PS";
constexpr std::string_view kPjlPrefix = "@PJL";
// As much of a PJL line as tells its command.
constexpr std::size_t kPjlCommandBytes = 32;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool IsSpace(char c) { return IsBlank(c) || IsLineEnd(c); }
// What PostScript reads as white space, between a Ctrl-D and a job's %!PS.
bool IsPostScriptSpace(char c) { return IsSpace(c) || c == '\f' || c == '\0'; }

bool StartsWithWord(std::string_view text, std::string_view word) {
    return text.size() >= word.size() && strncasecmp(text.data(), word.data(), word.size()) == 0;
}

// Whether the command of a PJL line, what follows its @PJL, is ENTER
// LANGUAGE, which starts a job in that language; PJL reads its words
// whatever their case.
bool EntersALanguage(std::string_view command) {
    const std::size_t enter = command.find_first_not_of(" \t");
    if (enter == std::string_view::npos || !StartsWithWord(command.substr(enter), "ENTER")) return false;
    const std::size_t after = enter + 5;
    const std::size_t language = command.find_first_not_of(" \t", after);
    return language != std::string_view::npos && language > after &&
           StartsWithWord(command.substr(language), "LANGUAGE");
}

// The next place of one byte in a block from a start on, searched again
// only once the start has passed it, so that a block is searched once.
struct NextByte {
    char byte;
    std::size_t at = 0;
    bool searched = false;

    std::size_t from(std::string_view block, std::size_t start) {
        if (!searched || at < start) {
            const void* found = std::memchr(block.data() + start, byte, block.size() - start);
            at = found ? static_cast<std::size_t>(static_cast<const char*>(found) - block.data()) : block.size();
            searched = true;
        }
        return at;
    }
};

}  // namespace

void SecondJobReader::read(std::string_view block) {
    NextByte ends{kEndOfJob}, escapes{kEscape};
    std::size_t at = 0;
    while (at < block.size() && !m_found) {
        if (m_state == State::kInJob) {
            at = std::min(ends.from(block, at), escapes.from(block, at));
            if (at == block.size()) break;
        }
        if (step(block[at], m_offset + at)) ++at;
    }
    m_offset += block.size();
}

std::string SecondJobReader::account(bool expanded) const {
    const std::string boundary = m_afterEscape ? "the printer-language escape ESC%-12345X followed by another job"
                                               : "a Ctrl-D (the end of a job) followed by %!PS";
    return "it holds a second job from offset " + std::to_string(m_found.value_or(0)) +
           (expanded ? " of its expansion" : "") + " on, after " + boundary +
           ", which a printer prints without the job ticket: print each job on its own";
}

bool SecondJobReader::step(char byte, std::uint64_t offset) {
    switch (m_state) {
    case State::kOpening:
        if (byte == kEndOfJob || IsSpace(byte)) return true;
        m_state = State::kInJob;
        return false;
    case State::kInJob:
        m_boundary = offset;
        m_afterEscape = byte == kEscape;
        m_matched = m_afterEscape ? 1 : 0;
        m_state = m_afterEscape ? State::kInEscape : State::kAfterEndOfJob;
        return true;
    case State::kAfterEndOfJob:
        return afterEndOfJob(byte);
    case State::kInEscape:
    case State::kInFurtherEscape:
        return match(byte, kLanguageEscape, State::kAfterEscape);
    case State::kAfterEscape:
        return afterEscape(byte);
    case State::kInPjlPrefix:
        return match(byte, kPjlPrefix, State::kInPjlLine);
    case State::kInPjlLine:
        return inPjlLine(byte);
    }
    return true;
}

bool SecondJobReader::afterEndOfJob(char byte) {
    if (m_matched == 0 && (byte == kEndOfJob || IsPostScriptSpace(byte))) return true;
    if (byte != kPostScriptHeader[m_matched]) {
        m_state = State::kInJob;
        return false;
    }
    if (++m_matched == kPostScriptHeader.size()) m_found = m_boundary;
    return true;
}

bool SecondJobReader::afterEscape(char byte) {
    if (IsSpace(byte)) return true;
    if (byte == kEscape || byte == '@') {
        m_state = byte == kEscape ? State::kInFurtherEscape : State::kInPjlPrefix;
        m_matched = 1;
        return true;
    }
    m_found = m_boundary;
    return true;
}

bool SecondJobReader::inPjlLine(char byte) {
    m_matched = byte == kLanguageEscape[m_matched] ? m_matched + 1 : (byte == kEscape ? 1 : 0);
    if (m_matched == kLanguageEscape.size() || IsLineEnd(byte)) {
        m_state = State::kAfterEscape;
        return true;
    }
    // A run of blanks counts as one, however long: PJL reads words apart.
    if (IsBlank(byte) && !m_pjlLine.empty() && IsBlank(m_pjlLine.back())) return true;
    if (m_pjlLine.size() < kPjlCommandBytes) {
        m_pjlLine += byte;
        if (EntersALanguage(m_pjlLine)) m_found = m_boundary;
    }
    return true;
}

bool SecondJobReader::match(char byte, std::string_view expected, State whole) {
    if (byte == expected[m_matched]) {
        if (++m_matched == expected.size()) {
            m_state = whole;
            m_matched = 0;
            m_pjlLine.clear();
        }
        return true;
    }
    // An escape byte in the first job's data ends nothing; after an escape,
    // anything else starts a job.
    if (m_state == State::kInEscape) {
        m_state = State::kInJob;
        return false;
    }
    m_found = m_boundary;
    return true;
}
