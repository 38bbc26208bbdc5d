#pragma once

#include "icons/image.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>

namespace vintari {

// The value of one attribute inside one HTML tag: double-quoted, single-quoted or bare.
std::optional<QString> htmlAttr(const QString& tag, const QString& name);

// The icon addresses a page's link tags name, resolved against the page's final address:
// touch icons first, then other icons, each in document order; at most 64.
QList<QUrl> pageIconCandidates(const QByteArray& body, const QUrl& pageUrl);

// The best icon a site offers: touch icons, then other icons of the page's link tags, then
// favicon.ico of the final and of the typed site; stops at the first of 180 pixels or more.
// Blocking; nothing when no candidate decodes, as a site without an icon is no failure. The
// whole search, fetching and decoding, ends after `budget`, and an icon on a loopback or
// private address is fetched only for a page on one. An icon that was fetched but refused (over
// its decoding budget, undecodable) is told to `refused`, so a command can say why it was passed over.
inline constexpr std::chrono::milliseconds faviconBudget{30000};
std::optional<Image> fetchFavicon(const QString& page, std::chrono::milliseconds budget = faviconBudget,
                                  const std::function<void(const Failure&)>& refused = {});

} // namespace vintari
