#include "icons/icon_render.h"

#include "icons/png_encode.h"

#include "icons/dominant_color.h"
#include "icons/gui_context.h"
#include "icons/letter_glyphs.h"
#include "icons/letters.h"
#include "text/unicode_text.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <vector>

namespace vintari {
namespace {

constexpr int canvas = 1024;
const QRectF square(100, 100, 824, 824); // symmetric, so the same in either y direction
constexpr double radius = 185;
constexpr double shadowAlpha = 0.28;
constexpr int shadowBoxRadius = 3; // for a blur radius of 28, at a quarter of the size
constexpr double shadowDrop = 12; // points downwards
constexpr double contentSide = 543.84;

QColor toColor(const Rgb& c) { return QColor::fromRgbF(float(c.r), float(c.g), float(c.b)); }

QPainterPath roundedSquare()
{
    QPainterPath path;
    path.addRoundedRect(square, radius, radius);
    return path;
}

// Three box passes approximate a Gaussian whose spread matches the blur radius.
void boxBlurAlpha(std::vector<float>& a, int w, int h, int r)
{
    std::vector<float> tmp(a.size());
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) { // horizontal
            const float* src = &a[size_t(y) * w];
            float* dst = &tmp[size_t(y) * w];
            double sum = 0;
            for (int x = -r; x <= r; ++x)
                sum += src[std::clamp(x, 0, w - 1)];
            for (int x = 0; x < w; ++x) {
                dst[x] = float(sum / (2 * r + 1));
                sum += src[std::min(x + r + 1, w - 1)] - src[std::max(x - r, 0)];
            }
        }
        for (int x = 0; x < w; ++x) { // vertical
            double sum = 0;
            for (int y = -r; y <= r; ++y)
                sum += tmp[size_t(std::clamp(y, 0, h - 1)) * w + x];
            for (int y = 0; y < h; ++y) {
                a[size_t(y) * w + x] = float(sum / (2 * r + 1));
                sum += tmp[size_t(std::min(y + r + 1, h - 1)) * w + x] - tmp[size_t(std::max(y - r, 0)) * w + x];
            }
        }
    }
}

// The shadow never changes, so it is made once per process. A blur this wide has no detail a
// quarter of the pixels cannot hold: it is blurred at 256 pixels and scaled up smoothly, a
// sixteenth of the work (each command that draws an icon is a process of its own).
const QImage& squareShadow()
{
    static const QImage shadow = [] {
        constexpr int scale = 4;
        constexpr int side = canvas / scale;
        QImage mask = makeRep(side);
        drawInto(mask, [](QPainter& p) {
            p.scale(1.0 / scale, 1.0 / scale);
            p.translate(0, shadowDrop);
            p.fillPath(roundedSquare(), Qt::black);
        });
        std::vector<float> alpha(size_t(side) * side);
        for (int y = 0; y < side; ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
            for (int x = 0; x < side; ++x)
                alpha[size_t(y) * side + x] = qAlpha(line[x]) / 255.0f;
        }
        // A blur radius of 28 points spreads like a Gaussian of sigma 14; three box passes of
        // half-width 3 at a quarter of the size come to sigma 13.9.
        boxBlurAlpha(alpha, side, side, shadowBoxRadius);
        QImage small(side, side, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < side; ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(small.scanLine(y));
            for (int x = 0; x < side; ++x)
                line[x] = qRgba(0, 0, 0, int(std::lround(alpha[size_t(y) * side + x] * shadowAlpha * 255)));
        }
        return small.scaled(canvas, canvas, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }();
    return shadow;
}

int letterFontPixels(int characters) { return characters > 1 ? 360 : 460; }

QFont letterFont(int characters)
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Bold);
    font.setPixelSize(letterFontPixels(characters));
    return font;
}

void drawLetters(QPainter& p, const QString& name)
{
    const QString text = iconLetters(name);
    const int characters = int(graphemes(text).size());
    // The glyphs straight from the font file, in the window as on the command line, so both draw
    // the same icon; only text that needs Qt's text engine makes a command start a GUI application.
    if (const std::optional<LetterGlyphs> glyphs = letterGlyphs(text, letterFontPixels(characters))) {
        const double top = (canvas - (glyphs->ascent + glyphs->descent)) / 2 - 8;
        p.fillPath(glyphs->path.translated((canvas - glyphs->advance) / 2, top + glyphs->ascent), Qt::white);
        return;
    }
    OffscreenApplicationScope::ensure();
    const QFont font = letterFont(characters);
    const QFontMetricsF metrics(font);
    const double w = metrics.horizontalAdvance(text);
    const double h = metrics.height();
    // Centred, raised by 8 points: the box's top edge in top-left coordinates.
    const double top = (canvas - h) / 2 - 8;
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QPointF((canvas - w) / 2, top + metrics.ascent()), text);
}

} // namespace

void drawInto(QImage& bitmap, const std::function<void(QPainter&)>& steps)
{
    QPainter p(&bitmap);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    steps(p);
    p.end();
}

Image renderIcon(const std::optional<Image>& source, const QString& name)
{
    const bool drawSource = source && pixelSize(*source) >= 64 && source->size.width() > 0;
    QColor background = Qt::white;
    if (!drawSource) {
        const std::optional<Rgb> dominant = source ? dominantColor(*source) : std::nullopt;
        background = toColor(dominant.value_or(paletteColor(name)));
    }

    QImage bitmap = makeRep(canvas);
    drawInto(bitmap, [&](QPainter& p) {
        p.drawImage(0, 0, squareShadow());
        p.fillPath(roundedSquare(), background);
        if (drawSource) {
            const double w = source->size.width(), h = source->size.height();
            const double s = std::min(contentSide / w, contentSide / h);
            drawImage(p, *source, QRectF((canvas - w * s) / 2, (canvas - h * s) / 2, w * s, h * s));
        } else {
            drawLetters(p, name);
        }
    });
    return imageFromBitmap(std::move(bitmap));
}

Result<QByteArray> pngData(const Image& image, int size)
{
    // An image with nothing to draw cannot make an icon.
    if (size < 1 || size > 8192 || (image.raster.isNull() && !image.isVector()))
        return failed(Failure{Failure::Kind::NoIcon, size});
    // A raster that came as a plain PNG of the size asked for is exported as it came.
    if (!image.png.isEmpty() && image.raster.size() == QSize(size, size))
        return image.png;
    // A raster of the size asked for is its own picture: no canvas to fill and draw into.
    const bool asItIs = !image.isVector() && image.raster.size() == QSize(size, size)
                        && image.raster.format() == QImage::Format_ARGB32_Premultiplied;
    QImage bitmap = asItIs ? image.raster : makeRep(size);
    if (!asItIs)
        drawInto(bitmap, [&](QPainter& p) { drawImage(p, image, QRectF(0, 0, size, size)); });
    QByteArray bytes = encodePng(bitmap);
    if (bytes.isEmpty())
        return failed(Failure{Failure::Kind::NoIcon, size});
    return bytes;
}

} // namespace vintari
