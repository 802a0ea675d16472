// The digest of a document's bytes, taken a block at a time as they are
// read: XXH3 of 64 bits, which keeps up with the reads themselves. The print
// host takes it of the bytes it checked and of the bytes it sends, so that a
// document that changed in between is not printed. It tells a change made by
// accident (an edit saved in place, a write through a mapping); it does not
// tell a change forged to keep it. Used by the print host and by the
// connection that sends its document.
#pragma once

// The whole of XXH3 is compiled in from its header: its state is held here,
// which a shared library's later layout must not change.
#define XXH_INLINE_ALL
#include <xxhash.h>

#include <cstdint>
#include <string_view>

class DocumentDigest {
public:
    DocumentDigest() {
        XXH3_INITSTATE(&m_state);
        XXH3_64bits_reset(&m_state);
    }
    DocumentDigest(const DocumentDigest&) = delete;
    DocumentDigest& operator=(const DocumentDigest&) = delete;

    void add(std::string_view bytes) { XXH3_64bits_update(&m_state, bytes.data(), bytes.size()); }
    std::uint64_t value() const { return XXH3_64bits_digest(&m_state); }

private:
    XXH3_state_t m_state;
};
