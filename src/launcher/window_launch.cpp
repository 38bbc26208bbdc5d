#include "launcher/window_launch.h"

#include "launcher/chromium_window.h"
#include "library/regular_file.h"

#include "library/file_replace.h"
#include "library/address.h"
#include "library/paths.h"
#include "text/std_text.h"
#include "platform/file_io.h"
#include "platform/open_with.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <unistd.h>


namespace vintari {
namespace {

const QString mark = QString(QChar(addressMark));

// Firefox's own window: its toolbars collapsed, no first-run or default-browser questions,
// and the site's notifications shown without a prompt it has no toolbar for.
constexpr char firefoxPreferences[] =
    "user_pref(\"toolkit.legacyUserProfileCustomizations.stylesheets\", true);\n"
    "user_pref(\"browser.shell.checkDefaultBrowser\", false);\n"
    "user_pref(\"browser.startup.homepage_override.mstone\", \"ignore\");\n"
    "user_pref(\"browser.aboutwelcome.enabled\", false);\n"
    "user_pref(\"datareporting.policy.dataSubmissionPolicyBypassNotification\", true);\n"
    "user_pref(\"toolkit.telemetry.reportingpolicy.firstRun\", false);\n"
    "user_pref(\"browser.tabs.warnOnClose\", false);\n"
    "user_pref(\"permissions.default.desktop-notification\", 1);\n";
constexpr char firefoxChrome[] =
    "#TabsToolbar, #nav-bar, #PersonalToolbar, #sidebar-main, #sidebar-box { visibility: collapse !important; }\n";

// The profile folder inside an isolated Chromium's user data folder.
const QString chromiumOwnProfile = QStringLiteral("Default");

QString ownClass(const WebLink& link) { return QStringLiteral("vintari-") + Paths::fileStem(link.id); }

QString ownProfile(const Context& context, const WebLink& link) { return context.paths.supportDir + QStringLiteral("/profiles/") + Paths::fileStem(link.id); }

QString startPage(const Context& context, const WebLink& link)
{
    return context.paths.supportDir + QStringLiteral("/windows/") + Paths::fileStem(link.id) + QStringLiteral(".html");
}

// GNOME Web knows a web application by its profile folder's name, and looks for its desktop
// file by the same name.
QString epiphanyApp(const WebLink& link) { return QStringLiteral("org.gnome.Epiphany.WebApp_") + Paths::fileStem(link.id); }

// GNOME Web reads its web application's desktop file (its name) through the desktop portal,
// which looks in a folder of its own that desktop search does not index: a link there to the
// launcher's entry gives it the link's name without a second search result.
QString epiphanyPortalEntry(const QString& dataHome, const QString& app)
{
    return dataHome + QStringLiteral("/xdg-desktop-portal/applications/") + app + QStringLiteral(".desktop");
}

Result<> linkPortalEntry(const QString& path, const QString& app)
{
    const QString folder = QFileInfo(path).path();
    if (SysResult<> made = makeFolders(utf8(folder)); !made)
        return failed(systemFailure(made.error(), folder));
    const std::string target = "../../applications/" + utf8(app) + ".desktop";
    const std::string staged = utf8(path) + ".new";
    ::unlink(staged.c_str()); // one left by a build that was killed
    if (::symlink(target.c_str(), staged.c_str()) != 0 || ::rename(staged.c_str(), utf8(path).c_str()) != 0)
        return failed(lastSystemFailure(path));
    return {};
}

WindowLaunch chromiumLaunch(const Context& context, const Browser& browser, const WebLink& link, bool isolated)
{
    WindowLaunch launch{browser.command, {}, {}, {}, startPage(context, link)};
    const Address address = normalizedAddress(link.url);
    launch.startPageHtml = startPageHtml(link.name, address.usable() ? address.text : link.url);
    launch.windowClass = chromiumWindowClass(launch.startPage);
    QString profileDirectory;
    if (isolated) {
        launch.profile = ownProfile(context, link);
        profileDirectory = chromiumOwnProfile;
        launch.arguments << QStringLiteral("--user-data-dir=") + launch.profile << QStringLiteral("--class=") + ownClass(link)
                         << QStringLiteral("--no-first-run") << QStringLiteral("--no-default-browser-check");
    } else {
        // Named, so the profile the window opens in is the one its entry's id names.
        profileDirectory = chromiumLastProfile(context.paths, browser.id);
    }
    launch.desktopId = chromiumDesktopId(browser.id, launch.startPage, profileDirectory);
    launch.arguments << QStringLiteral("--profile-directory=") + profileDirectory
                     << QStringLiteral("--app=") + QUrl::fromLocalFile(launch.startPage).toString(QUrl::FullyEncoded);
    return launch;
}

// Chromium's site settings of a profile of the link's own: notifications allowed, unless the
// user has since chosen otherwise there. Chromium keeps its other preferences in the same
// file, so they are kept.
Result<> allowChromiumNotifications(const QString& profile)
{
    const QString folder = profile + '/' + chromiumOwnProfile;
    if (SysResult<> made = makeFolders(utf8(folder)); !made)
        return failed(systemFailure(made.error(), folder));
    const QString path = folder + QStringLiteral("/Preferences");
    QJsonObject preferences;
    if (QFileInfo::exists(path)) {
        const Result<QByteArray> text = readRegularFile(path, 64 * 1024 * 1024);
        if (!text)
            return failed(text.error());
        preferences = QJsonDocument::fromJson(*text).object();
    }
    QJsonObject profileKeys = preferences.value(QStringLiteral("profile")).toObject();
    QJsonObject defaults = profileKeys.value(QStringLiteral("default_content_setting_values")).toObject();
    if (defaults.contains(QStringLiteral("notifications")))
        return {};
    defaults.insert(QStringLiteral("notifications"), 1);
    profileKeys.insert(QStringLiteral("default_content_setting_values"), defaults);
    preferences.insert(QStringLiteral("profile"), profileKeys);
    return replaceFile(path, QJsonDocument(preferences).toJson(QJsonDocument::Compact));
}

} // namespace

QStringList ownWindowPlaces(const Context& context, const WebLink& link)
{
    return {ownProfile(context, link), context.paths.dataHome + '/' + epiphanyApp(link),
            epiphanyPortalEntry(context.paths.dataHome, epiphanyApp(link)), startPage(context, link)};
}

WindowLaunch windowLaunch(const Context& context, const Browser& browser, const WebLink& link, bool isolated)
{
    WindowLaunch launch{browser.command, {}, {}, {}, {}};
    switch (browser.family) {
    case BrowserFamily::Chromium: return chromiumLaunch(context, browser, link, isolated);
    case BrowserFamily::Firefox:
        // --class names the X11 class, --name the Wayland app_id (and the remote instance a
        // second launch hands its address to).
        launch.profile = ownProfile(context, link);
        launch.windowClass = ownClass(link);
        launch.arguments << QStringLiteral("--profile") << launch.profile << QStringLiteral("--class") << launch.windowClass
                         << QStringLiteral("--name") << launch.windowClass << QStringLiteral("--new-window") << mark;
        return launch;
    case BrowserFamily::Epiphany:
        launch.windowClass = epiphanyApp(link);
        launch.desktopId = launch.windowClass;
        launch.profile = context.paths.dataHome + '/' + launch.windowClass;
        launch.arguments << QStringLiteral("--application-mode") << QStringLiteral("--profile=") + launch.profile << mark;
        return launch;
    }
    return launch;
}

Result<> prepareWindow(const Browser& browser, const WindowLaunch& launch)
{
    if (!launch.startPage.isEmpty()) {
        const QString folder = QFileInfo(launch.startPage).path();
        if (SysResult<> made = makeFolders(utf8(folder)); !made)
            return failed(systemFailure(made.error(), folder));
        if (Result<> written = replaceFile(launch.startPage, launch.startPageHtml); !written)
            return written;
    }
    if (launch.profile.isEmpty())
        return {};
    if (SysResult<> made = makeFolders(utf8(launch.profile)); !made)
        return failed(systemFailure(made.error(), launch.profile));
    switch (browser.family) {
    case BrowserFamily::Chromium: return allowChromiumNotifications(launch.profile);
    case BrowserFamily::Firefox:
        if (SysResult<> made = makeFolders(utf8(launch.profile) + "/chrome"); !made)
            return failed(systemFailure(made.error(), launch.profile + QStringLiteral("/chrome")));
        if (Result<> written = replaceFile(launch.profile + QStringLiteral("/user.js"), std::string_view(firefoxPreferences)); !written)
            return written;
        return replaceFile(launch.profile + QStringLiteral("/chrome/userChrome.css"), std::string_view(firefoxChrome));
    case BrowserFamily::Epiphany:
        if (Result<> linked = linkPortalEntry(epiphanyPortalEntry(QFileInfo(launch.profile).path(), launch.desktopId), launch.desktopId); !linked)
            return linked;
        return replaceFile(launch.profile + QStringLiteral("/.app"), std::string_view());
    }
    return {};
}

} // namespace vintari
