/*
 * Runs fetchFavicon against HTTP servers inside the test process and checks both the image it
 * returns and the requests it made. A test registers its routes, starts the server, fetches the
 * root page and looks at the result. Candidates are told apart by pixel size, or by colour where
 * sizes are equal, so the result shows which one won. The list from hits() holds the requested
 * paths in order and shows where the search stopped.
 */
#include "../icons/image_fixtures.h"
#include "support/http_server.h"
#include "support/qt_print.h"
#include "web/favicon.h"
#include "web/fetch.h"

#include <httplib.h>

#include <atomic>
#include <thread>


#include <gtest/gtest.h>

using namespace vintari;
using test::HttpServer;

namespace {

// The handler keeps its own copy of bytes, so callers may pass a temporary. type is held only as a
// pointer and must outlive the server, which string literals do.
void serve(HttpServer& server, const std::string& path, const QByteArray& bytes, const char* type = "image/png")
{
    server.http().Get(path, [bytes, type](const httplib::Request&, httplib::Response& res) {
        res.set_content(bytes.toStdString(), type);
    });
}

void page(HttpServer& server, const std::string& html) { serve(server, "/", QByteArray::fromStdString(html), "text/html"); }

QByteArray png(int size) { return test::pngOf(size, size, QColor(40, 90, 200)); }

TEST(Favicon, TouchIconOfEnoughPixelsEndsTheSearchAfterOneImage)
{
    HttpServer server;
    // The small icon comes first in the page, yet the touch icon is requested first. Its 180
    // pixels are enough to stop, so neither /small.png nor /favicon.ico is asked for.
    page(server, R"(<html><head><link rel="icon" href="/small.png"><link rel="apple-touch-icon" href="touch.png"></head></html>)");
    serve(server, "/small.png", png(32));
    serve(server, "/touch.png", png(180));
    server.start();
    const auto icon = fetchFavicon({}, server.url("/"));
    ASSERT_TRUE(icon);
    EXPECT_EQ(pixelSize(*icon), 180);
    EXPECT_EQ(server.hits(), (QStringList{"/", "/touch.png"}));
}

TEST(Favicon, ReadsEveryTagStyleAndKeepsTheLargestBelowTheStop)
{
    HttpServer server;
    // Only the first two links are usable, one unquoted and one in upper case. The others must add
    // no request: a link without href, two with another rel, and two whose scheme is not HTTP.
    page(server, "<link href=/a.png rel=icon><LINK REL='Shortcut Icon' HREF='/b.png'>"
                 "<link rel=\"icon\"><link rel=stylesheet href=/s.css><link rel=iconic href=/iconic.png>"
                 "<link rel=icon href=\"file:///etc/passwd\"><link rel=icon href=\"javascript:alert(1)\">");
    serve(server, "/a.png", png(16));
    serve(server, "/b.png", png(64));
    // Answers with success but no image: a body that cannot be decoded must not displace the 64
    // pixels already found.
    serve(server, "/favicon.ico", "<html>error page</html>", "text/html");
    server.start();
    const auto icon = fetchFavicon({}, server.url("/"));
    ASSERT_TRUE(icon);
    EXPECT_EQ(pixelSize(*icon), 64);
    EXPECT_EQ(icon->raster.pixelColor(0, 0), QColor(40, 90, 200));
    EXPECT_EQ(server.hits(), (QStringList{"/", "/a.png", "/b.png", "/favicon.ico"}))
        << "the typed site's favicon.ico is fetched once";
}

TEST(Favicon, EqualSizesKeepTheFirst)
{
    HttpServer server;
    page(server, R"(<link rel=icon href=/first.png><link rel=icon href=/second.png>)");
    serve(server, "/first.png", test::pngOf(32, 32, Qt::red));
    serve(server, "/second.png", test::pngOf(32, 32, Qt::blue));
    server.start();
    EXPECT_EQ(fetchFavicon({}, server.url("/"))->raster.pixelColor(0, 0), QColor(Qt::red));
}

TEST(Favicon, RedirectedSiteIsTriedBeforeTheTypedOne)
{
    HttpServer other("127.0.0.2");
    // The port is read before other.start(), so it has to be settled at construction. The href has
    // no scheme and takes the page's.
    page(other, R"(<link rel=icon href="//127.0.0.2:)" + std::to_string(other.port()) + R"(/rel.png">)");
    serve(other, "/rel.png", png(16));
    serve(other, "/favicon.ico", png(32));
    other.start();
    HttpServer typed;
    const std::string target = other.url("/").toStdString();
    typed.http().Get("/", [target](const httplib::Request&, httplib::Response& res) { res.set_redirect(target); });
    serve(typed, "/favicon.ico", png(48));
    typed.start();

    // The redirect leads to the other server's page, whose candidates give 16 and then 32 pixels.
    // Neither is enough to stop, so the typed address's own /favicon.ico is tried too and wins
    // with 48.
    const auto icon = fetchFavicon({}, typed.url("/"));
    ASSERT_TRUE(icon);
    EXPECT_EQ(pixelSize(*icon), 48);
    EXPECT_EQ(other.hits(), (QStringList{"/", "/rel.png", "/favicon.ico"}));
    EXPECT_EQ(typed.hits(), (QStringList{"/", "/favicon.ico"}));
}

TEST(Favicon, HostilePagesArePassedOverQuickly)
{
    HttpServer server;
    std::string many;
    for (int i = 0; i < 20000; ++i)
        many += "<link rel=icon href=/i" + std::to_string(i) + ".png>";
    page(server, many);
    // At four bytes a pixel, 50000 by 50000 would need 10 GB; no icon may come of it.
    serve(server, "/favicon.ico", test::pngClaiming(50000, 50000));
    server.start();
    EXPECT_FALSE(fetchFavicon({}, server.url("/")));
    // The 2 allows for the page and /favicon.ico, the 64 for the links kept from one page.
    EXPECT_LE(server.hits().size(), 2 + 64) << "a page cannot make us fetch thousands of addresses";
}

TEST(Favicon, LongPageIsSearchedInItsHead)
{
    HttpServer server;
    const std::string head = "<html><head><link rel=apple-touch-icon href=/touch.png></head><body>";
    server.http().Get("/", [&](const httplib::Request&, httplib::Response& res) {
        // Called again with a growing offset: the head goes out first, then filler in pieces of at
        // most 64 KB. The whole is longer than the 16 MB at which a plain fetch reports TooLarge,
        // yet the icon must be found.
        res.set_content_provider(40 * 1024 * 1024, "text/html", [&](size_t offset, size_t length, httplib::DataSink& sink) {
            static const std::string filler(65536, 'x');
            if (offset == 0)
                return sink.write(head.data(), head.size());
            return sink.write(filler.data(), std::min(length, filler.size()));
        });
    });
    serve(server, "/touch.png", png(180));
    server.start();
    const auto icon = fetchFavicon({}, server.url("/"));
    ASSERT_TRUE(icon);
    EXPECT_EQ(pixelSize(*icon), 180);
}

// Candidates that never answer cannot hold the search past its budget.
TEST(Favicon, StallingCandidatesEndAtTheOverallDeadline)
{
    HttpServer server;
    std::atomic<bool> done{false};
    std::string many;
    for (int i = 0; i < 1000; ++i)
        many += "<link rel=icon href=/stall" + std::to_string(i) + ".png>";
    page(server, many);
    server.http().Get(R"(/stall\d+\.png)", [&](const httplib::Request&, httplib::Response& res) {
        // Sends nothing for about 200 * 50 ms = 10 s, then returns false to abort the response.
        // Setting done ends the wait after the current sleep, so the server's threads can finish
        // soon after the fetch.
        res.set_content_provider(1000, "image/png", [&](size_t, size_t, httplib::DataSink&) {
            for (int i = 0; i < 200 && !done; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            return false;
        });
    });
    server.start();
    EXPECT_FALSE(fetchFavicon({}, server.url("/"), std::chrono::milliseconds(1500)));
    done = true;
    const QStringList hits = server.hits();
    // The first stalled candidate takes the budget; its last milliseconds may start one more.
    EXPECT_LE(hits.filter("/stall").size(), 2) << hits.join(' ').toStdString();
    EXPECT_FALSE(hits.contains("/favicon.ico"));
}

// 127.0.0.1 stands for this machine, 127.0.0.2 for a site elsewhere.
const FetchSettings elsewhere{[](const QByteArray& a) { return a != "127.0.0.2"; }};

TEST(Favicon, PageElsewhereCannotSendUsToThisMachine)
{
    HttpServer inside("127.0.0.1");
    serve(inside, "/admin.png", png(200));
    serve(inside, "/favicon.ico", png(200));
    inside.start();
    HttpServer site("127.0.0.2");
    // Two ways inward are offered: a direct link, and a redirect from the page's own server. Both
    // targets hold 200 pixels and would win if reached, so a result of 16 means the search fell
    // back to the site's /favicon.ico.
    page(site, "<link rel=apple-touch-icon href=" + inside.url("/admin.png").toStdString()
                   + "><link rel=icon href=/go.png>");
    site.http().Get("/go.png", [&](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(inside.url("/favicon.ico").toStdString());
    });
    serve(site, "/favicon.ico", png(16));
    site.start();

    const auto icon = fetchFavicon(elsewhere, site.url("/"));
    ASSERT_TRUE(icon);
    EXPECT_EQ(pixelSize(*icon), 16);
    EXPECT_TRUE(inside.hits().isEmpty()) << inside.hits().join(' ').toStdString();

    // A page on this machine may use icons anywhere, its own machine included.
    HttpServer local("127.0.0.1");
    page(local, "<link rel=icon href=" + site.url("/favicon.ico").toStdString() + ">");
    local.start();
    const auto fromLocal = fetchFavicon(elsewhere, local.url("/"));
    ASSERT_TRUE(fromLocal);
    EXPECT_EQ(pixelSize(*fromLocal), 16);
}

TEST(Fetch, PrivateAddressesAreNamedByTheirRanges)
{
    for (const char* a : {"127.0.0.1", "127.8.9.1", "10.1.2.3", "172.16.0.1", "172.31.255.255", "192.168.1.1",
                          "169.254.169.254", "100.64.0.1", "0.0.0.0", "::1", "::", "fd00::1", "fe80::1",
                          "::ffff:10.0.0.1", "::ffff:127.0.0.1", "224.0.0.1", "not an address"})
        EXPECT_TRUE(isPrivateAddress(a)) << a;
    for (const char* a : {"8.8.8.8", "172.32.0.1", "100.128.0.1", "93.184.216.34", "2606:4700::1111", "::ffff:1.1.1.1"})
        EXPECT_FALSE(isPrivateAddress(a)) << a;
}

TEST(Favicon, UnparsableAddressMakesNoRequest)
{
    EXPECT_FALSE(fetchFavicon({}, ""));
    EXPECT_FALSE(fetchFavicon({}, "http://exa mple.test/"));
}

} // namespace
