#pragma once

#include <QGuiApplication>

#include <memory>

namespace vintari {

// Fonts and drawing need a GUI application object. The command line has no display, so it
// gets an offscreen one, owned by the caller; create it on the main thread before any icon
// work. Qt's own warnings go to standard error as usual.
std::unique_ptr<QGuiApplication> makeOffscreenApplication();

// For tests and build tools: an offscreen application that lives until the process ends.
void ensureGuiApplication();

} // namespace vintari
