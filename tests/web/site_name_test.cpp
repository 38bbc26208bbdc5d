/*
 * Checks how a site's name is found, in three stages. Titles are first cut down as plain strings,
 * then a SitePage filled by hand shows which source wins, and finally fetchPageName goes through a
 * local server, so that decoding, manifest loading and title cutting work together. The fallback
 * that makes a name from the address is tested at the end.
 */
#include "support/http_server.h"
#include "support/qt_print.h"
#include "web/site_name.h"

#include <httplib.h>

#include <gtest/gtest.h>

using namespace vintari;
using test::HttpServer;

namespace {

TEST(SiteName, TitlesAreCutToTheSiteName)
{
    // Each row is title, host and expected name. The name may stand before or after the separator,
    // and greetings such as "Welcome to" are removed. A hyphen between Latin letters does not
    // split, so Coca-Cola stays whole. A title that only says home page gives an empty name.
    const std::tuple<QString, QString, QString> rows[] = {
        {"招商银行 - 首页", "www.cmbchina.com", "招商银行"},
        {"首页 - 招商银行", "www.cmbchina.com", "招商银行"},
        {"京东(JD.COM)-正品低价、品质保障、配送及时、轻松购物！", "www.jd.com", "京东"},
        {"淘宝网 - 淘！我喜欢", "www.taobao.com", "淘宝网"},
        {"欢迎访问中国工商银行官网", "www.icbc.com.cn", "中国工商银行"},
        {"GitHub: Let's build from here · GitHub", "github.com", "GitHub"},
        {"Stack Overflow - Where Developers Learn, Share, & Build Careers", "stackoverflow.com", "Stack Overflow"},
        {"Home | BBC", "www.bbc.co.uk", "BBC"},
        {"YouTube", "www.youtube.com", "YouTube"},
        {"知乎 - 有问题，就会有答案", "www.zhihu.com", "知乎"},
        {"百度一下，你就知道", "www.baidu.com", "百度一下，你就知道"},
        {"Coca-Cola", "www.coca-cola.com", "Coca-Cola"},
        {"楽天市場 | 公式サイト", "www.rakuten.co.jp", "楽天市場"},
        {"Yahoo! JAPAN", "www.yahoo.co.jp", "Yahoo! JAPAN"},
        {"  \t\n", "a.test", ""},
        {"首页", "a.test", ""},
        {"新浪网_新浪首页", "www.sina.com.cn", "新浪网"},
        {"Welcome to Python.org", "www.python.org", "Python.org"},
    };
    for (const auto& [title, host, name] : rows)
        EXPECT_EQ(siteNameFromTitle(title, host), name) << title.toStdString();
}

// The sources start out all filled, and each step spoils the one that has just won, so the next in
// line shows. The order of the steps therefore matters.
TEST(SiteName, ManifestThenSiteNameThenApplicationNameThenTitle)
{
    SitePage site;
    site.head = PageHead{};
    site.finalUrl = QUrl("https://maps.test/");
    site.head->title = "Some page - Maps Site";
    site.head->applicationName = "App Name";
    site.head->siteName = "OG Name";
    site.manifest = WebManifest{"Google Maps", "Maps", {}};
    EXPECT_EQ(siteName(site), "Google Maps");
    site.manifest->name = "A description far too long to be anyone's name for a site";
    EXPECT_EQ(siteName(site), "Maps") << "a long manifest name gives way to its short_name";
    site.manifest->name = site.manifest->shortName = " ";
    EXPECT_EQ(siteName(site), "OG Name");
    site.head->siteName.clear();
    EXPECT_EQ(siteName(site), "App Name");
    // U+202E only changes text direction and shows nothing, so the name falls through to the first
    // part of the title.
    site.head->applicationName = "\u202e";
    EXPECT_EQ(siteName(site), "Some page") << "invisible names are no names";
    EXPECT_EQ(siteName(SitePage{}), "");
}

TEST(SiteName, FetchedFromThePageAndItsManifest)
{
    HttpServer server;
    server.http().Get("/", [](const httplib::Request&, httplib::Response& res) {
        // 招商银行 - 首页, in GBK as the page declares.
        res.set_content("<html><head><meta charset=gbk><title>\xd5\xd0\xc9\xcc\xd2\xf8\xd0\xd0 - \xca\xd7\xd2\xb3</title>",
                        "text/html");
    });
    server.http().Get("/app", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<link rel=manifest href=/app.json><title>Loading…</title>", "text/html");
    });
    server.http().Get("/app.json", [](const httplib::Request&, httplib::Response& res) {
        // In a raw string the escapes reach the JSON parser untouched, which turns them into 招行.
        // The manifest name must win over the page's "Loading…" title.
        res.set_content(R"({"name": "\u62db\u884c", "icons": []})", "application/manifest+json");
    });
    server.start();
    EXPECT_EQ(fetchPageName({}, server.url("/")).value_or("?"), "招商银行");
    EXPECT_EQ(fetchPageName({}, server.url("/app")).value_or("?"), "招行");
    // A page that does not answer says why; an address that is none too.
    const Result<QString> missing = fetchPageName({}, server.url("/missing"));
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().kind, Failure::Kind::Http);
    EXPECT_FALSE(fetchPageName({}, "not an address"));
    // A leading www is dropped, the site's own label is kept without its suffix, even a double one
    // like co.uk, and its first letter is capitalised.
    EXPECT_EQ(nameFromAddress(QUrl("https://www.cmbchina.com/x")), "Cmbchina");
    EXPECT_EQ(nameFromAddress(QUrl("https://bbc.co.uk/")), "Bbc");
}

} // namespace
