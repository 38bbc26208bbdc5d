#pragma once

#include <QList>
#include <QString>

namespace vintari {

// One browser profile in this home that holds bookmarks.
struct BrowserProfile {
    QString browser;   // "Firefox", "LibreWolf", "Chromium", "Google Chrome", "Brave", …
    QString profile;   // the profile's own name, as the browser shows it
    QString folder;    // absolute
    QString bookmarks; // its places.sqlite or Bookmarks
};

// The profiles with bookmarks under `home` and `configHome`: Firefox and its forks through
// their profiles.ini (the classic ~/.mozilla/firefox, the XDG location newer Firefox uses,
// Flatpak and Snap homes), the Chromium family (Chromium, Google Chrome, Brave, Microsoft
// Edge, Vivaldi) through the profile folders under the config home, named from "Local State".
// Firefox's family first, each browser's profiles in the browser's own order; a folder once.
QList<BrowserProfile> findBrowserProfiles(const QString& home, const QString& configHome);

// The same for this user (XDG_CONFIG_HOME, else ~/.config), and first below QUENMOOR_HOME
// (its .config the config home) when that is set.
QList<BrowserProfile> findBrowserProfiles();

} // namespace vintari
