#include "support/http_server.h"
#include "support/qt_print.h"
#include "web/fetch.h"

#include <httplib.h>


#include <gtest/gtest.h>

using namespace vintari;
using test::HttpServer;

namespace {

TEST(Fetch, ReturnsBodyAndFinalAddressOfASuccess)
{
    HttpServer server;
    std::string agent;
    server.http().Get("/ok", [&](const httplib::Request& req, httplib::Response& res) {
        agent = req.get_header_value("User-Agent");
        res.set_content("hello", "text/plain");
    });
    server.http().Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); });
    server.start();

    const auto direct = fetch(QUrl(server.url("/ok")));
    ASSERT_TRUE(direct);
    EXPECT_EQ(direct->body, "hello");
    EXPECT_EQ(agent, "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/130 Safari/537.36");

    const auto redirected = fetch(QUrl(server.url("/moved")));
    ASSERT_TRUE(redirected);
    EXPECT_EQ(redirected->finalUrl, QUrl(server.url("/ok")));
}

TEST(Fetch, FailuresGiveNothing)
{
    HttpServer server;
    for (int status : {404, 500, 304, 199}) {
        server.http().Get("/" + std::to_string(status), [status](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content("a body anyway", "text/plain");
        });
    }
    server.http().Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    server.http().Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("file:///etc/passwd");
    });
    server.http().Get("/huge", [](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(100 * 1024 * 1024, "text/html", [](size_t offset, size_t length, httplib::DataSink& sink) {
            static const std::string chunk(65536, 'x');
            return sink.write(chunk.data(), std::min(length, chunk.size())) || offset == 0;
        });
    });
    server.start();

    for (const char* path : {"/404", "/500", "/304", "/loop", "/to-file", "/huge"})
        EXPECT_FALSE(fetch(QUrl(server.url(path)))) << path;
    EXPECT_FALSE(fetch(QUrl("file:///etc/passwd")));
    EXPECT_FALSE(fetch(QUrl("ftp://127.0.0.1/")));
    EXPECT_FALSE(fetch(QUrl("http://127.0.0.1:1/"))) << "refused connection";
}

TEST(Fetch, AStalledServerGivesNothingWithinTheLimits)
{
    // The server stalls after its first bytes and, unless the client hangs up first, finishes
    // a valid page after 20 polls of its own: only a working stall limit makes the fetch fail.
    HttpServer server;
    server.http().Get("/stall", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/html", [](size_t offset, httplib::DataSink& sink) {
            if (offset == 0)
                return sink.write("<html>", 6);
            for (int poll = 0; poll < 20 && sink.is_writable(); ++poll)
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
            sink.write("</html>", 7);
            sink.done();
            return true;
        });
    });
    server.start();
    FetchLimits limits;
    limits.stallSeconds = 2;
    limits.totalSeconds = 60;
    EXPECT_FALSE(fetch(QUrl(server.url("/stall")), limits));
}

TEST(Origin, KeepsSchemeHostAndExplicitPort)
{
    EXPECT_EQ(origin(QUrl("https://a.test:8443/x/y?q=1#f")), QUrl("https://a.test:8443/"));
    EXPECT_EQ(origin(QUrl("http://user:pw@a.test/x")), QUrl("http://a.test/"));
    EXPECT_EQ(origin(QUrl("http://a.test/x"))->port(), -1);
    const auto hostless = origin(QUrl("mailto:someone"));
    ASSERT_TRUE(hostless);
    EXPECT_EQ(hostless->path(), "/");
    EXPECT_FALSE(fetch(*hostless));
}

} // namespace
