#pragma once

#include "context/context.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vintari {

// How a browser opens a site in a window of its own.
enum class BrowserFamily {
    Chromium, // --app: with the user's profile or one of the link's own
    Firefox,  // a profile of the link's own without the browser's toolbars
    Epiphany, // GNOME Web's application mode, a profile of the link's own
};

// A browser installed for this user, as its desktop entry names it.
struct Browser {
    QString id;          // the desktop file id without ".desktop": "chromium", "firefox-esr"…
    QString name;        // "Chromium Web Browser", in the user's language where the entry has it
    QStringList command; // the entry's Exec up to its first field code: the program and its own options
    BrowserFamily family;

    // Whether its window can run with the user's own profile (keeping logins).
    bool keepsLogins() const { return family == BrowserFamily::Chromium; }
};

// The browsers that can open a site in a window of their own, from the desktop entries in the
// `applications` folders of `dataDirs` (the first entry of an id wins, as on the desktop)
// whose program `path` (PATH's folders) or an absolute Exec finds, named in `language`. Entries
// that are hidden, not web browsers or of a browser we cannot drive are left out.
QList<Browser> installedBrowsers(const QStringList& dataDirs, const QStringList& path, const QString& language);
// The same for this user: XDG_DATA_HOME, XDG_DATA_DIRS, Flatpak's exports, PATH, the user's
// language.
QList<Browser> installedBrowsers(const Context& context);

std::optional<Browser> findBrowser(const QList<Browser>& browsers, const QString& id);

} // namespace vintari
