#pragma once

#include "library/paths.h"

#include <QByteArray>
#include <QString>

namespace vintari {

// A Chromium-family --app window takes its identity from the address it is opened with: on
// X11 its WM_CLASS instance, on Wayland its app_id, which also names the profile folder. The
// link's window is opened on a start page of its own, so that identity is the link's alone
// (two links to one site, with the user's profile or their own, never share it) and does
// not depend on the shape of the site's address.

// The window's WM_CLASS instance for an --app window opened on `page` (a local file).
QString chromiumWindowClass(const QString& page);

// The window's Wayland app_id, which is also the file id its desktop entry must have:
// "<program>-<instance before trimming>-<profile folder name>".
QString chromiumDesktopId(const QString& browserId, const QString& page, const QString& profileDirectory);

// The profile folder Chromium opens for the user when none is named: the last used one of
// the browser's user data folder, else "Default".
QString chromiumLastProfile(const Paths& paths, const QString& browserId);

// The start page: it sends the window on to `address` at once, without a history entry.
QByteArray startPageHtml(const QString& name, const QString& address);

} // namespace vintari
