// Where a document holds a second job behind its first. A printer's job
// control ends a job at a Ctrl-D or at the printer-language escape
// (ESC%-12345X) and prints what follows as a job of its own, without the
// ticket that the queue put ahead of the first; so the print host sends no
// such document. Binary data holds every byte value, a Ctrl-D and an escape
// byte among them, so only a boundary followed by the start of another job
// counts: a Ctrl-D followed, after PostScript's white space (blanks, line
// ends, form feeds, NULs) and further Ctrl-Ds, by %!PS; or the escape
// followed by anything but blanks, line ends, further escapes and whole
// lines that begin with @PJL, other than @PJL ENTER LANGUAGE. A PJL line
// ends at a line end or at a further escape, which a printer reads wherever
// it stands. A document that only ends with either, or with a PJL block after
// the escape, holds no second job, and neither do the Ctrl-Ds and blanks
// that open it. A second job after a Ctrl-D that opens with a bare %!, or
// with no header at all, goes unseen. Used by the print host alone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class SecondJobReader {
public:
    // Reads the next block of the document; a boundary may run across the
    // ends of the blocks.
    void read(std::string_view block);
    // Where the second job starts: the offset of the Ctrl-D or escape that
    // ends the first, counted from 0; none while none was found.
    std::optional<std::uint64_t> start() const { return m_found; }
    // Why the host does not send the document, once a second job was found;
    // an expanded document's offsets are those of its expansion.
    std::string account(bool expanded) const;

private:
    enum class State {
        kOpening,        // the Ctrl-Ds and blanks that open the document
        kInJob,          // the first job
        kAfterEndOfJob,  // after a Ctrl-D: blanks, line ends, Ctrl-Ds, or %!PS
        kInEscape,       // a possible escape, from the first job
        kAfterEscape,    // after an escape: only what starts no job
        kInFurtherEscape,
        kInPjlPrefix,
        kInPjlLine,
    };
    // Takes one byte at the offset; false when the byte is to be read again
    // in the state it left, as the start of something else.
    bool step(char byte, std::uint64_t offset);
    bool afterEndOfJob(char byte);
    bool afterEscape(char byte);
    bool inPjlLine(char byte);
    // Matches the byte against the next of the expected bytes; a mismatch
    // returns false, found the second job when the state demands it.
    bool match(char byte, std::string_view expected, State whole);

    State m_state = State::kOpening;
    std::size_t m_matched = 0;    // bytes of the expected text (in a PJL line, the escape) matched
    std::uint64_t m_boundary = 0; // where the Ctrl-D or escape under way stands
    bool m_afterEscape = false;   // the boundary under way is an escape
    std::string m_pjlLine;        // the start of the @PJL line under way
    std::uint64_t m_offset = 0;   // of the next block
    std::optional<std::uint64_t> m_found;
};
