#include "icons/letter_glyphs.h"

#include "text/unicode_text.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>

namespace vintari {
namespace {

struct FontFace {
    QByteArray file;
    int index = 0;
    bool embolden = false; // the family has no bold face: thickened as Qt's engine does
};

struct PatternFree {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternFree>;

// What fontconfig gives for a bold "sans-serif" that has every character (the family's own
// font for none), as the text engine asks for a letter icon's font; nothing when the best font
// lacks one of them.
std::optional<FontFace> matchFont(const std::u32string& characters)
{
    Pattern request(FcPatternCreate());
    if (!request)
        return std::nullopt;
    FcPatternAddString(request.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddInteger(request.get(), FC_WEIGHT, FC_WEIGHT_BOLD);
    if (!characters.empty()) {
        FcCharSet* wanted = FcCharSetCreate();
        if (!wanted)
            return std::nullopt;
        for (char32_t c : characters)
            FcCharSetAddChar(wanted, c);
        FcPatternAddCharSet(request.get(), FC_CHARSET, wanted);
        FcCharSetDestroy(wanted); // the pattern holds its own reference
    }
    FcConfigSubstitute(nullptr, request.get(), FcMatchPattern);
    FcDefaultSubstitute(request.get());
    FcResult result = FcResultNoMatch;
    const Pattern font(FcFontMatch(nullptr, request.get(), &result));
    if (!font || result != FcResultMatch)
        return std::nullopt;
    FcCharSet* has = nullptr;
    if (FcPatternGetCharSet(font.get(), FC_CHARSET, 0, &has) != FcResultMatch)
        return std::nullopt;
    for (char32_t c : characters)
        if (!FcCharSetHasChar(has, c))
            return std::nullopt;
    FcChar8* file = nullptr;
    int index = 0;
    FcBool embolden = FcFalse, color = FcFalse;
    if (FcPatternGetString(font.get(), FC_FILE, 0, &file) != FcResultMatch)
        return std::nullopt;
    FcPatternGetInteger(font.get(), FC_INDEX, 0, &index);
    FcPatternGetBool(font.get(), FC_EMBOLDEN, 0, &embolden);
    FcPatternGetBool(font.get(), FC_COLOR, 0, &color);
    if (color)
        return std::nullopt;
    return FontFace{QByteArray(reinterpret_cast<const char*>(file)), index, embolden == FcTrue};
}

struct Pen {
    QPainterPath* path;
    double x;
};

QPointF point(const FT_Vector* v, const Pen* pen) { return {pen->x + v->x / 64.0, -v->y / 64.0}; }

int moveTo(const FT_Vector* to, void* user)
{
    auto* pen = static_cast<Pen*>(user);
    pen->path->moveTo(point(to, pen));
    return 0;
}

int lineTo(const FT_Vector* to, void* user)
{
    auto* pen = static_cast<Pen*>(user);
    pen->path->lineTo(point(to, pen));
    return 0;
}

int conicTo(const FT_Vector* control, const FT_Vector* to, void* user)
{
    auto* pen = static_cast<Pen*>(user);
    pen->path->quadTo(point(control, pen), point(to, pen));
    return 0;
}

int cubicTo(const FT_Vector* first, const FT_Vector* second, const FT_Vector* to, void* user)
{
    auto* pen = static_cast<Pen*>(user);
    pen->path->cubicTo(point(first, pen), point(second, pen), point(to, pen));
    return 0;
}

// A usable face of the font, or null: only scalable outlines without colour.
FT_Face openFace(FT_Library library, const FontFace& font)
{
    FT_Face face = nullptr;
    if (FT_New_Face(library, font.file.constData(), font.index, &face) != 0)
        return nullptr;
    if (!FT_IS_SCALABLE(face) || FT_HAS_COLOR(face)) {
        FT_Done_Face(face);
        return nullptr;
    }
    return face;
}

// Fonts are found once per process: fontconfig's answer for each set of characters, and each
// font file opened once and kept open. Used under the lock.
struct Fonts {
    FT_Library library = nullptr;
    std::map<std::u32string, std::optional<FontFace>> matches;
    std::map<std::pair<QByteArray, int>, FT_Face> faces; // null for a font that cannot serve
};

std::optional<FontFace> fontFor(Fonts& fonts, const std::u32string& characters)
{
    const auto [match, isNew] = fonts.matches.try_emplace(characters);
    if (isNew)
        match->second = matchFont(characters);
    return match->second;
}

FT_Face faceAt(Fonts& fonts, const FontFace& font, int pixelSize)
{
    const auto [face, isNew] = fonts.faces.try_emplace(std::pair(font.file, font.index), nullptr);
    if (isNew)
        face->second = openFace(fonts.library, font);
    if (!face->second || FT_Set_Pixel_Sizes(face->second, 0, FT_UInt(pixelSize)) != 0)
        return nullptr;
    return face->second;
}

// Ascent and descent as Qt's text engine takes them, so the letters sit where its drawing put
// them: the OS/2 table's typographic values when the font asks for them, else its Windows
// values, else the horizontal header's.
std::pair<double, double> lineMetrics(FT_Face face, int pixelSize)
{
    double ascent = face->size->metrics.ascender / 64.0, descent = -face->size->metrics.descender / 64.0;
    const double scale = double(pixelSize) / face->units_per_EM;
    if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)); os2 && os2->version != 0xFFFF) {
        constexpr FT_UShort useTypoMetrics = 1 << 7;
        if (os2->fsSelection & useTypoMetrics) {
            if (os2->sTypoAscender != 0 || os2->sTypoDescender != 0) {
                ascent = os2->sTypoAscender * scale;
                descent = -os2->sTypoDescender * scale;
            }
        } else if (os2->usWinAscent != 0 || os2->usWinDescent != 0) {
            ascent = os2->usWinAscent * scale;
            descent = os2->usWinDescent * scale;
        }
    }
    return {ascent, descent};
}

std::optional<LetterGlyphs> outline(FT_Face face, bool embolden, const std::u32string& characters)
{
    // The thickening of FreeType's own synthetic bold, which Qt's engine applies too.
    const FT_Pos strength = FT_MulFix(face->units_per_EM, face->size->metrics.y_scale) / 24;
    LetterGlyphs glyphs;
    glyphs.path.setFillRule(Qt::WindingFill); // outlines are filled by the non-zero rule
    static const FT_Outline_Funcs walk = {moveTo, lineTo, conicTo, cubicTo, 0, 0};
    for (char32_t c : characters) {
        const FT_UInt glyph = FT_Get_Char_Index(face, c);
        if (glyph == 0 || FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0
            || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
            return std::nullopt;
        FT_Pos advance = face->glyph->advance.x;
        if (embolden) {
            FT_Outline_Embolden(&face->glyph->outline, strength);
            advance += strength;
        }
        Pen pen{&glyphs.path, glyphs.advance};
        if (FT_Outline_Decompose(&face->glyph->outline, &walk, &pen) != 0)
            return std::nullopt;
        glyphs.advance += advance / 64.0;
    }
    return glyphs;
}

} // namespace

std::optional<LetterGlyphs> letterGlyphs(const QString& text, int pixelSize)
{
    std::u32string characters;
    for (const QString& grapheme : graphemes(text)) {
        const QList<uint> scalars = grapheme.toUcs4();
        if (scalars.size() != 1) // a cluster needs shaping
            return std::nullopt;
        characters += char32_t(scalars.front());
    }
    if (characters.empty() || pixelSize < 1)
        return std::nullopt;
    static std::mutex lock;
    const std::lock_guard hold(lock);
    static Fonts& fonts = *[] { // kept to the end: faces are open while the program runs
        auto* made = new Fonts;
        if (FT_Init_FreeType(&made->library) != 0)
            made->library = nullptr;
        return made;
    }();
    if (!fonts.library)
        return std::nullopt;
    // The line is measured in the family's own font, as Qt measures text, even when the
    // letters come from a fallback that has them.
    const std::optional<FontFace> primary = fontFor(fonts, {});
    FT_Face primaryFace = primary ? faceAt(fonts, *primary, pixelSize) : nullptr;
    if (!primaryFace)
        return std::nullopt;
    const bool primaryHasThem = std::ranges::all_of(characters, [&](char32_t c) { return FT_Get_Char_Index(primaryFace, c) != 0; });
    const std::optional<FontFace> font = primaryHasThem ? primary : fontFor(fonts, characters);
    FT_Face face = !font ? nullptr : primaryHasThem ? primaryFace : faceAt(fonts, *font, pixelSize);
    if (!face)
        return std::nullopt;
    std::optional<LetterGlyphs> glyphs = outline(face, font->embolden, characters);
    if (glyphs)
        std::tie(glyphs->ascent, glyphs->descent) = lineMetrics(primaryFace, pixelSize);
    return glyphs;
}

} // namespace vintari
