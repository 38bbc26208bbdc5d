#pragma once

#include <QString>

namespace vintari {

// Every location the system keeps, for one home: a value made once where the program starts
// (`fromEnvironment`) and handed to whatever reads or writes them.
struct Paths {
    QString home;     // QUENMOOR_HOME when present, else the user's home directory
    // Freedesktop data home: desktop entries and the Trash live below it. Follows QUENMOOR_HOME
    // too, so that a moved base directory moves everything the system writes.
    QString dataHome;
    // <data home>/vintari: the library file, its icons, the launcher bundles and the state
    // behind their desktop entries, each in a folder of its own.
    QString supportDir;
    QString appsDir;       // <support>/launchers
    QString iconsDir;      // <support>/icons: one cached PNG per link
    QString dataFile;      // <support>/links.json
    QString entryIconsDir; // <support>/entry-icons: the PNGs desktop entries show
    QString backupsDir;    // <support>/backups: copies of the last good libraries
    QString buildsDir;     // <support>/builds: launchers being built, beside their final place
    // Where earlier versions kept the launchers and the library, below home; only the move to
    // the places above reads them.
    QString legacyAppsDir;
    QString legacySupportDir;

    // The places below `home` and `dataHome`.
    static Paths under(const QString& home, const QString& dataHome);
    // QUENMOOR_HOME (a relative value taken from the working directory), else the home
    // directory; the data home by the helper programs' rule (platform/data_home).
    static Paths fromEnvironment();

    // The cached icon of a link, named by fileStem of its id.
    QString iconPNG(const QString& id) const;
    // A launcher bundle inside appsDir. Names come from a file the user can edit, so a name
    // that is not one plain path component yields an empty path: no launcher.
    QString launcherPath(const QString& appName) const;
    // Creates the launcher folder and the icons folder; ignores every error.
    void ensure() const;

    // The folder of the running program (its real path, links resolved): the build tree
    // mirrors the install tree, so the program's data and helpers are found relative to it.
    static QString programDirectory();
    // A path below the installation the running program belongs to, cleaned
    // ("share/vintari/pinyin.dat"): the folder above bin/vintari, or above libexec/vintari for
    // the window, whose program lives there beside the helpers.
    static QString installed(const QString& relative);
    // A plain file name stem for an id or bundle identifier: the helper programs' rule
    // (platform/file_stem.h), so both sides name the same files.
    static QString fileStem(const QString& text);
};

} // namespace vintari
