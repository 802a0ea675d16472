// The document the print host sends, opened once, checked whole and sent
// from the one descriptor it was checked on, so that what prints is what the
// host checked whatever becomes of the file's name meanwhile, without a copy
// of its own: a document needs no room in TMPDIR to print. A document
// compressed by gzip (once or more) is expanded into a temporary file of the
// host's, which is checked and sent instead: the scheduler types such a
// document by what it holds once expanded, but would hand the compressed
// bytes to the queue's filters and the printer. The queue puts the ticket
// ahead of PostScript alone, and prints other documents without the ticket
// filter (PCL, a file of no known type) or converts them around it, so the
// host sends PostScript only, and only one job of it (see second_job.h).
// Used by the print host alone.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>

class DocumentToSend {
public:
    explicit DocumentToSend(const std::string& document);
    ~DocumentToSend();
    DocumentToSend(const DocumentToSend&) = delete;
    DocumentToSend& operator=(const DocumentToSend&) = delete;

    // The descriptor to send from, read from its start; -1 for a document
    // the scheduler would not take (one that cannot be read, no plain file,
    // an empty one), one that changed while the host read it, one compressed
    // that does not expand whole, one that is not PostScript or holds a
    // second job; failure() says why.
    int descriptor() const { return m_descriptor; }
    const std::string& failure() const { return m_failure; }
    // The size the host checked.
    long long size() const { return m_checked.st_size; }
    // Why the bytes read from the descriptor, that many with that CRC-32,
    // may not be the document as the host checked it: they are not the
    // bytes it checked (a write through a shared mapping, or one within the
    // tick of a coarse file time, leaves the change time as it was), or the
    // file changed since (its size or change time moved; for a compressed
    // document, the user's own file); "" when they are.
    std::string whyNotAsChecked(long long read, std::uint32_t crc) const;

private:
    std::string expandLayers();
    std::string check();

    int m_descriptor = -1;
    struct stat m_checked {};  // the document as the host checked it
    std::uint32_t m_crc = 0;   // of the bytes the host checked
    bool m_expanded = false;   // the descriptor is the document's expansion
    int m_compressed = -1;     // the user's compressed file, when expanded
    struct stat m_compressedRead {};
    std::string m_failure;
};
