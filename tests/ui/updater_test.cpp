/*
 * Runs the updater against a local HTTP server and records what it would tell the user. serve()
 * sets the manifest and status the server answers with, check() runs one check until checkHandled
 * fires, and a test then reads updater.available() and the recorded alerts. The address goes
 * through the VTX_UPDATE_URL variable, set before each fixture test and removed after it. The
 * handler runs on a server thread, so it and serve() share the manifest under a mutex. The last
 * test needs no server and looks only at which source of the address wins.
 */
#include "support/http_server.h"
#include "support/application.h"
#include "support/qt_print.h"
#include "support/temp_home.h"
#include "ui/updater.h"

#include <httplib.h>

#include <QCoreApplication>
#include <QSettings>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace vintari;

namespace {

struct Alert {
    QString title, body;
    QStringList buttons;
};

// Answers at once instead of showing a dialog. Both inform() and choose() append to alerts, so a
// test counts them together; only choose() records buttons.
class AnsweringPrompts : public UpdatePrompts {
public:
    void inform(const QString& title, const QString& body) override { alerts << Alert{title, body, {}}; }
    int choose(const QString& title, const QString& body, const QStringList& buttons) override
    {
        alerts << Alert{title, body, buttons};
        return answer;
    }
    void openUrl(const QUrl& url) override { opened << url; }

    QList<Alert> alerts;
    QList<QUrl> opened;
    // Index of the button pressed: 0 opens the download, 1 skips the version, 2 leaves the offer
    // standing.
    int answer = 2; // later
};

class UpdaterChecks : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Runs before the first fixture object is built, so the updater member is already
        // constructed under this home and with an application in place.
        test::TempHome::base();
        test::ensureApplication<QCoreApplication>();
    }

    void SetUp() override
    {
        // Settings outlast a fixture object. Without this, a version skipped in one test could
        // stay skipped in the next one that expects an offer.
        QSettings("Quenmoor", "Vintari").clear();
        server.http().Get("/latest.json", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex);
            res.status = status;
            res.set_content(manifest, "application/json");
        });
        server.start();
        // The updater member exists before this line runs, so it has to read the address when a
        // check starts, not when it is constructed.
        qputenv("VTX_UPDATE_URL", server.url("/latest.json").toUtf8());
    }
    void TearDown() override { qunsetenv("VTX_UPDATE_URL"); }

    void serve(const std::string& body, int code = 200)
    {
        std::lock_guard lock(mutex);
        manifest = body;
        status = code;
    }

    // Runs one check to its end.
    void check(bool manual)
    {
        // The spy must be connected before the check starts, and wait() sees only signals that
        // arrive while it waits. A check that ended inside check() would therefore time out here.
        QSignalSpy handled(&updater, &Updater::checkHandled);
        updater.check(manual);
        ASSERT_TRUE(handled.wait(60000)); // patience under load, not a speed check
    }

    static QString updateTitle(const QString& v)
    {
        return "新版本 " + v + " 可用";
    }

    test::HttpServer server;
    std::mutex mutex;
    std::string manifest = R"({"version":"2.0"})";
    int status = 200;
    // Declared before the updater, which is constructed with it; members are built in this order
    // and destroyed in reverse.
    AnsweringPrompts prompts;
    Updater updater{prompts, "1.0.0"};
};

TEST_F(UpdaterChecks, FailuresAlertOnlyWhenAskedAndKeepAnEarlierOffer)
{
    // The fixture's manifest says 2.0 and the updater runs as 1.0.0, so this makes the offer that
    // the bad answers below must not remove.
    check(false);
    ASSERT_TRUE(updater.available());
    // The first two bodies are readable manifests for 3.0. An updater that overlooked the status
    // would offer 3.0 instead of keeping 2.0.
    for (const auto& [body, code] : std::vector<std::pair<std::string, int>>{
             {R"({"version":"3.0"})", 304}, {R"({"version":"3.0"})", 500}, {"not a manifest", 200}}) {
        serve(body, code);
        check(false);
        EXPECT_EQ(updater.available()->version, "2.0") << code;
        EXPECT_TRUE(prompts.alerts.isEmpty());
        check(true);
        ASSERT_EQ(prompts.alerts.size(), 1);
        EXPECT_EQ(prompts.alerts[0].title, QStringLiteral("检查更新失败"));
        // The alert says why: the server's status, or that the manifest at its address could not be read.
        const QString why = code == 200 ? QStringLiteral("latest.json：不是更新清单") : "HTTP " + QString::number(code);
        EXPECT_TRUE(prompts.alerts[0].body.endsWith(why)) << prompts.alerts[0].body.toStdString();
        prompts.alerts.clear();
    }
}

TEST_F(UpdaterChecks, SameVersionIsUpToDate)
{
    // "1.0" against the running "1.0.0": a missing last part must not make the versions differ.
    serve(R"({"version":"1.0"})");
    check(false);
    EXPECT_FALSE(updater.available());
    EXPECT_TRUE(prompts.alerts.isEmpty());
    check(true);
    ASSERT_EQ(prompts.alerts.size(), 1);
    EXPECT_EQ(prompts.alerts[0].title, QStringLiteral("已是最新版本"));
    EXPECT_EQ(prompts.alerts[0].body, QStringLiteral("Vintari 1.0.0"));
}

TEST_F(UpdaterChecks, NewerReleaseIsOfferedAndASkippedOneOnlyWhenAsked)
{
    // Four notes are served and three are expected in the alert. The list is the same in each
    // language, so the result does not depend on the language of the run.
    serve(R"({"version":"v2.0","notes":{"zh":["a","b","c","d"],"en":["a","b","c","d"],"ja":["a","b","c","d"]}})");
    check(false);
    EXPECT_EQ(updater.available()->version, "v2.0");
    EXPECT_TRUE(prompts.alerts.isEmpty());

    prompts.answer = 1; // skip
    check(true);
    ASSERT_EQ(prompts.alerts.size(), 1);
    EXPECT_EQ(prompts.alerts[0].title, updateTitle("v2.0"));
    EXPECT_TRUE(prompts.alerts[0].body.endsWith("\n\n• a\n• b\n• c")) << prompts.alerts[0].body.toStdString();
    EXPECT_EQ(prompts.alerts[0].buttons.size(), 3);
    // Stored as the manifest writes it, with the "v".
    EXPECT_EQ(QSettings("Quenmoor", "Vintari").value(Updater::skipKey).toString(), "v2.0");
    EXPECT_FALSE(updater.available());

    check(false);
    EXPECT_FALSE(updater.available()) << "timer checks stay silent about a skipped version";
    EXPECT_EQ(prompts.alerts.size(), 1);

    prompts.answer = 2;
    check(true);
    EXPECT_EQ(updater.available()->version, "v2.0") << "a manual check offers it again";
    EXPECT_EQ(prompts.alerts.size(), 2);

    serve(R"({"version":"v2.1"})");
    check(false);
    EXPECT_EQ(updater.available()->version, "v2.1") << "another version is offered";
}

TEST_F(UpdaterChecks, DownloadOpensTheReleaseAddressAndNoNotesMeanOneLine)
{
    // The two Linux addresses differ, so opening the one for the other processor would be noticed.
    serve(R"({"version":"2.0","downloads":{"mac-arm64":"https://x.test/a.dmg","linux-x64":"https://x.test/amd64.deb",)"
          R"("linux-arm64":"https://x.test/arm64.deb"}})");
    prompts.answer = 0;
    check(true);
    const QString expected = thisMachinesDownloadKey() == "linux-arm64" ? "https://x.test/arm64.deb" : "https://x.test/amd64.deb";
    EXPECT_EQ(prompts.opened, QList<QUrl>{QUrl(expected)});
    EXPECT_EQ(prompts.alerts[0].body, QStringLiteral("当前版本 1.0.0"));
    EXPECT_TRUE(updater.available());
}

// Nothing is fetched; only a check the user asked for says why nothing happened.
TEST_F(UpdaterChecks, AnAddressThatDoesNotParseFetchesNothing)
{
    qputenv("VTX_UPDATE_URL", "not a url");
    QSignalSpy handled(&updater, &Updater::checkHandled);
    updater.check(false);
    // Waiting the full 300 ms without a signal is the wanted result here. The manual check below
    // reports before check() returns, so it needs no wait.
    EXPECT_FALSE(handled.wait(300));
    EXPECT_TRUE(prompts.alerts.isEmpty());
    updater.check(true);
    ASSERT_EQ(prompts.alerts.size(), 1);
    EXPECT_EQ(prompts.alerts[0].title, QStringLiteral("检查更新失败"));
    EXPECT_TRUE(prompts.alerts[0].body.contains("not a url"));
    EXPECT_FALSE(updater.checkingOnRequest());
    EXPECT_TRUE(server.hits().isEmpty());
}

TEST(UpdaterAddress, EnvironmentThenPreferenceThenDefault)
{
    test::TempHome::base();
    qunsetenv("VTX_UPDATE_URL");
    QSettings("Quenmoor", "Vintari").remove("UpdateURL");
    EXPECT_EQ(Updater::manifestAddress(), releaseServerBase() + "/apps/quenmoor/latest.json");
    QSettings("Quenmoor", "Vintari").setValue("UpdateURL", "https://pref.test/latest.json");
    EXPECT_EQ(Updater::manifestAddress(), "https://pref.test/latest.json");
    // The preference is still set at this point, so an empty result shows that the variable wins
    // by being present, not by having a value.
    qputenv("VTX_UPDATE_URL", "");
    EXPECT_EQ(Updater::manifestAddress(), "") << "present even when empty";
    qunsetenv("VTX_UPDATE_URL");
    QSettings("Quenmoor", "Vintari").remove("UpdateURL");
}

} // namespace
