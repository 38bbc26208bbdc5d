/*
 * Picks one colour to stand for an icon by a weighted vote of its pixels. The image is first drawn
 * into a 24 by 24 bitmap, so the cost does not grow with the votes of a large picture. Similar
 * colours share a bucket, and the heaviest bucket's weighted mean becomes the answer, darkened if
 * it is too bright.
 */
#include "icons/dominant_color.h"

#include <QPainter>

#include <algorithm>
#include <map>

namespace vintari {

std::optional<Rgb> dominantColor(const Image& image)
{
    QImage sample = makeRep(24);
    QPainter painter(&sample);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    drawImage(painter, image, QRectF(0, 0, 24, 24));
    painter.end();
    return dominantColorOfSample(sample);
}

std::optional<Rgb> dominantColorOfSample(const QImage& sample)
{
    struct Bucket {
        double w = 0, r = 0, g = 0, b = 0;
    };
    std::map<int, Bucket> buckets; // walked in key order: a fixed tie-break
    const QImage pixels = sample.convertToFormat(QImage::Format_ARGB32);
    for (int x = 0; x < pixels.width(); ++x) {
        for (int y = 0; y < pixels.height(); ++y) {
            const QRgb px = pixels.pixel(x, y);
            if (qAlpha(px) / 255.0 <= 0.5)
                continue;
            const double r = qRed(px) / 255.0, g = qGreen(px) / 255.0, b = qBlue(px) / 255.0;
            const double mn = std::min({r, g, b}), mx = std::max({r, g, b});
            if (mn > 0.9 || mx - mn < 0.12)
                continue;
            // Each channel falls into steps 0 to 4, with 4 reached only at full value, and the
            // steps form a base-5 number: (1.0, 0.5, 0.1) gives 4*25 + 2*5 + 0 = 110.
            const int key = int(r * 4) * 25 + int(g * 4) * 5 + int(b * 4);
            const double weight = (mx - mn) * 3 + 1;
            Bucket& bucket = buckets[key];
            bucket.w += weight;
            bucket.r += r * weight;
            bucket.g += g * weight;
            bucket.b += b * weight;
        }
    }
    if (buckets.empty())
        return std::nullopt;
    const Bucket* best = nullptr;
    for (const auto& [key, bucket] : buckets)
        if (!best || bucket.w > best->w)
            best = &bucket;
    Rgb c{best->r / best->w, best->g / best->w, best->b / best->w};
    const double luma = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
    if (luma > 0.68) {
        // One factor for all three channels keeps the hue: a luma of 0.85 gives k = 0.8 and lands
        // on 0.68.
        const double k = 0.68 / luma;
        c = {c.r * k, c.g * k, c.b * k};
    }
    return c;
}

} // namespace vintari
