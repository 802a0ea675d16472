// A document compressed by gzip, expanded into a temporary file of the print
// host's. Every gzip member in a row is expanded, as gzip does; bytes after
// the last member are refused, since zlib, and so the scheduler, would drop
// them without a word and the document would print without them. Used by the
// print host alone.
#pragma once

#include <string>

// Whether a gzip member starts at the offset of the file.
bool GzipMemberAt(int file, long long offset);

// Expands the stream read from the descriptor's start, of the size it had
// when the host opened it, into a new temporary file, open for reading in
// expanded and already unlinked. Why not, else "": a stream cut short or
// damaged, bytes after it (their offset named, "of its expansion" when the
// stream is itself an expansion), a stream that grew or shrank while it was
// read, or a temporary file that cannot be written.
std::string ExpandGzip(int compressed, long long size, bool anExpansion, int& expanded);
