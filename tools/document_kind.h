// What a document is, told from its first bytes, for the print host, which
// sends PostScript alone: the queue puts the job ticket ahead of PostScript
// only. A document that is not says what the host found (a PDF, PostScript
// wrapped in a printer-language job, an EPS preview header, another
// compression, what stands unseen before the %!) and what the user can do.
// Used by the print host alone.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// As many of a document's first bytes as tell what it is.
inline constexpr std::size_t kKindBytes = 64 * 1024;

// Whether the bytes open PostScript: %!, or the Ctrl-D that ends a job
// before it and %!.
bool OpensPostScript(std::string_view start);

// Why the host does not send a document that opens with these bytes, which
// do not open PostScript; "it" is its expansion when the document was
// compressed.
std::string NotPostScriptAccount(std::string_view start, bool expanded);
