#pragma once

#include <QString>
#include <QStringList>

namespace vintari {

// Freedesktop desktop-entry value escapes: \s (leading spaces) \n \t \r \\.
QString escapeDesktopValue(const QString& value);
// A list value: every item escaped, ";" inside an item as "\;", each item ended by ";".
QString desktopList(const QStringList& items);
// One Exec argument: quoted when it holds a reserved character, then escaped, "%" doubled.
QString execArgument(const QString& argument);

struct DesktopEntry {
    QString name;
    QStringList keywords;
    QString program;  // absolute path of the program to run
    QString icon;     // absolute path of a PNG
    QString bundle;   // the launcher bundle this entry registers
};

QString desktopEntryText(const DesktopEntry& entry);

// The key that records which bundle an entry belongs to.
inline constexpr const char* bundleKey = "X-Vintari-Bundle";

// The program an entry runs for the bundle identifier `id`: a link "_" (a name nobody types)
// in a folder of its own below <data home>/vintari/launch.
QString launchProgram(const QString& dataHome, const QString& id);

// Reads one string key of the [Desktop Entry] group, unescaped; empty when absent.
QString desktopEntryValue(const QString& text, const QString& key);

} // namespace vintari
