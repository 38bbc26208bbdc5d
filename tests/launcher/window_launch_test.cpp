// A link's own window: which browsers can open one, the command its launcher keeps and the
// class its desktop entry names.
#include "launcher/browsers.h"
#include "launcher/chromium_window.h"
#include "launcher/link_removal.h"
#include "library/library_change.h"
#include "launcher/window_launch.h"
#include "library/link_file.h"
#include "library/paths.h"
#include "platform/open_with.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace vintari;

namespace {

void entry(const QString& dir, const QString& id, const QByteArray& body)
{
    test::writeFile(dir + "/applications/" + id + ".desktop", "[Desktop Entry]\nType=Application\n" + body);
}

void program(const QString& path)
{
    test::writeFile(path, "#!/bin/sh\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

// Browsers are found from their desktop entries, the first of an id winning as on the desktop;
// what is no browser, hidden, of a kind we cannot drive or not runnable is left out.
TEST(Browsers, FoundFromTheirDesktopEntries)
{
    test::TempHome::reset();
    const QString user = test::TempHome::base() + "/user", system = test::TempHome::base() + "/system",
                  bin = test::TempHome::base() + "/bin";
    for (const char* name : {"chromium", "firefox-esr", "epiphany", "brave-browser", "flatpak", "gedit", "netsurf"})
        program(bin + '/' + name);
    entry(system, "chromium", "Name=Chromium\nExec=/usr/bin/nowhere/chromium %U\nCategories=Network;WebBrowser;\n");
    entry(user, "chromium", "Name=My Chromium\nName[zh_CN]=我的 Chromium\nName[ja]=私の Chromium\nExec=chromium --incognito %U\n"
                            "Categories=Network;WebBrowser;\n");
    entry(system, "firefox-esr", "Name=Firefox ESR\nExec=\"" + bin.toUtf8() + "/firefox-esr\" %u\nMimeType=x-scheme-handler/https;\n");
    entry(system, "org.gnome.Epiphany", "Name=Web\nExec=epiphany %U\nCategories=GNOME;Network;WebBrowser;\n");
    entry(system, "com.brave.Browser", "Name=Brave\nExec=flatpak run --branch=stable --command=brave --file-forwarding "
                                       "com.brave.Browser @@u %U @@\nCategories=Network;WebBrowser;\n");
    entry(system, "hidden-chrome", "Name=Chrome\nExec=brave-browser\nCategories=WebBrowser;\nHidden=true\n");
    entry(system, "gedit", "Name=Text\nExec=gedit %U\nCategories=Utility;\n");
    entry(system, "netsurf", "Name=NetSurf\nExec=netsurf %U\nCategories=Network;WebBrowser;\n");
    entry(system, "missing-vivaldi", "Name=Vivaldi\nExec=vivaldi-stable %U\nCategories=Network;WebBrowser;\n");

    const QList<Browser> found = installedBrowsers({user, system}, {bin}, "en");
    QStringList ids;
    for (const Browser& b : found)
        ids << b.id;
    EXPECT_EQ(ids, (QStringList{"chromium", "com.brave.Browser", "firefox-esr", "org.gnome.Epiphany"}));
    EXPECT_EQ(findBrowser(found, "chromium")->name, "My Chromium");
    EXPECT_EQ(findBrowser(found, "chromium")->command, (QStringList{"chromium", "--incognito"}));
    EXPECT_EQ(findBrowser(found, "com.brave.Browser")->command,
              (QStringList{"flatpak", "run", "--branch=stable", "--command=brave", "com.brave.Browser"}));
    EXPECT_EQ(findBrowser(found, "firefox-esr")->command, QStringList{bin + "/firefox-esr"});
    EXPECT_TRUE(findBrowser(found, "chromium")->keepsLogins());
    EXPECT_FALSE(findBrowser(found, "firefox-esr")->keepsLogins());
    EXPECT_EQ(findBrowser(found, "org.gnome.Epiphany")->family, BrowserFamily::Epiphany);

    // Named in the user's language where the entry has it.
    for (const auto& [language, chromium, web] : {std::tuple("zh", "我的 Chromium", "Web"), std::tuple("ja", "私の Chromium", "Web")}) {
        const QList<Browser> named = installedBrowsers({user, system}, {bin}, language);
        EXPECT_EQ(findBrowser(named, "chromium")->name, chromium) << language;
        EXPECT_EQ(findBrowser(named, "org.gnome.Epiphany")->name, web) << language;
    }
}

// What each browser is started with and what identifies its window: the X11 class the entry
// names and, where the browser decides it, the Wayland app_id the entry's file is named after.
TEST(WindowLaunch, EachBrowserItsArgumentsAndWindowIdentity)
{
    test::TempHome::reset();
    const WebLink link{"3f2a-id", "Two", "http://127.0.0.1:8000/a/page2.html?x=1#f", std::nullopt, std::nullopt};
    const Browser chromium{"chromium", "Chromium", {"/usr/bin/chromium"}, BrowserFamily::Chromium};
    const Browser firefox{"firefox-esr", "Firefox", {"firefox-esr"}, BrowserFamily::Firefox};
    const Browser web{"org.gnome.Epiphany", "Web", {"epiphany"}, BrowserFamily::Epiphany};
    const QString mark = QString(QChar(addressMark)), profiles = test::paths().supportDir + "/profiles/3f2a-id";
    const QString page = test::paths().supportDir + "/windows/3f2a-id.html";
    const QString pageName = QString(page).replace('/', '_').mid(1); // the temporary home is a plain path
    const struct {
        const char* what;
        WindowLaunch launch;
        QStringList arguments;
        QString windowClass, desktopId;
    } rows[] = {
        {"Chromium, the user's profile", windowLaunch(test::context(), chromium, link, false),
         {"/usr/bin/chromium", "--profile-directory=Default", "--app=file://" + page}, pageName,
         "chrome-__" + pageName + "-Default"},
        {"Chromium, isolated", windowLaunch(test::context(), chromium, link, true),
         {"/usr/bin/chromium", "--user-data-dir=" + profiles, "--class=vintari-3f2a-id", "--no-first-run",
          "--no-default-browser-check", "--profile-directory=Default", "--app=file://" + page},
         pageName, "chrome-__" + pageName + "-Default"},
        {"Firefox", windowLaunch(test::context(), firefox, link, false),
         {"firefox-esr", "--profile", profiles, "--class", "vintari-3f2a-id", "--name", "vintari-3f2a-id", "--new-window", mark},
         "vintari-3f2a-id", ""},
        {"GNOME Web", windowLaunch(test::context(), web, link, true),
         {"epiphany", "--application-mode", "--profile=" + test::paths().dataHome + "/org.gnome.Epiphany.WebApp_3f2a-id", mark},
         "org.gnome.Epiphany.WebApp_3f2a-id", "org.gnome.Epiphany.WebApp_3f2a-id"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.launch.arguments, row.arguments) << row.what;
        EXPECT_EQ(row.launch.windowClass, row.windowClass) << row.what;
        EXPECT_EQ(row.launch.desktopId, row.desktopId) << row.what;
    }

    // Firefox's own profile: toolbars collapsed, notifications allowed; GNOME Web's marked as an
    // application; Chromium's start page sends the window on to the site.
    ASSERT_TRUE(prepareWindow(firefox, windowLaunch(test::context(), firefox, link, true)));
    EXPECT_TRUE(test::readFile(profiles + "/user.js").contains("legacyUserProfileCustomizations.stylesheets\", true"));
    EXPECT_TRUE(test::readFile(profiles + "/user.js").contains("desktop-notification\", 1"));
    EXPECT_TRUE(test::readFile(profiles + "/chrome/userChrome.css").contains("#nav-bar"));
    ASSERT_TRUE(prepareWindow(web, windowLaunch(test::context(), web, link, true)));
    EXPECT_TRUE(QFile::exists(test::paths().dataHome + "/org.gnome.Epiphany.WebApp_3f2a-id/.app"));
    EXPECT_EQ(QFileInfo(test::paths().dataHome + "/xdg-desktop-portal/applications/org.gnome.Epiphany.WebApp_3f2a-id.desktop").symLinkTarget(),
              test::paths().dataHome + "/applications/org.gnome.Epiphany.WebApp_3f2a-id.desktop");
    ASSERT_TRUE(prepareWindow(chromium, windowLaunch(test::context(), chromium, link, false)));
    EXPECT_TRUE(test::readFile(page).contains("url=http://127.0.0.1:8000/a/page2.html?x=1#f\""));
    EXPECT_FALSE(QFileInfo::exists(profiles + "/Default/Preferences")) << "the user's own profile is left alone";

    // Chromium's own profile: notifications allowed, its other settings and a later choice of
    // the user's kept.
    const QString preferences = profiles + "/Default/Preferences";
    for (const auto& [before, after] : {std::pair(R"({"zoom":2})", R"({"profile":{"default_content_setting_values":{"notifications":1}},"zoom":2})"),
                                        std::pair(R"({"profile":{"default_content_setting_values":{"notifications":2}}})",
                                                  R"({"profile":{"default_content_setting_values":{"notifications":2}}})")}) {
        test::writeFile(preferences, before);
        ASSERT_TRUE(prepareWindow(chromium, windowLaunch(test::context(), chromium, link, true)));
        EXPECT_EQ(test::readFile(preferences), after) << before;
    }
}

// Chromium's names for an --app window, as Chromium 156 gave them on X11 and Wayland (odd
// characters as it treated them in a site's address).
TEST(WindowLaunch, ChromiumNamesItsWindowsAsTheBrowserDoes)
{
    const struct {
        const char *page, *browser, *profile, *instance, *appId;
    } rows[] = {
        {"/tmp/exp/pages/a b~c/w1.html", "chromium", "vintari-X1", "tmp_exp_pages_a%20b~c_w1.html",
         "chrome-__tmp_exp_pages_a%20b~c_w1.html-vintari-X1"},
        {"/h/x:y*z./p.html", "com.brave.Browser", "Profile 1", "h_x_y_z._p.html", "brave-__h_x_y_z._p.html-Profile_1"},
        {"/h/p.", "microsoft-edge", "Default", "h_p", "msedge-__h_p.-Default"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(chromiumWindowClass(row.page), row.instance) << row.page;
        EXPECT_EQ(chromiumDesktopId(row.browser, row.page, row.profile), row.appId) << row.page;
    }
}

// The profile the user's own Chromium window opens in is the one it used last.
TEST(WindowLaunch, TheUsersChromiumProfileIsTheLastUsed)
{
    test::TempHome::reset();
    EXPECT_EQ(chromiumLastProfile(test::paths(), "chromium"), "Default");
    const QString state = test::paths().home + "/.config/chromium/Local State";
    for (const auto& [text, expected] : {std::pair(R"({"profile":{"last_used":"Profile 2"}})", "Profile 2"),
                                         std::pair(R"({"profile":{"last_used":"../x"}})", "Default"),
                                         std::pair("not json", "Default")}) {
        test::writeFile(state, text);
        EXPECT_EQ(chromiumLastProfile(test::paths(), "chromium"), expected) << text;
    }
}

// The start page goes on to the address whatever it holds, and no text of it ends the script.
TEST(WindowLaunch, TheStartPageCarriesAnyAddressSafely)
{
    const QString html = QString::fromUtf8(startPageHtml("A </title><b>", "https://a.test/?q=\"</script><x>&y='1'"));
    EXPECT_TRUE(html.contains("<title>A &lt;/title&gt;&lt;b&gt;</title>"));
    EXPECT_TRUE(html.contains("url=https://a.test/?q=&quot;&lt;/script&gt;&lt;x&gt;&amp;y='1'\""));
    EXPECT_TRUE(html.contains(R"(location.replace("https://a.test/?q=\"\u003c/script>\u003cx>&y='1'"))"));
    EXPECT_EQ(html.count("</script>"), 1);
}

// The command a launcher keeps reads back with the address in its place, "%" kept as it was.
TEST(WindowLaunch, TheKeptCommandReadsBackWithTheAddress)
{
    const std::string mark(1, addressMark);
    const std::optional<std::string> text = openWithText({"/opt/my browser/run", "--user-data-dir=/a/50%", "--app=" + mark});
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "/opt/my browser/run\n--user-data-dir=/a/50%%\n--app=%u\n");
    EXPECT_EQ(openWithArguments(*text, "https://a.test/?q=%75"),
              (std::vector<std::string>{"/opt/my browser/run", "--user-data-dir=/a/50%", "--app=https://a.test/?q=%75"}));
    EXPECT_FALSE(openWithText({"a\nb"}));
    EXPECT_FALSE(openWithArguments("", "x"));
    EXPECT_FALSE(openWithArguments("run\n--bad=%x\n", "x"));
}

// The mode is stored with the link; a library without it reads as tabs, and one with it reads
// back the same.
TEST(WindowLaunch, TheModeIsStoredWithTheLink)
{
    const WebLink tab{"1", "One", "https://one.test/", std::nullopt, std::nullopt};
    WebLink window = tab;
    window.window = WindowMode{"chromium", true};
    const Result<QList<WebLink>> back = decodeLinks(encodeLinks({tab, window}));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, (QList<WebLink>{tab, window}));
    EXPECT_FALSE(encodeLinks({tab}).contains("window"));
    const Result<QList<WebLink>> older = decodeLinks(R"([{"id":"1","name":"One","url":"u","window":{"browser":"firefox"}}])");
    ASSERT_TRUE(older);
    EXPECT_EQ((*older)[0].window, (WindowMode{"firefox", false}));
    for (const char* bad : {R"([{"id":"1","name":"n","url":"u","window":"chromium"}])",
                            R"([{"id":"1","name":"n","url":"u","window":{"browser":""}}])",
                            R"([{"id":"1","name":"n","url":"u","window":{"browser":"c","isolated":"yes"}}])"})
        EXPECT_FALSE(decodeLinks(bad)) << bad;
}

// A link's own profile (its logins to the site) leaves with the link and comes back with undo.
TEST(WindowLaunch, TheOwnProfileGoesToTheTrashAndComesBackWithUndo)
{
    test::TempHome::reset();
    WebLink link{"5d1e-id", "Mail", "https://mail.test/", std::nullopt, std::nullopt};
    link.window = WindowMode{"chromium", true};
    ASSERT_TRUE(saveLinks(test::paths(), {link}));
    const QString profile = ownWindowPlaces(test::context(), link).first();
    test::writeFile(profile + "/Default/Cookies", "logins");
    const QString page = ownWindowPlaces(test::context(), link).last();
    test::writeFile(page, "start");

    const Result<LinkRemoval> removed = removeLink(test::context(), link);
    ASSERT_TRUE(removed) << describe(removed.error()).toStdString();
    EXPECT_FALSE(QFileInfo::exists(profile));
    EXPECT_FALSE(QFileInfo::exists(page));
    ASSERT_TRUE(undoRemoval(test::context(), *removed));
    EXPECT_EQ(test::readFile(profile + "/Default/Cookies"), "logins");
    EXPECT_EQ(test::readFile(page), "start");
    EXPECT_EQ(loadLinks(test::paths()), QList<WebLink>{link});
}
