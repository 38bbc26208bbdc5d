#pragma once

#include <QString>

namespace vintari::Paths {

// Every location the system keeps, computed once per process. QUENMOOR_HOME, when present,
// replaces the user's home directory as the base of all of them.
const QString& home();
// <data home>/vintari: the library file, its icons, the launcher bundles and the state
// behind their desktop entries, each in a folder of its own.
const QString& supportDir();
const QString& appsDir();       // <support>/launchers
const QString& iconsDir();      // <support>/icons: one cached PNG per link
const QString& dataFile();      // <support>/links.json
const QString& entryIconsDir(); // <support>/entry-icons: the PNGs desktop entries show
const QString& backupsDir();    // <support>/backups: copies of the last good libraries
const QString& buildsDir();     // <support>/builds: launchers being built, beside their final place

// Where earlier versions kept the launchers and the library, below home(); only the move to
// the places above reads them.
const QString& legacyAppsDir();
const QString& legacySupportDir();

// The folder of the running program (its real path, links resolved): the build tree mirrors
// the install tree, so the program's data and helpers are found relative to it.
QString programDirectory();
// A path below the installation the running program belongs to, cleaned
// ("share/vintari/pinyin.dat"): the folder above bin/vintari, or above libexec/vintari for the
// window, whose program lives there beside the helpers.
QString installed(const QString& relative);

// Freedesktop data home: desktop entries and the Trash live below it. Follows QUENMOOR_HOME
// too, so that a moved base directory moves everything the system writes.
const QString& dataHome();

// A plain file name stem for an id or bundle identifier: the helper programs' rule
// (platform/file_stem.h), so both sides name the same files.
QString fileStem(const QString& text);

// The cached icon of a link, named by fileStem of its id.
QString iconPNG(const QString& id);

// A launcher bundle inside appsDir. Names come from a file the user can edit, so a name
// that is not one plain path component yields an empty path: no launcher.
QString launcherPath(const QString& appName);

// Creates the launcher folder and the icons folder; ignores every error.
void ensure();

} // namespace vintari::Paths
