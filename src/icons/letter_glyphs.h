#pragma once

#include <QPainterPath>
#include <QString>

#include <optional>

namespace vintari {

// The letters of a letter icon as outlines from the system's bold sans-serif font, found with
// fontconfig and read with FreeType: a command draws them without a GUI application, its
// platform plug-in or Qt's font database.
struct LetterGlyphs {
    QPainterPath path;   // the pen starts at (0, 0) on the baseline; y grows downwards
    double advance = 0;  // how far the pen moved
    double ascent = 0;   // the font's, at this size
    double descent = 0;
};

// Nothing when the text needs more than a glyph per character: a character of several code
// points, one no outline font here has, or a colour font's. Qt's text engine draws those.
// Any thread.
std::optional<LetterGlyphs> letterGlyphs(const QString& text, int pixelSize);

} // namespace vintari
