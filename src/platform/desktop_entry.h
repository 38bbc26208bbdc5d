#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vintari {

// Freedesktop desktop-entry values, UTF-8. Only ASCII characters are ever escaped.

// Value escapes: \s (leading spaces) \n \t \r \\.
std::string escapeDesktopValue(std::string_view value);
// A list value: every item escaped, ";" inside an item as "\;", each item ended by ";".
std::string desktopList(const std::vector<std::string>& items);
// One Exec argument: quoted when it holds a reserved character, then escaped, "%" doubled.
std::string execArgument(std::string_view argument);

struct DesktopEntry {
    std::string name;
    std::vector<std::string> keywords;
    std::string program; // absolute path of the program to run
    std::string icon;    // absolute path of a PNG
    std::string bundle;  // the launcher bundle this entry registers
    std::string comment = {};     // the address it opens
    std::string windowClass = {}; // the WM_CLASS of the link's own window; empty for a browser tab
};

std::string desktopEntryText(const DesktopEntry& entry);

// The Info.plist key naming the file id a bundle's entry must have, where its window's
// browser decides it (the app_id that browser gives the window on Wayland).
inline constexpr const char* desktopIdKey = "XVintariDesktopId";
// Whether `id` can name an entry file: printable ASCII that makes one file name with
// ".desktop", no folder, not hidden.
bool isDesktopFileId(std::string_view id);

// The key that records which bundle an entry belongs to.
inline constexpr const char* bundleKey = "X-Vintari-Bundle";

// The program an entry runs for the bundle identifier `id`: a link "_" (a name nobody types)
// in a folder of its own below <data home>/vintari/launch.
std::string launchProgram(std::string_view dataHome, std::string_view id);

// Reads one string key of the [Desktop Entry] group, unescaped; empty when absent.
std::string desktopEntryValue(std::string_view text, std::string_view key);

} // namespace vintari
