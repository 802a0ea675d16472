// Opening, expanding and checking the document the print host sends.
#include "document_to_send.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

#include "second_job.h"

namespace {

// Layers of compression the host takes off a document, at most.
constexpr int kMostLayers = 8;
// The blocks the host reads a document in.
constexpr std::size_t kBlockSize = 256 * 1024;
const std::string kChangedWhileRead = "it changed while the host read it to send it";
const std::string kNotPostScript =
    "it does not start with %! (or Ctrl-D and %!): the host prints PostScript only, the one type the queue puts "
    "the job ticket ahead of";

std::string CannotWrite(const char* what, int error) {
    return std::string("its ") + what + " cannot be written: " + std::strerror(error);
}

// The file's first bytes, as many as it has up to the count.
std::string Start(int file, std::size_t count) {
    std::string start(count, '\0');
    const ssize_t read = pread(file, start.data(), count, 0);
    start.resize(read > 0 ? static_cast<std::size_t>(read) : 0);
    return start;
}
bool Compressed(int file) { return Start(file, 2) == "\x1f\x8b"; }
// PostScript starts with %!, or with the Ctrl-D that ends a job before it.
bool PostScript(int file) {
    const std::string start = Start(file, 3);
    return start.starts_with("%!") || start == "\x04%!";
}

// Why the scheduler would not take the file: it is no plain file (a
// folder, a pipe, a device) or is empty; "" when it would.
std::string Unprintable(const struct stat& about) {
    if (S_ISDIR(about.st_mode)) return std::strerror(EISDIR);
    if (!S_ISREG(about.st_mode)) return "it is no plain file";
    return about.st_size == 0 ? "it is empty" : "";
}

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// Whether the file changed since it was as before: it grew, shrank or was
// written to (its change time, which no user can set back, moved), or the
// bytes read from it are not as many as it had.
bool Changed(const struct stat& before, int file, long long read) {
    struct stat after {};
    return fstat(file, &after) != 0 || read != before.st_size || after.st_size != before.st_size ||
           !SameTime(after.st_ctim, before.st_ctim);
}

// A write within the clock tick of the file's last change may leave its
// change time as it was; the host reads the file only once the clock has
// passed that time, so that any later write moves it. It waits a few ticks
// at most: a clock set back leaves change times ahead of it.
void WaitPastChangeTime(const struct stat& about) {
    for (int tries = 0; tries < 50; ++tries) {
        timespec now {};
        clock_gettime(CLOCK_REALTIME_COARSE, &now);
        if (now.tv_sec > about.st_ctim.tv_sec ||
            (now.tv_sec == about.st_ctim.tv_sec && now.tv_nsec > about.st_ctim.tv_nsec)) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Expands the whole stream, read from the descriptor's start, into a new
// temporary file of the host's, open for reading in expanded and already
// unlinked; why not, for a stream cut short or damaged or a temporary file
// that cannot be written, else "".
std::string Expanded(int compressed, int& expanded) {
    char name[1024] = "";
    cups_file_t* out = cupsTempFile2(name, sizeof name);
    if (!out) return CannotWrite("expansion", errno);
    const int reading = dup(compressed);
    gzFile in = reading >= 0 ? gzdopen(reading, "rb") : nullptr;
    if (!in && reading >= 0) close(reading);
    char block[65536];
    int read = 0;
    bool written = true;
    while (in && written && (read = gzread(in, block, sizeof block)) > 0) {
        written = cupsFileWrite(out, block, static_cast<std::size_t>(read)) == read;
    }
    int error = errno;
    const bool whole = in && gzclose_r(in) == Z_OK && read == 0;
    if (cupsFileClose(out) != 0 && written) {
        error = errno;
        written = false;
    }
    expanded = written && whole ? open(name, O_RDONLY | O_CLOEXEC) : -1;
    if (written && whole && expanded < 0) error = errno;
    unlink(name);
    if (!written) return CannotWrite("expansion", error);
    if (!whole) return "it is compressed and does not expand whole";
    return expanded < 0 ? CannotWrite("expansion", error) : "";
}

}  // namespace

DocumentToSend::DocumentToSend(const std::string& document) {
    m_descriptor = open(document.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (m_descriptor < 0) {
        m_failure = std::strerror(errno);
        return;
    }
    m_failure = fstat(m_descriptor, &m_checked) == 0 ? Unprintable(m_checked) : std::strerror(errno);
    if (m_failure.empty()) WaitPastChangeTime(m_checked);
    if (m_failure.empty()) m_failure = expandLayers();
    if (m_failure.empty() && !PostScript(m_descriptor)) m_failure = kNotPostScript;
    if (m_failure.empty()) m_failure = check();
    if (!m_failure.empty() && m_descriptor >= 0) {
        close(m_descriptor);
        m_descriptor = -1;
    }
}

DocumentToSend::~DocumentToSend() {
    for (const int file : {m_descriptor, m_compressed})
        if (file >= 0) close(file);
}

std::string DocumentToSend::whyNotAsChecked(long long read, std::uint32_t crc) const {
    const bool changed = crc != m_crc || Changed(m_checked, m_descriptor, read) ||
                         (m_compressed >= 0 && Changed(m_compressedRead, m_compressed, m_compressedRead.st_size));
    return changed ? "it changed after the host checked it, so the host broke off sending it and the queue made no "
                     "job of it"
                   : "";
}

// Takes off each layer of compression in turn; the user's document must not
// change while it is expanded. "" once the descriptor is PostScript or some
// other document that is not compressed, else why not.
std::string DocumentToSend::expandLayers() {
    for (int layers = 0; Compressed(m_descriptor); ++layers) {
        if (layers == kMostLayers) return "it is compressed more than " + std::to_string(kMostLayers) + " times over";
        int expanded = -1;
        std::string why = Expanded(m_descriptor, expanded);
        if (why.empty() && layers == 0 && Changed(m_checked, m_descriptor, m_checked.st_size)) why = kChangedWhileRead;
        // The user's file stays open, to be found as it was read once the
        // expansion went whole.
        if (layers == 0) {
            m_compressed = m_descriptor;
            m_compressedRead = m_checked;
        } else {
            close(m_descriptor);
        }
        m_descriptor = expanded;
        m_expanded = true;
        if (why.empty() && fstat(m_descriptor, &m_checked) != 0) why = std::strerror(errno);
        if (why.empty() && m_checked.st_size == 0) why = "it is empty";
        if (!why.empty()) return why;
    }
    return "";
}

// Reads the whole document once, as it will be sent: "" when it holds one
// job and did not change while it was read, else why not.
std::string DocumentToSend::check() {
    const auto block = std::make_unique<char[]>(kBlockSize);
    SecondJobReader jobs;
    long long read = 0;
    while (!jobs.start()) {
        const ssize_t got = pread(m_descriptor, block.get(), kBlockSize, read);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::strerror(errno);
        if (got == 0) break;
        jobs.read({block.get(), static_cast<std::size_t>(got)});
        m_crc = crc32_z(m_crc, reinterpret_cast<const Bytef*>(block.get()), static_cast<std::size_t>(got));
        read += got;
    }
    if (jobs.start()) return jobs.account(m_expanded);
    return Changed(m_checked, m_descriptor, read) ? kChangedWhileRead : "";
}
