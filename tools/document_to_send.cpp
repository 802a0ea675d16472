// Opening, expanding and checking the document the print host sends.
#include "document_to_send.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "DocumentDigest.h"
#include "document_kind.h"
#include "gzip_expansion.h"
#include "second_job.h"

namespace {

// Layers of compression the host takes off a document, at most.
constexpr int kMostLayers = 8;
// The blocks the host reads a document in.
constexpr std::size_t kBlockSize = 256 * 1024;
static_assert(kKindBytes <= kBlockSize, "the first block tells what the document is");
const std::string kChangedWhileRead = "it changed while the host read it to send it";


// Why the scheduler would not take the file: it is no plain file (a
// folder, a pipe, a device) or is empty; "" when it would.
std::string Unprintable(const struct stat& about) {
    if (S_ISDIR(about.st_mode)) return std::strerror(EISDIR);
    if (!S_ISREG(about.st_mode)) return "it is no plain file";
    return about.st_size == 0 ? "it is empty" : "";
}

// The file's size now; -1 when it cannot be told.
long long SizeNow(int file) {
    struct stat about {};
    return fstat(file, &about) == 0 ? static_cast<long long>(about.st_size) : -1;
}

}  // namespace

DocumentToSend::DocumentToSend(const std::string& document) {
    m_descriptor = open(document.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (m_descriptor < 0) {
        m_failure = std::strerror(errno);
        return;
    }
    struct stat about {};
    m_failure = fstat(m_descriptor, &about) == 0 ? Unprintable(about) : std::strerror(errno);
    m_size = about.st_size;
    if (m_failure.empty()) m_failure = expandLayers();
    if (m_failure.empty()) m_failure = check();
    if (!m_failure.empty() && m_descriptor >= 0) {
        close(m_descriptor);
        m_descriptor = -1;
    }
}

DocumentToSend::~DocumentToSend() {
    if (m_descriptor >= 0) close(m_descriptor);
}

std::string DocumentToSend::whyNotAsChecked(long long read, std::uint64_t digest) const {
    const bool changed = read != m_size || digest != m_digest || SizeNow(m_descriptor) != m_size;
    return changed ? "it changed after the host checked it, so the host broke off sending it and the queue made no "
                     "job of it"
                   : "";
}

// Takes off each layer of compression in turn: the host checks and sends
// the expansion, so the compressed file may change once it expanded whole.
// "" once the descriptor is a document that is not compressed, else why not.
std::string DocumentToSend::expandLayers() {
    for (int layers = 0; GzipMemberAt(m_descriptor, 0); ++layers) {
        if (layers == kMostLayers) return "it is compressed more than " + std::to_string(kMostLayers) + " times over";
        int expanded = -1;
        const std::string why = ExpandGzip(m_descriptor, m_size, m_expanded, expanded);
        close(m_descriptor);
        m_descriptor = expanded;
        m_expanded = true;
        if (!why.empty()) return why;
        m_size = SizeNow(m_descriptor);
        if (m_size < 0) return std::strerror(errno);
        if (m_size == 0) return "its expansion is empty";
    }
    return "";
}

// Reads the whole document once, as it will be sent: "" when the bytes it
// digests are PostScript of one job and the file did not grow or shrink
// while it was read, else why not.
std::string DocumentToSend::check() {
    const auto block = std::make_unique<char[]>(kBlockSize);
    SecondJobReader jobs;
    DocumentDigest digest;
    long long read = 0;
    while (!jobs.start()) {
        const ssize_t got = pread(m_descriptor, block.get(), kBlockSize, read);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::strerror(errno);
        if (got == 0) break;
        const std::string_view bytes(block.get(), static_cast<std::size_t>(got));
        if (read == 0 && !OpensPostScript(bytes)) return NotPostScriptAccount(bytes.substr(0, kKindBytes), m_expanded);
        jobs.read(bytes);
        digest.add(bytes);
        read += got;
    }
    if (jobs.start()) return jobs.account(m_expanded);
    m_digest = digest.value();
    return read != m_size || SizeNow(m_descriptor) != m_size ? kChangedWhileRead : "";
}
