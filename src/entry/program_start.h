#pragma once

namespace vintari {

// Replaces this process with the window's own program (libexec/vintari/vintari-window beside
// the helpers), with the same arguments and environment, so that each process holds one copy
// of the core. Returns only when it could not be started: a ✗ line with the reason, status 1.
int startWindow(char** argv);

// The same for the commands only the full program runs (libexec/vintari/vintari-full: those
// that draw icons, fetch sites or read browser databases), so the light commands load Qt Core
// alone.
int startFullProgram(char** argv);

} // namespace vintari
