#pragma once

#include "web/page_head.h"

#include <QColor>
#include <QList>
#include <QUrl>

#include <optional>

namespace vintari {

// An icon of this many pixels is drawn on a launcher as it is; the search stops at the first.
inline constexpr int largeIcon = 180;

struct IconCandidate {
    QUrl url;
    int declared = 0;             // the size the page promises (1024 for "any" and vectors), 0 unknown
    bool maskable = false;        // full-bleed art whose safe zone is what counts
    std::optional<QColor> tint;   // a mask icon: a silhouette drawn in this colour
};

// The addresses to try, best first, as browsers and launchers rank them: icons that declare
// a large size (largest first; manifest icons, then touch icons, then page icons on a tie),
// maskable ones after those, then the rest by declared size, then the sites' favicon.ico in
// the order given, then icons of a media type that cannot be decoded, and mask icons last,
// for a site that has nothing else. Each address once.
QList<IconCandidate> rankIcons(const QList<DeclaredIcon>& declared, const QList<QUrl>& rootFavicons);

} // namespace vintari
