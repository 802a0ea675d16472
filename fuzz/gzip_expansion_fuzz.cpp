// The print host's expansion of a document compressed by gzip, on any bytes
// that open as gzip does: it expands whole exactly when zlib's own reading
// of the members in a row does and no bytes follow them, and then holds what
// zlib's does; bytes after the last member are named where they start, start
// no member, and are all that zlib's reading drops.
#include <sys/mman.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "gzip_expansion.h"

namespace {

// A descriptor of an unlinked file in memory that holds the bytes, read
// from their start.
int FileHolding(std::string_view bytes) {
    const int file = memfd_create("gzip", MFD_CLOEXEC);
    if (file < 0 || write(file, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
        lseek(file, 0, SEEK_SET) != 0) {
        std::abort();
    }
    return file;
}

// zlib's own expansion of the members in a row, which drops what follows
// them; none when it fails (damaged or cut short).
std::optional<std::string> ZlibExpansion(std::string_view bytes) {
    gzFile in = gzdopen(FileHolding(bytes), "rb");
    if (!in) return std::nullopt;
    std::string expansion;
    char block[4096];
    int read = 0;
    while ((read = gzread(in, block, sizeof block)) > 0) expansion.append(block, static_cast<std::size_t>(read));
    const bool closed = gzclose_r(in) == Z_OK;
    if (read != 0 || !closed) return std::nullopt;
    return expansion;
}

std::string Contents(int file) {
    std::string contents;
    char block[4096];
    for (ssize_t got; (got = read(file, block, sizeof block)) > 0;)
        contents.append(block, static_cast<std::size_t>(got));
    return contents;
}

// The offset an account of bytes after the compressed data names; none for
// another account.
std::optional<std::size_t> TrailingOffset(const std::string& why) {
    const std::string from = "from offset ";
    const std::size_t at = why.find(from);
    if (!why.starts_with("it holds bytes after its compressed data") || at == std::string::npos) return std::nullopt;
    return std::stoull(why.substr(at + from.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string stream = "\x1f\x8b" + std::string(reinterpret_cast<const char*>(data), size);
    const int compressed = FileHolding(stream);
    int expanded = -1;
    const std::string why = ExpandGzip(compressed, static_cast<long long>(stream.size()), false, expanded);
    close(compressed);
    const std::optional<std::string> zlibs = ZlibExpansion(stream);
    const std::optional<std::size_t> trailing = TrailingOffset(why);
    if (why.empty()) {
        FUZZ_CHECK(expanded >= 0, "a whole expansion can be read");
        FUZZ_CHECK(zlibs && Contents(expanded) == *zlibs, "a whole expansion holds what zlib expands");
        close(expanded);
    } else if (trailing) {
        FUZZ_CHECK(*trailing > 0 && *trailing < stream.size(), "bytes after the data lie within the stream");
        FUZZ_CHECK(!stream.substr(*trailing).starts_with("\x1f\x8b"), "bytes after the data start no member");
        const std::optional<std::string> before = ZlibExpansion(stream.substr(0, *trailing));
        FUZZ_CHECK(before && zlibs && *before == *zlibs, "zlib drops the bytes after the data alone");
    } else {
        FUZZ_CHECK(why == "it is compressed and does not expand whole", "a stream that is neither whole nor "
                                                                          "followed by bytes does not expand whole");
        FUZZ_CHECK(!zlibs, "zlib does not expand it whole either");
    }
    FUZZ_CHECK(why.empty() || expanded < 0, "a refused expansion leaves no file open");
    return 0;
}
