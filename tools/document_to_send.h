// The document the print host sends, opened once, checked whole and sent
// from the one descriptor it was checked on, so that what prints is what the
// host checked whatever becomes of the file's name, links or mode meanwhile,
// without a copy of its own: a document needs no room in TMPDIR to print.
// The host judges the document by its bytes alone: those it sends must be as
// many, and have the same digest (DocumentDigest), as those it checked, and
// the file must not grow or shrink while the host reads it. A document
// compressed by gzip (once or more) is expanded into a temporary file of the
// host's, which is checked and sent instead: the scheduler types such a
// document by what it holds once expanded, but would hand the compressed
// bytes to the queue's filters and the printer. The queue puts the ticket
// ahead of PostScript alone, and prints other documents without the ticket
// filter (PCL, a file of no known type) or converts them around it, so the
// host sends PostScript only (see document_kind.h), and only one job of it
// (see second_job.h). Used by the print host alone.
#pragma once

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
    // an empty one), one that grew or shrank while the host read it, one
    // compressed that does not expand whole, one that is not PostScript or
    // holds a second job; failure() says why.
    int descriptor() const { return m_descriptor; }
    const std::string& failure() const { return m_failure; }
    // The size the host checked.
    long long size() const { return m_size; }
    // Why the bytes read from the descriptor, that many with that digest,
    // are not the bytes the host checked (the document was written to since,
    // in place or through a mapping), or the file has grown or shrunk since;
    // "" when they are the checked bytes.
    std::string whyNotAsChecked(long long read, std::uint64_t digest) const;

private:
    std::string expandLayers();
    std::string check();

    int m_descriptor = -1;
    long long m_size = 0;        // of the bytes the host checked
    std::uint64_t m_digest = 0;  // of the bytes the host checked
    bool m_expanded = false;     // the descriptor is the document's expansion
    std::string m_failure;
};
