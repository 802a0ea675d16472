// Expanding a gzip stream, member by member, into a temporary file.
#include "gzip_expansion.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace {

// The blocks the stream is read and expanded in.
constexpr std::size_t kBlockSize = 256 * 1024;
// zlib's window bits for a gzip stream alone.
constexpr int kGzipWindow = 15 + 16;

std::string CannotWrite(int error) {
    return std::string("its expansion cannot be written into TMPDIR: ") + std::strerror(error);
}

// The state of one expansion: the stream's bytes read so far, where bytes
// that are no gzip member start after the last member (or -1), and whether
// the last member ended.
struct Expansion {
    long long read = 0;
    long long trailing = -1;
    bool memberEnded = false;
    std::string failure;
};

// Takes the next block of the stream into the inflater; false at its end or
// on a failure, which it notes.
bool NextBlock(int file, z_stream& stream, unsigned char* block, Expansion& expansion) {
    for (;;) {
        const ssize_t got = pread(file, block, kBlockSize, expansion.read);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) expansion.failure = std::strerror(errno);
        if (got <= 0) return false;
        expansion.read += got;
        stream.next_in = block;
        stream.avail_in = static_cast<uInt>(got);
        return true;
    }
}

// Expands the members of the stream in a row into out, up to the stream's
// end or to bytes that start no member.
Expansion Inflate(int file, cups_file_t* out) {
    Expansion expansion;
    z_stream stream{};
    if (inflateInit2(&stream, kGzipWindow) != Z_OK) {
        expansion.failure = "it cannot be expanded: zlib has no memory";
        return expansion;
    }
    const auto in = std::make_unique<unsigned char[]>(kBlockSize);
    const auto block = std::make_unique<unsigned char[]>(kBlockSize);
    int status = Z_OK;
    while (expansion.failure.empty() && (status == Z_OK || status == Z_BUF_ERROR || status == Z_STREAM_END)) {
        if (stream.avail_in == 0 && !NextBlock(file, stream, in.get(), expansion)) break;
        if (status == Z_STREAM_END) {
            const long long next = expansion.read - stream.avail_in;
            if (!GzipMemberAt(file, next)) {
                expansion.trailing = next;
                break;
            }
            inflateReset(&stream);
        }
        stream.next_out = block.get();
        stream.avail_out = kBlockSize;
        status = inflate(&stream, Z_NO_FLUSH);
        const std::size_t produced = kBlockSize - stream.avail_out;
        if (produced > 0 && cupsFileWrite(out, reinterpret_cast<const char*>(block.get()), produced) !=
                                static_cast<ssize_t>(produced)) {
            expansion.failure = CannotWrite(errno);
        }
    }
    expansion.memberEnded = status == Z_STREAM_END;
    inflateEnd(&stream);
    return expansion;
}

// Why the stream did not expand whole, or grew or shrank while it was read;
// "" when it expanded whole.
std::string Whole(const Expansion& expansion, int file, long long size, bool anExpansion) {
    if (!expansion.failure.empty()) return expansion.failure;
    struct stat now {};
    if (fstat(file, &now) != 0 || now.st_size != size) return "it changed while the host read it to send it";
    if (expansion.trailing >= 0) {
        return "it holds bytes after its compressed data, from offset " + std::to_string(expansion.trailing) +
               (anExpansion ? " of its expansion" : "") +
               " on, which would not print: compress the whole document again, or print it uncompressed";
    }
    if (!expansion.memberEnded) return "it is compressed and does not expand whole";
    return expansion.read == size ? "" : "it changed while the host read it to send it";
}

}  // namespace

bool GzipMemberAt(int file, long long offset) {
    unsigned char magic[2] = {};
    return pread(file, magic, sizeof magic, offset) == 2 && magic[0] == 0x1f && magic[1] == 0x8b;
}

std::string ExpandGzip(int compressed, long long size, bool anExpansion, int& expanded) {
    expanded = -1;
    char name[1024] = "";
    cups_file_t* out = cupsTempFile2(name, sizeof name);
    if (!out) return CannotWrite(errno);
    std::string why = Whole(Inflate(compressed, out), compressed, size, anExpansion);
    if (cupsFileClose(out) != 0 && why.empty()) why = CannotWrite(errno);
    if (why.empty()) {
        expanded = open(name, O_RDONLY | O_CLOEXEC);
        if (expanded < 0) why = CannotWrite(errno);
    }
    unlink(name);
    return why;
}
