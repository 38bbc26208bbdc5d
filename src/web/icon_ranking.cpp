/*
 * Orders the icons a page declares and the sites' favicon.ico addresses into one list to be tried
 * from the front. Each declared icon gets a tier and a sort size from its kind, type and sizes
 * alone; nothing is fetched. One sort over those keys ranks everything, and repeated addresses are
 * dropped afterwards.
 */
#include "web/icon_ranking.h"

#include <QSet>

#include <algorithm>

namespace vintari {
namespace {

constexpr int vectorSize = 1024;
// What a favicon without declared sizes usually is.
constexpr int assumedFavicon = 32;

// The order of these values is the ranking: the sort compares the tier first, so moving one
// changes which icons are tried earlier.
enum Tier { Large, LargeMaskable, Other, RootFavicon, Undecodable, Silhouette };

bool decodableType(const QString& type)
{
    static const QSet<QString> known{
        QString(),           QStringLiteral("image/png"),  QStringLiteral("image/x-png"),
        QStringLiteral("image/x-icon"), QStringLiteral("image/vnd.microsoft.icon"), QStringLiteral("image/ico"),
        QStringLiteral("image/icon"),   QStringLiteral("image/svg+xml"), QStringLiteral("image/jpeg"),
        QStringLiteral("image/jpg"),    QStringLiteral("image/pjpeg"),   QStringLiteral("image/gif"),
        QStringLiteral("image/webp"),   QStringLiteral("image/bmp")};
    // Parameters after a semicolon are ignored, and an icon without a type passes through the
    // empty entry.
    return known.contains(type.section(QLatin1Char(';'), 0, 0).trimmed());
}

bool looksVector(const DeclaredIcon& icon)
{
    const QString path = icon.url.path().toLower();
    return icon.type == QLatin1String("image/svg+xml") || path.endsWith(QLatin1String(".svg"))
           || path.endsWith(QLatin1String(".svgz"));
}

int declaredSize(const DeclaredIcon& icon)
{
    // parseIconSizes writes "any" as 0, so a 0 anywhere outranks the numbers beside it: "16x16
    // any" gives 1024.
    if (icon.sizes.contains(0))
        return vectorSize;
    if (!icon.sizes.isEmpty())
        return *std::max_element(icon.sizes.begin(), icon.sizes.end());
    if (looksVector(icon))
        return vectorSize;
    // Home-screen icons without sizes are made for the largest home screen.
    return icon.kind == DeclaredIcon::Kind::Touch ? largeIcon : 0;
}

int sourceRank(DeclaredIcon::Kind kind)
{
    switch (kind) {
    case DeclaredIcon::Kind::Manifest: return 0;
    case DeclaredIcon::Kind::Touch: return 1;
    default: return 2;
    }
}

struct Ranked {
    IconCandidate candidate;
    Tier tier;
    int sortSize;
    int source;
    qsizetype order;
};

Ranked ranked(const DeclaredIcon& icon, qsizetype order)
{
    const int size = declaredSize(icon);
    // An unknown size stays 0 in the candidate but sorts as 32, after a declared 48 and before a
    // declared 16.
    Ranked r{IconCandidate{icon.url, size, icon.maskable, std::nullopt}, Other, size ? size : assumedFavicon,
             sourceRank(icon.kind), order};
    // Tested before type and size, so a mask icon that declares 512 pixels still lands in the last
    // tier.
    if (icon.kind == DeclaredIcon::Kind::Mask) {
        r.tier = Silhouette;
        const QColor color = QColor::fromString(icon.color);
        r.candidate.tint = color.isValid() ? color : QColor(Qt::black);
    } else if (!decodableType(icon.type)) {
        r.tier = Undecodable;
    } else if (size >= largeIcon) {
        r.tier = icon.maskable ? LargeMaskable : Large;
    }
    return r;
}

} // namespace

QList<IconCandidate> rankIcons(const QList<DeclaredIcon>& declared, const QList<QUrl>& rootFavicons)
{
    QList<Ranked> all;
    for (qsizetype i = 0; i < declared.size(); ++i)
        all << ranked(declared[i], i);
    for (qsizetype i = 0; i < rootFavicons.size(); ++i)
        all << Ranked{IconCandidate{rootFavicons[i], 0, false, std::nullopt}, RootFavicon, 0, 0, i};
    // Sizes are negated to put larger ones first; at equal size a maskable icon comes after a
    // plain one, whatever its source.
    std::stable_sort(all.begin(), all.end(), [](const Ranked& a, const Ranked& b) {
        return std::tuple(a.tier, -a.sortSize, a.candidate.maskable, a.source, a.order)
               < std::tuple(b.tier, -b.sortSize, b.candidate.maskable, b.source, b.order);
    });
    QList<IconCandidate> result;
    QSet<QString> seen;
    for (const Ranked& r : std::as_const(all)) {
        // Done after sorting, so a repeated address keeps its best place, with that entry's tint
        // and maskable flag.
        const QString key = r.candidate.url.toString(QUrl::FullyEncoded);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        result << r.candidate;
    }
    return result;
}

} // namespace vintari
