#pragma once

#include <QGuiApplication>

#include <memory>

namespace vintari {

// Fonts and SVG drawing need a GUI application object; raster work (decoding, scaling,
// encoding) does not. The command line has no display, so a command gets an offscreen one
// through this scope: made on the main thread when first needed, ended with the scope before
// the program's statics go. Qt's own warnings go to standard error as usual.
class OffscreenApplicationScope {
public:
    OffscreenApplicationScope();
    ~OffscreenApplicationScope();
    OffscreenApplicationScope(const OffscreenApplicationScope&) = delete;
    OffscreenApplicationScope& operator=(const OffscreenApplicationScope&) = delete;

    // Makes the application unless one exists: inside a scope the scope owns it, outside one
    // it lives until the process ends. Main thread only, before any icon work that draws.
    static void ensure();

private:
    std::unique_ptr<QGuiApplication> app_;
};

// For tests and build tools: an offscreen application that lives until the process ends.
void ensureGuiApplication();

} // namespace vintari
