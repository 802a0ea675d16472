// Stand-in for the screen the dialog's windows appear on: the stand-ins
// (alerts, panels, help, the console) and the print host draw them as text
// on a terminal. A window shows its text as it stands; on a terminal a
// control character of that text (a file's name, a title, a message from
// outside) would be a command of the terminal, so it is written as an
// escape instead.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The text as the terminal shows it: every control character (C0, DEL and
// the C1 controls) and every byte that is no UTF-8 written as an escape
// (\n, \t, \x1b); with lines kept, line feeds and tabs stay as they are,
// for text drawn over several lines.
std::string TerminalText(std::string_view text, bool keepLines = false);

}  // namespace platform
