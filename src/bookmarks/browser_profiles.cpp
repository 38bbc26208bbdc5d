/*
 * Finds browser profiles that hold bookmarks by probing a fixed list of places. Firefox-family
 * places are read through profiles.ini, Chromium-family places through Local State and a directory
 * listing. Both feed their candidates to Found::add, which drops those without a bookmarks file
 * and folders already seen. The overload without arguments takes the home and config folders from
 * the environment, runs the other overload for one or two homes and removes duplicates between the
 * runs. A file that is absent or unreadable yields fewer profiles, not an error.
 */
#include "bookmarks/browser_profiles.h"

#include "library/regular_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <optional>

namespace vintari {
namespace {

struct Place {
    const char* browser;
    const char* folder; // under the home ("~/…") or the config home ("…")
};

// Where each Firefox-family browser keeps its profiles.ini.
constexpr Place firefoxPlaces[] = {
    {"Firefox", "mozilla/firefox"},
    {"Firefox", "~/.mozilla/firefox"},
    {"Firefox (Flatpak)", "~/.var/app/org.mozilla.firefox/config/mozilla/firefox"},
    {"Firefox (Flatpak)", "~/.var/app/org.mozilla.firefox/.mozilla/firefox"},
    {"Firefox (Snap)", "~/snap/firefox/common/.mozilla/firefox"},
    {"LibreWolf", "~/.librewolf"},
    {"LibreWolf (Flatpak)", "~/.var/app/io.gitlab.librewolf-community/.librewolf"},
    {"Waterfox", "~/.waterfox"},
    {"Floorp", "~/.floorp"},
    {"Zen", "~/.zen"},
    {"IceCat", "~/.mozilla/icecat"},
};

// Where each Chromium-family browser keeps its user data folder. A Flatpak or Snap install is
// named so, since it may sit beside the deb of the same browser.
constexpr Place chromiumPlaces[] = {
    {"Chromium", "chromium"},
    {"Chromium (Snap)", "~/snap/chromium/common/chromium"},
    {"Chromium (Flatpak)", "~/.var/app/org.chromium.Chromium/config/chromium"},
    {"Ungoogled Chromium (Flatpak)", "~/.var/app/io.github.ungoogled_software.ungoogled_chromium/config/chromium"},
    {"Google Chrome", "google-chrome"},
    {"Google Chrome Beta", "google-chrome-beta"},
    {"Google Chrome Dev", "google-chrome-unstable"},
    {"Google Chrome (Flatpak)", "~/.var/app/com.google.Chrome/config/google-chrome"},
    {"Brave", "BraveSoftware/Brave-Browser"},
    {"Brave (Flatpak)", "~/.var/app/com.brave.Browser/config/BraveSoftware/Brave-Browser"},
    {"Brave (Snap)", "~/snap/brave/current/.config/BraveSoftware/Brave-Browser"},
    {"Microsoft Edge", "microsoft-edge"},
    {"Microsoft Edge Beta", "microsoft-edge-beta"},
    {"Microsoft Edge Dev", "microsoft-edge-dev"},
    {"Microsoft Edge (Flatpak)", "~/.var/app/com.microsoft.Edge/config/microsoft-edge"},
    {"Vivaldi", "vivaldi"},
    {"Vivaldi Snapshot", "vivaldi-snapshot"},
    {"Vivaldi (Flatpak)", "~/.var/app/com.vivaldi.Vivaldi/config/vivaldi"},
    {"Opera", "opera"},
    {"Yandex Browser", "yandex-browser"},
};

QString placeFolder(const Place& place, const QString& home, const QString& configHome)
{
    const QString folder = QString::fromUtf8(place.folder);
    // mid(2) cuts off the "~/", so "~/.zen" becomes ".zen" under the home, while "chromium" has no
    // prefix and lands under the config home.
    return folder.startsWith(QLatin1String("~/")) ? QDir(home).filePath(folder.mid(2)) : QDir(configHome).filePath(folder);
}

using Section = QList<std::pair<QString, QString>>;

// profiles.ini: [Profile0] Name=…, IsRelative=1, Path=…; other sections are left out.
QList<Section> profileSections(const QString& iniPath)
{
    QList<Section> sections;
    const Result<QByteArray> bytes = readRegularFile(iniPath, 1024 * 1024);
    // Most places in the table belong to browsers that may not be installed, so a failed read
    // means no profiles here.
    if (!bytes)
        return sections;
    bool inProfile = false;
    for (const QByteArray& raw : bytes->split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith('[')) {
            // Any other heading clears the flag, so the keys below it are not attached to the
            // profile before it.
            inProfile = line.startsWith(QLatin1String("[Profile"), Qt::CaseInsensitive);
            if (inProfile)
                sections << Section{};
        } else if (inProfile && line.contains('=') && !line.startsWith(';') && !line.startsWith('#')) {
            // last() has an element here because inProfile turns true only together with an
            // append. Only the first "=" separates: "Path=a=b" gives the key "Path" and the value
            // "a=b".
            sections.last() << std::pair(line.section('=', 0, 0).trimmed(), line.section('=', 1).trimmed());
        }
    }
    return sections;
}

// The first matching key wins. A missing key and an empty value both come back as an empty string,
// so callers cannot tell them apart.
QString value(const Section& section, const char* key)
{
    for (const auto& [k, v] : section)
        if (k.compare(QLatin1String(key), Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

// Collects the results of both families in one search. The set holds canonical paths, so a profile
// reached through a symbolic link from a second place is still one profile, listed under the
// browser that was tried first.
struct Found {
    QList<BrowserProfile> profiles;
    QSet<QString> folders;

    void add(const QString& browser, const QString& name, const QString& folder, const char* file)
    {
        const QString path = QDir(folder).filePath(QString::fromLatin1(file));
        if (!QFileInfo(path).isFile())
            return;
        // canonicalFilePath gives an empty string for a path that does not exist. The file test
        // above has to come first, or absent folders would all share that one empty entry.
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        if (folders.contains(canonical))
            return;
        folders.insert(canonical);
        // The folder is kept as an absolute path with its links unresolved; the canonical form
        // serves only for comparison.
        profiles << BrowserProfile{browser, name, QDir::cleanPath(QFileInfo(folder).absoluteFilePath()), path};
    }
};

void addFirefoxFamily(Found& found, const Place& place, const QString& root)
{
    for (const Section& section : profileSections(QDir(root).filePath(QStringLiteral("profiles.ini")))) {
        const QString path = value(section, "Path");
        if (path.isEmpty())
            continue;
        // Only an explicit "0" makes the path absolute; a section without IsRelative is taken as
        // relative to the folder of profiles.ini.
        const bool relative = value(section, "IsRelative") != QLatin1String("0");
        const QString folder = relative ? QDir(root).filePath(path) : path;
        const QString name = value(section, "Name");
        found.add(QString::fromUtf8(place.browser), name.isEmpty() ? QFileInfo(folder).fileName() : name, folder,
                  "places.sqlite");
    }
}

// "Default", "Profile 1", …: the order of Local State's profile list, the rest by folder name.
void addChromiumFamily(Found& found, const Place& place, const QString& root)
{
    QJsonObject cache;
    // If Local State is unreadable or is not valid JSON, the cache stays empty and the profiles
    // come from the directory listing alone, named after their folders.
    if (const Result<QByteArray> state = readRegularFile(QDir(root).filePath(QStringLiteral("Local State")), 64 * 1024 * 1024))
        cache = QJsonDocument::fromJson(*state)["profile"]["info_cache"].toObject();
    QStringList folders = cache.keys();
    QStringList others = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // Folders already in the cache are taken out, so the two lists can be joined below without
    // repeats.
    others.removeIf([&](const QString& f) { return folders.contains(f); });
    // "Default" sorts first because false is less than true; the others follow in plain string
    // order.
    std::sort(folders.begin(), folders.end(), [](const QString& a, const QString& b) {
        return (a != QLatin1String("Default")) < (b != QLatin1String("Default"))
               || ((a != QLatin1String("Default")) == (b != QLatin1String("Default")) && a < b);
    });
    // Opera keeps its one profile in the user data folder itself.
    found.add(QString::fromUtf8(place.browser), QFileInfo(root).fileName(), root, "Bookmarks");
    // The listing also holds subfolders that are no profiles; they drop out in add because they
    // contain no Bookmarks file.
    for (const QString& folder : folders + others) {
        const QString name = cache.value(folder)["name"].toString();
        found.add(QString::fromUtf8(place.browser), name.isEmpty() ? folder : name, QDir(root).filePath(folder),
                  "Bookmarks");
    }
}

} // namespace

QList<BrowserProfile> findBrowserProfiles(const QString& home, const QString& configHome)
{
    // One Found serves both loops, and the order of the tables decides the order of the result and
    // which name a shared folder gets.
    Found found;
    for (const Place& place : firefoxPlaces)
        addFirefoxFamily(found, place, placeFolder(place, home, configHome));
    for (const Place& place : chromiumPlaces)
        addChromiumFamily(found, place, placeFolder(place, home, configHome));
    return found.profiles;
}

QList<BrowserProfile> findBrowserProfiles()
{
    const QString home = QDir::homePath();
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // The XDG base directory rules say a relative path in this variable is to be ignored, so it is
    // treated like an unset one.
    if (config.isEmpty() || !QDir::isAbsolutePath(config))
        config = QDir(home).filePath(QStringLiteral(".config"));
    QList<BrowserProfile> profiles;
    // A home that QUENMOOR_HOME stands for is searched first, like every place of ours.
    const QString stand = qEnvironmentVariable("QUENMOOR_HOME");
    if (!stand.isEmpty()) {
        const QString other = QFileInfo(stand).absoluteFilePath();
        // XDG_CONFIG_HOME plays no part in this search; the config home is the .config below the
        // given folder.
        profiles = findBrowserProfiles(other, QDir(other).filePath(QStringLiteral(".config")));
    }
    // Each search has its own Found, so a folder that both homes reach must be caught here.
    // Canonical paths are compared again, and the entry from the first search stays.
    for (const BrowserProfile& p : findBrowserProfiles(home, config))
        if (std::none_of(profiles.begin(), profiles.end(), [&](const BrowserProfile& q) {
                return QFileInfo(q.folder).canonicalFilePath() == QFileInfo(p.folder).canonicalFilePath();
            }))
            profiles << p;
    return profiles;
}

} // namespace vintari
