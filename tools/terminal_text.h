// Text from outside (an argument, a document's name, a scheduler's message)
// as the print host writes it on a terminal: every control character (C0,
// DEL and the C1 controls) and every byte that is no UTF-8 is written as an
// escape (\n, \t, \x1b), so that no such text becomes a command of the
// terminal. Used by the print host alone.
#pragma once

#include <string>
#include <string_view>

std::string TerminalText(std::string_view text);
