#pragma once

namespace vintari {

// Loads the window module (<own directory>/../libexec/vintari/vintari-window.so) and runs the
// window; a module that cannot be loaded gives a ✗ line with the reason and status 1.
int runWindow(int argc, char** argv);

} // namespace vintari
