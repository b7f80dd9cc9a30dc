#pragma once

namespace teldup {

// Whether console output gets the terminal's escape sequences: only when it
// goes to a terminal (`is_terminal`) whose type, the environment variable TERM
// (`term`, null when unset), is known and not "dumb". An editor's shell window
// sets TERM=dumb and shows escape sequences as text, so it gets the plain
// transcript, as a pipe or a file does.
bool is_smart_terminal(bool is_terminal, const char* term);

}  // namespace teldup
