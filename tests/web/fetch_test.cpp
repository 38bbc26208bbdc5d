#include "support/http_server.h"
#include "support/qt_print.h"
#include "web/fetch.h"

#include <curl/curl.h>
#include <gtest/gtest.h>
#include <httplib.h>

using namespace vintari;
using test::HttpServer;

namespace {

TEST(Fetch, ReturnsBodyAndFinalAddressOfASuccess)
{
    HttpServer server;
    std::string agent;
    // The handler writes agent on a server thread; the test reads it only after fetch has
    // returned.
    server.http().Get("/ok", [&](const httplib::Request& req, httplib::Response& res) {
        agent = req.get_header_value("User-Agent");
        res.set_content("hello", "text/plain");
    });
    server.http().Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); });
    server.start();

    const auto direct = fetch({}, QUrl(server.url("/ok")));
    ASSERT_TRUE(direct);
    EXPECT_EQ(direct->body, "hello");
    EXPECT_EQ(agent, "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/130 Safari/537.36");

    const auto redirected = fetch({}, QUrl(server.url("/moved")));
    ASSERT_TRUE(redirected);
    EXPECT_EQ(redirected->finalUrl, QUrl(server.url("/ok")));
}

TEST(Fetch, FailuresSayWhatWentWrong)
{
    HttpServer server;
    // Each status comes with a body, so a fetch that looked only at whether data arrived would
    // wrongly succeed.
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
        // Offers 100 MB in 64 KB pieces, so the 16 MB limit is reached after 256 of them. Once the
        // client hangs up, a failing write at a later offset returns false and ends the response.
        res.set_content_provider(100 * 1024 * 1024, "text/html", [](size_t offset, size_t length, httplib::DataSink& sink) {
            static const std::string chunk(65536, 'x');
            return sink.write(chunk.data(), std::min(length, chunk.size())) || offset == 0;
        });
    });
    server.start();

    using Kind = Failure::Kind;
    // The code depends on the kind: the status for Http, the libcurl error for Network, and the
    // limit in bytes for TooLarge. The file address appears both as a redirect target and as the
    // first address, since the two must be refused alike.
    const std::tuple<QUrl, Kind, int> rows[] = {
        {server.url("/404"), Kind::Http, 404},
        {server.url("/500"), Kind::Http, 500},
        {server.url("/304"), Kind::Http, 304},
        {server.url("/199"), Kind::Network, CURLE_UNSUPPORTED_PROTOCOL}, // no final answer after it
        {server.url("/loop"), Kind::Network, CURLE_TOO_MANY_REDIRECTS},
        {server.url("/to-file"), Kind::Network, CURLE_UNSUPPORTED_PROTOCOL},
        {server.url("/huge"), Kind::TooLarge, 16 * 1024 * 1024},
        {QUrl("file:///etc/passwd"), Kind::Network, CURLE_UNSUPPORTED_PROTOCOL},
        {QUrl("ftp://127.0.0.1/"), Kind::Network, CURLE_UNSUPPORTED_PROTOCOL},
        {QUrl("http://127.0.0.1:1/"), Kind::Network, CURLE_COULDNT_CONNECT},
    };
    for (const auto& [url, kind, code] : rows) {
        const Result<Fetched> fetched = fetch({}, url);
        // Has to stop the test here, because error() below is read only for a failed result.
        ASSERT_FALSE(fetched) << url.toString().toStdString();
        EXPECT_EQ(fetched.error().kind, kind) << url.toString().toStdString();
        EXPECT_EQ(fetched.error().code, code) << url.toString().toStdString();
    }
}

// A page on a public address may redirect anywhere public, never into this machine or its
// network; a page on a private address may (the user typed it).
TEST(Fetch, RedirectsFromAPublicPageNeverLeadToAPrivateAddress)
{
    const FetchSettings elsewhere{[](const QByteArray& a) { return a != "127.0.0.2"; }};
    HttpServer inside("127.0.0.1");
    HttpServer site("127.0.0.2");
    inside.http().Get("/secret", [](const httplib::Request&, httplib::Response& res) { res.set_content("s", "text/plain"); });
    inside.http().Get("/to-site", [&site](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(site.url("/page").toStdString());
    });
    site.http().Get("/go", [&inside](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(inside.url("/secret").toStdString());
    });
    site.http().Get("/page", [](const httplib::Request&, httplib::Response& res) { res.set_content("p", "text/plain"); });
    inside.start();
    site.start();

    const Result<Fetched> refused = fetch(elsewhere, QUrl(site.url("/go")));
    EXPECT_FALSE(refused);
    // Checked before the next fetch, which makes a request to inside itself. An empty list means
    // the redirect was refused before the request, not merely that its answer was dropped.
    EXPECT_TRUE(inside.hits().isEmpty()) << inside.hits().join(' ').toStdString();

    const Result<Fetched> outward = fetch(elsewhere, QUrl(inside.url("/to-site")));
    ASSERT_TRUE(outward) << "a private page may lead to a public one";
    EXPECT_EQ(outward->body, "p");
}

// A local proxy client (common on desktops) forwards whatever it is asked for, this machine
// included: behind it the rule is checked on each target before its request, not on the proxy.
TEST(Fetch, TheAddressRuleHoldsBehindAProxy)
{
    const FetchSettings elsewhere{[](const QByteArray& a) { return a != "127.0.0.2"; }};
    HttpServer inside("127.0.0.1"), site("127.0.0.2"), proxy("127.0.0.1");
    inside.http().Get("/secret", [](const httplib::Request&, httplib::Response& res) { res.set_content("s", "text/plain"); });
    site.http().Get("/go", [&inside](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(inside.url("/secret").toStdString());
    });
    site.http().Get("/page", [](const httplib::Request&, httplib::Response& res) { res.set_content("p", "text/plain"); });
    // Requests to a proxy name the whole address: forwarded as they come.
    proxy.http().Get(".*", [](const httplib::Request& req, httplib::Response& res) {
        const QUrl target(QString::fromStdString(req.target));
        httplib::Client client(target.host().toStdString(), target.port());
        // httplib's client does not follow redirects by default, so the site's redirect and its
        // Location header go back through the proxy, and fetch itself has to judge the new target.
        if (const auto answer = client.Get(target.path().toStdString())) {
            res.status = answer->status;
            res.headers = answer->headers;
            res.body = answer->body;
        }
    });
    inside.start();
    site.start();
    proxy.start();
    // libcurl takes its proxy from these variables, and no_proxy could exempt the test's hosts.
    // They belong to the whole process, so http_proxy is removed again at the end to let later
    // tests connect directly.
    qunsetenv("no_proxy");
    qputenv("http_proxy", proxy.url("/").toUtf8());

    EXPECT_FALSE(fetch(elsewhere, QUrl(site.url("/go")))) << "a public page's redirect inside";
    const Result<Fetched> page = fetch(elsewhere, QUrl(site.url("/page")));
    ASSERT_TRUE(page) << describe(page.error()).toStdString();
    EXPECT_EQ(page->body, "p");
    EXPECT_FALSE(page->privatePeer) << "the page is public, though the proxy is on this machine";
    FetchLimits publicOnly;
    // Extends the rule from redirects to the first address. It must hold for a literal address and
    // for the name localhost, although behind a proxy fetch connects only to the proxy.
    publicOnly.privatePeers = false;
    EXPECT_FALSE(fetch(elsewhere, QUrl(inside.url("/secret")), publicOnly));
    EXPECT_FALSE(fetch(elsewhere, QUrl(QStringLiteral("http://localhost:%1/secret").arg(inside.port())), publicOnly));
    EXPECT_TRUE(inside.hits().isEmpty()) << inside.hits().join(' ').toStdString();
    // The two are /go and /page. The redirect target and both addresses on inside were refused
    // without asking the proxy.
    EXPECT_EQ(proxy.hits().size(), 2) << proxy.hits().join(' ').toStdString();

    qunsetenv("http_proxy");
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
    // The server is silent for up to 20 * 500 ms = 10 s. The 2 s stall limit falls well within
    // that and the 60 s total well beyond it, so only the stall limit can cause the failure.
    limits.stallSeconds = 2;
    limits.totalSeconds = 60;
    EXPECT_FALSE(fetch({}, QUrl(server.url("/stall")), limits));
}

TEST(Origin, KeepsSchemeHostAndExplicitPort)
{
    EXPECT_EQ(origin(QUrl("https://a.test:8443/x/y?q=1#f")), QUrl("https://a.test:8443/"));
    EXPECT_EQ(origin(QUrl("http://user:pw@a.test/x")), QUrl("http://a.test/"));
    EXPECT_EQ(origin(QUrl("http://a.test/x"))->port(), -1);
    // An address without a host still gives a value, with "/" as its path; it is fetch that turns
    // it down.
    const auto hostless = origin(QUrl("mailto:someone"));
    ASSERT_TRUE(hostless);
    EXPECT_EQ(hostless->path(), "/");
    EXPECT_FALSE(fetch({}, *hostless));
}

} // namespace
