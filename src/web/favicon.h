#pragma once

#include "icons/image.h"
#include "web/fetch.h"

#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace vintari {

// The best icon a site offers, as browsers and launchers rank them (web/icon_ranking): the
// page's icon, touch-icon and manifest icons by declared size, then favicon.ico of the final and
// of the typed site, a mask icon (in its colour) only when nothing else decodes. Stops at the
// first icon of 180 pixels or more; otherwise the largest. A maskable manifest icon is cut to
// its safe zone. Blocking; nothing when no candidate decodes, as a site without an icon is no
// failure. The whole search, fetching and decoding, ends after `budget`, and an icon on a
// loopback or private address is fetched only for a page on one. An icon that was fetched but
// refused (over its decoding budget, undecodable) is told to `refused`, so a command can say
// why it was passed over. Drawing a vector's safe zone or a mask icon needs the GUI
// application that drawing SVG needs.
inline constexpr std::chrono::milliseconds faviconBudget{30000};
std::optional<Image> fetchFavicon(const FetchSettings& settings, const QString& page, std::chrono::milliseconds budget = faviconBudget,
                                  const std::function<void(const Failure&)>& refused = {});

// The same search, and the name the page gives the site (web/site_name), from one fetch of the page.
struct SiteFacts {
    std::optional<Image> icon;
    QString name; // empty when the page names nothing
    std::optional<Failure> unreachable; // why the page did not answer (offline, no such server)
};
SiteFacts fetchSiteFacts(const FetchSettings& settings, const QString& page, std::chrono::milliseconds budget = faviconBudget,
                         const std::function<void(const Failure&)>& refused = {});

} // namespace vintari
