#pragma once

#include "context/context.h"

#include "launcher/browsers.h"
#include "failure/failure.h"
#include "library/web_link.h"

#include <QString>
#include <QStringList>
#include <QUrl>

namespace vintari {

// How a launcher starts its link's own window: the browser's command with its options, the
// address where `addressMark` stands, and the WM_CLASS the window will have, which the desktop
// entry names as its StartupWMClass so the dock shows the launcher's icon and name for it.
struct WindowLaunch {
    QStringList arguments;
    QString windowClass;
    QString profile; // the link's own profile folder, empty with the user's
};

// The Chromium family's class for an --app window of the user's profile: the host, "_", and
// the path with "/" as "_" ("https://a.test:8080/x/y?q" → "a.test__x_y").
QString chromiumAppClass(const QUrl& url);

// The launch for `link` opened by `browser` (`isolated` is taken as true for a browser whose
// window cannot keep the user's profile).
WindowLaunch windowLaunch(const Context& context, const Browser& browser, const WebLink& link, bool isolated);

// The folders a link's own window profile may live in (whichever exists is the link's).
QStringList ownProfileFolders(const Context& context, const WebLink& link);

// Makes the link's own profile ready before the first launch: Firefox without toolbars or
// first-run pages, GNOME Web's application-mode marker.
Result<> prepareProfile(const Browser& browser, const WindowLaunch& launch);

} // namespace vintari
