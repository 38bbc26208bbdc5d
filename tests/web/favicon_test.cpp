#include "../icons/image_fixtures.h"
#include "support/http_server.h"
#include "support/qt_print.h"
#include "web/favicon.h"

#include <httplib.h>


#include <gtest/gtest.h>

using namespace vintari;
using test::HttpServer;

namespace {

void serve(HttpServer& server, const std::string& path, const QByteArray& bytes, const char* type = "image/png")
{
    server.http().Get(path, [bytes, type](const httplib::Request&, httplib::Response& res) {
        res.set_content(bytes.toStdString(), type);
    });
}

void page(HttpServer& server, const std::string& html) { serve(server, "/", QByteArray::fromStdString(html), "text/html"); }

QByteArray png(int size) { return test::pngOf(size, size, QColor(40, 90, 200)); }

TEST(HtmlAttr, ReadsQuotedAndBareValues)
{
    const std::tuple<QString, QString, std::optional<QString>> rows[] = {
        {R"(<link rel="icon" href="/a.png">)", "href", "/a.png"},
        {R"(<link rel='icon' href='/b.png'>)", "rel", "icon"},
        {R"(<link REL=icon HREF=/c.png>)", "href", "/c.png"},
        {R"(<link href = "" rel=icon>)", "href", ""},
        {R"(<link rel="icon">)", "href", std::nullopt},
        {R"(<link data-href="/x" rel=icon>)", "href", "/x"},  // \b matches after "-"
        {R"(<link hreflang="en">)", "href", std::nullopt},
    };
    for (const auto& [tag, name, value] : rows)
        EXPECT_EQ(htmlAttr(tag, name), value) << tag.toStdString();
}

TEST(Favicon, TouchIconOfEnoughPixelsEndsTheSearchAfterOneImage)
{
    HttpServer server;
    page(server, R"(<html><head><link rel="icon" href="/small.png"><link rel="apple-touch-icon" href="touch.png"></head></html>)");
    serve(server, "/small.png", png(32));
    serve(server, "/touch.png", png(180));
    server.start();
    const auto icon = fetchFavicon(server.url("/"));
    ASSERT_TRUE(icon);
    EXPECT_EQ(pixelSize(*icon), 180);
    EXPECT_EQ(server.hits(), (QStringList{"/", "/touch.png"}));
}

TEST(Favicon, ReadsEveryTagStyleAndKeepsTheLargestBelowTheStop)
{
    HttpServer server;
    page(server, "<link href=/a.png rel=icon><LINK REL='Shortcut Icon' HREF='/b.png'>"
                 "<link rel=\"mask-icon\" href=\" \t/c.png\t\"><link rel=\"icon\"><link rel=stylesheet href=/s.css>"
                 "<link rel=icon href=\"file:///etc/passwd\"><link rel=icon href=\"javascript:alert(1)\">");
    serve(server, "/a.png", png(16));
    serve(server, "/b.png", png(64));
    serve(server, "/c.png", png(64));
    serve(server, "/favicon.ico", "<html>error page</html>", "text/html");
    server.start();
    const auto icon = fetchFavicon(server.url("/"));
    ASSERT_TRUE(icon);
    EXPECT_EQ(pixelSize(*icon), 64);
    EXPECT_EQ(icon->raster.pixelColor(0, 0), QColor(40, 90, 200));
    EXPECT_EQ(server.hits(), (QStringList{"/", "/a.png", "/b.png", "/c.png", "/favicon.ico"}))
        << "the typed site's favicon.ico is fetched once";
}

TEST(Favicon, EqualSizesKeepTheFirst)
{
    HttpServer server;
    page(server, R"(<link rel=icon href=/first.png><link rel=icon href=/second.png>)");
    serve(server, "/first.png", test::pngOf(32, 32, Qt::red));
    serve(server, "/second.png", test::pngOf(32, 32, Qt::blue));
    server.start();
    EXPECT_EQ(fetchFavicon(server.url("/"))->raster.pixelColor(0, 0), QColor(Qt::red));
}

TEST(Favicon, RedirectedSiteIsTriedBeforeTheTypedOne)
{
    HttpServer other("127.0.0.2");
    page(other, R"(<link rel=icon href="//127.0.0.2:)" + std::to_string(other.port()) + R"(/rel.png">)");
    serve(other, "/rel.png", png(16));
    serve(other, "/favicon.ico", png(32));
    other.start();
    HttpServer typed;
    const std::string target = other.url("/").toStdString();
    typed.http().Get("/", [target](const httplib::Request&, httplib::Response& res) { res.set_redirect(target); });
    serve(typed, "/favicon.ico", png(48));
    typed.start();

    const auto icon = fetchFavicon(typed.url("/"));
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
    serve(server, "/favicon.ico", test::pngClaiming(50000, 50000));
    server.start();
    EXPECT_FALSE(fetchFavicon(server.url("/")));
    EXPECT_LE(server.hits().size(), 2 + 64) << "a page cannot make us fetch thousands of addresses";
}

TEST(Favicon, UnparsableAddressMakesNoRequest)
{
    EXPECT_FALSE(fetchFavicon(""));
    EXPECT_FALSE(fetchFavicon("http://exa mple.test/"));
}

} // namespace
