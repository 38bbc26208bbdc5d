#pragma once

#include "context/context.h"

#include "launcher/browsers.h"
#include "failure/failure.h"
#include "library/web_link.h"

#include <QString>
#include <QStringList>

namespace vintari {

// How a launcher starts its link's own window: the browser's command with its options, the
// address where `addressMark` stands, and what the desktop matches the window to its entry
// by, so the dock shows the launcher's icon and name for it: on X11 the window's WM_CLASS
// (the entry's StartupWMClass), on Wayland its app_id (the entry's file id).
struct WindowLaunch {
    QStringList arguments;
    QString windowClass; // the WM_CLASS instance or class on X11
    QString desktopId;   // the app_id on Wayland, the entry's file id; empty when it is windowClass
    QString profile;     // the link's own profile folder, empty with the user's
    QString startPage;   // a page of the link's own the window opens first, on to the site
    QByteArray startPageHtml = {};
};

// The launch for `link` opened by `browser` (`isolated` is taken as true for a browser whose
// window cannot keep the user's profile).
WindowLaunch windowLaunch(const Context& context, const Browser& browser, const WebLink& link, bool isolated);

// The places a link's own window keeps: its profile folders and its start page (whichever
// exists is the link's).
QStringList ownWindowPlaces(const Context& context, const WebLink& link);

// Makes the link's window ready before the first launch: its start page; Firefox's profile
// without toolbars or first-run pages; GNOME Web's application-mode marker; notifications
// allowed in a profile of the link's own, which has no toolbar to ask with.
Result<> prepareWindow(const Browser& browser, const WindowLaunch& launch);

} // namespace vintari
