#include "launcher/window_launch.h"

#include "library/file_replace.h"
#include "library/paths.h"
#include "text/std_text.h"
#include "platform/file_io.h"
#include "platform/open_with.h"


namespace vintari {
namespace {

const QString mark = QString(QChar(addressMark));

// Firefox's own window: its toolbars collapsed, no first-run or default-browser questions.
constexpr char firefoxPreferences[] =
    "user_pref(\"toolkit.legacyUserProfileCustomizations.stylesheets\", true);\n"
    "user_pref(\"browser.shell.checkDefaultBrowser\", false);\n"
    "user_pref(\"browser.startup.homepage_override.mstone\", \"ignore\");\n"
    "user_pref(\"browser.aboutwelcome.enabled\", false);\n"
    "user_pref(\"datareporting.policy.dataSubmissionPolicyBypassNotification\", true);\n"
    "user_pref(\"toolkit.telemetry.reportingpolicy.firstRun\", false);\n"
    "user_pref(\"browser.tabs.warnOnClose\", false);\n";
constexpr char firefoxChrome[] =
    "#TabsToolbar, #nav-bar, #PersonalToolbar, #sidebar-main, #sidebar-box { visibility: collapse !important; }\n";

QString ownClass(const WebLink& link) { return QStringLiteral("vintari-") + Paths::fileStem(link.id); }

QString ownProfile(const Context& context, const WebLink& link) { return context.paths.supportDir + QStringLiteral("/profiles/") + Paths::fileStem(link.id); }

// GNOME Web knows a web application by its profile folder's name.
QString epiphanyApp(const WebLink& link) { return QStringLiteral("org.gnome.Epiphany.WebApp_") + Paths::fileStem(link.id); }

} // namespace

QStringList ownProfileFolders(const Context& context, const WebLink& link) { return {ownProfile(context, link), context.paths.dataHome + '/' + epiphanyApp(link)}; }

QString chromiumAppClass(const QUrl& url)
{
    QString path = url.path(QUrl::FullyEncoded);
    if (path.isEmpty())
        path = QStringLiteral("/");
    return url.host(QUrl::FullyEncoded) + '_' + path.replace('/', '_');
}

WindowLaunch windowLaunch(const Context& context, const Browser& browser, const WebLink& link, bool isolated)
{
    WindowLaunch launch{browser.command, {}, {}};
    switch (browser.family) {
    case BrowserFamily::Chromium:
        if (!isolated) {
            launch.arguments << QStringLiteral("--app=") + mark;
            launch.windowClass = chromiumAppClass(QUrl(link.url));
            return launch;
        }
        launch.profile = ownProfile(context, link);
        launch.windowClass = ownClass(link);
        launch.arguments << QStringLiteral("--user-data-dir=") + launch.profile
                         << QStringLiteral("--class=") + launch.windowClass << QStringLiteral("--no-first-run")
                         << QStringLiteral("--no-default-browser-check") << QStringLiteral("--app=") + mark;
        return launch;
    case BrowserFamily::Firefox:
        launch.profile = ownProfile(context, link);
        launch.windowClass = ownClass(link);
        launch.arguments << QStringLiteral("--profile") << launch.profile << QStringLiteral("--class")
                         << launch.windowClass << QStringLiteral("--new-window") << mark;
        return launch;
    case BrowserFamily::Epiphany:
        launch.windowClass = epiphanyApp(link);
        launch.profile = context.paths.dataHome + '/' + launch.windowClass;
        launch.arguments << QStringLiteral("--application-mode") << QStringLiteral("--profile=") + launch.profile << mark;
        return launch;
    }
    return launch;
}

Result<> prepareProfile(const Browser& browser, const WindowLaunch& launch)
{
    if (launch.profile.isEmpty())
        return {};
    if (SysResult<> made = makeFolders(utf8(launch.profile)); !made)
        return failed(systemFailure(made.error(), launch.profile));
    switch (browser.family) {
    case BrowserFamily::Chromium: return {};
    case BrowserFamily::Firefox:
        if (SysResult<> made = makeFolders(utf8(launch.profile) + "/chrome"); !made)
            return failed(systemFailure(made.error(), launch.profile + QStringLiteral("/chrome")));
        if (Result<> written = replaceFile(launch.profile + QStringLiteral("/user.js"), std::string_view(firefoxPreferences)); !written)
            return written;
        return replaceFile(launch.profile + QStringLiteral("/chrome/userChrome.css"), std::string_view(firefoxChrome));
    case BrowserFamily::Epiphany: return replaceFile(launch.profile + QStringLiteral("/.app"), std::string_view());
    }
    return {};
}

} // namespace vintari
