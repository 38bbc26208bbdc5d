#pragma once

namespace vintari {

// Fonts and drawing need a GUI application object. The command line has no display, so it
// gets an offscreen one; call on the main thread before any icon work.
void ensureGuiApplication();

} // namespace vintari
