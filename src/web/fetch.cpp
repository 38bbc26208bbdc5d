#include "web/fetch.h"

#include "web/curl_library.h"
#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <algorithm>
#include <climits>
#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>

namespace vintari {
namespace {

constexpr const char* userAgent =
    "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/130 Safari/537.36";

using Clock = std::chrono::steady_clock;

struct Transfer {
    const FetchSettings& settings;
    const FetchLimits& limits;
    QByteArray body;
    Clock::time_point lastData = Clock::now();
    bool cut = false;      // stopped at the cap on purpose
    bool overCap = false;  // stopped at the cap as a failure
    // Whether the first connection went to a private address; nothing before it is made.
    std::optional<bool> firstPeerPrivate;
    // Requests go through a proxy: the peer is the proxy, so the rule is checked on each
    // target's name before its request instead (`checkTarget`).
    bool viaProxy = false;
    bool targetPrivate = false; // behind a proxy: the last target's name led inside
};

size_t collect(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    const size_t n = size * count;
    const qsizetype room = transfer->limits.maxBytes - transfer->body.size();
    if (qsizetype(n) > room) {
        if (transfer->limits.keepHead) {
            transfer->body.append(data, room);
            transfer->cut = true;
        } else {
            transfer->overCap = true;
        }
        return 0; // ends the transfer
    }
    transfer->body.append(data, qsizetype(n));
    transfer->lastData = Clock::now();
    return n;
}

// curl's own low-speed check averages over several seconds; this one counts from the last byte.
int checkProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto* transfer = static_cast<const Transfer*>(user);
    const auto now = Clock::now();
    if (transfer->limits.deadline && now > *transfer->limits.deadline)
        return 1;
    return now - transfer->lastData > std::chrono::seconds(transfer->limits.stallSeconds) ? 1 : 0;
}

QByteArray addressText(const sockaddr* address)
{
    char text[INET6_ADDRSTRLEN] = {};
    const void* raw = address->sa_family == AF_INET6
                          ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr)
                          : static_cast<const void*>(&reinterpret_cast<const sockaddr_in*>(address)->sin_addr);
    if ((address->sa_family != AF_INET && address->sa_family != AF_INET6)
        || !inet_ntop(address->sa_family, raw, text, sizeof text))
        return {};
    return QByteArray(text);
}

// Refuses the connection before it is made, for every address a redirect or a name may lead to:
// any private one when the caller allows none, and a private one after a public first hop (a
// public page must not send us into this machine or its network).
curl_socket_t openPublicSocket(void* user, curlsocktype purpose, curl_sockaddr* address)
{
    auto* transfer = static_cast<Transfer*>(user);
    if (purpose == CURLSOCKTYPE_IPCXN && !transfer->viaProxy) {
        const bool isPrivate = transfer->settings.isPrivate(addressText(&address->addr));
        if (isPrivate && (!transfer->limits.privatePeers || transfer->firstPeerPrivate == false))
            return CURL_SOCKET_BAD;
        if (!transfer->firstPeerPrivate)
            transfer->firstPeerPrivate = isPrivate;
    }
    return socket(address->family, address->socktype, address->protocol);
}

// Whether libcurl sends a request for `url` through a proxy named in the environment (it reads
// http_proxy but not HTTP_PROXY, whose name a web server's CGI environment can set).
bool proxyFromEnvironment(const QUrl& url)
{
    const QByteArray scheme = url.scheme().toLower().toLatin1();
    QList<QByteArray> names{scheme + "_proxy", "all_proxy", "ALL_PROXY"};
    if (scheme != "http")
        names << scheme.toUpper() + "_PROXY";
    return std::any_of(names.begin(), names.end(), [](const QByteArray& name) { return !qgetenv(name).trimmed().isEmpty(); });
}

// Whether the target's name leads into this machine or its network, as this machine resolves
// it (a literal address is its own answer); false when it does not resolve here, where only the
// proxy can tell.
bool targetIsPrivate(const QUrl& url, const FetchSettings& settings)
{
    const QString host = url.host().toLower();
    if (host == QLatin1String("localhost") || host.endsWith(QLatin1String(".localhost")))
        return true;
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.toUtf8().constData(), nullptr, &hints, &found) != 0)
        return false;
    bool isPrivate = false;
    for (const addrinfo* a = found; a && !isPrivate; a = a->ai_next)
        isPrivate = settings.isPrivate(addressText(a->ai_addr));
    freeaddrinfo(found);
    return isPrivate;
}

// Behind a proxy, the address rule for one request, before it is sent: the same rule the
// socket check applies to a direct connection.
bool targetAllowed(const QUrl& url, Transfer& transfer)
{
    const bool isPrivate = transfer.targetPrivate = targetIsPrivate(url, transfer.settings);
    if (isPrivate && (!transfer.limits.privatePeers || transfer.firstPeerPrivate == false))
        return false;
    if (!transfer.firstPeerPrivate)
        transfer.firstPeerPrivate = isPrivate;
    return true;
}

// Every option is checked: a libcurl too old for one would otherwise fetch without that limit.
struct Options {
    const CurlLibrary& api;
    CURL* handle;
    CURLcode first = CURLE_OK;
    template <typename V>
    Options& set(CURLoption option, V value)
    {
        if (const CURLcode r = api.easySetopt(handle, option, value); r != CURLE_OK && first == CURLE_OK)
            first = r;
        return *this;
    }
};

bool isWebScheme(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// The request's address, limits and callbacks; the first option libcurl refused, if any.
CURLcode setOptions(const CurlLibrary& api, CURL* h, const QByteArray& address, Transfer& transfer, long totalMs)
{
    Options options{api, h};
    options.set(CURLOPT_URL, address.constData())
        .set(CURLOPT_PROTOCOLS_STR, "http,https")
        .set(CURLOPT_FOLLOWLOCATION, 0L)
        .set(CURLOPT_NOSIGNAL, 1L)
        .set(CURLOPT_NOPROGRESS, 0L)
        .set(CURLOPT_XFERINFOFUNCTION, checkProgress)
        .set(CURLOPT_XFERINFODATA, &transfer)
        .set(CURLOPT_TIMEOUT_MS, totalMs)
        .set(CURLOPT_CONNECTTIMEOUT_MS, totalMs)
        .set(CURLOPT_OPENSOCKETFUNCTION, openPublicSocket)
        .set(CURLOPT_OPENSOCKETDATA, &transfer)
        .set(CURLOPT_WRITEFUNCTION, collect)
        .set(CURLOPT_WRITEDATA, &transfer);
    if (transfer.limits.browserAgent)
        options.set(CURLOPT_USERAGENT, userAgent);
    return options.first;
}

constexpr int maxRedirects = 10;

bool isRedirect(long status) { return status == 301 || status == 302 || status == 303 || status == 307 || status == 308; }

// What the last request answered, as the fetch gives it.
Fetched answerOf(const CurlLibrary& api, CURL* h, const FetchSettings& settings, const Transfer& transfer, const QUrl& current)
{
    char* effective = nullptr;
    api.easyGetinfo(h, CURLINFO_EFFECTIVE_URL, &effective);
    const QUrl finalUrl = effective ? QUrl::fromEncoded(effective) : current;
    // Behind a proxy the peer is the proxy; what counts is where the answer came from.
    bool privatePeer = transfer.targetPrivate;
    if (!transfer.viaProxy) {
        char* peer = nullptr;
        api.easyGetinfo(h, CURLINFO_PRIMARY_IP, &peer);
        privatePeer = peer && settings.isPrivate(QByteArray(peer));
    }
    char* type = nullptr;
    api.easyGetinfo(h, CURLINFO_CONTENT_TYPE, &type);
    return Fetched{transfer.body, finalUrl.isValid() ? finalUrl : current, privatePeer, QByteArray(type)};
}

} // namespace

// Redirects are followed here, not by libcurl, so that every address is checked before its
// request: by the socket check when connecting directly, by name when a proxy connects.
Result<Fetched> fetch(const FetchSettings& settings, const QUrl& url, const FetchLimits& limits)
{
    const QString where = url.toDisplayString();
    const auto network = [&](CURLcode code) { return failed({Failure::Kind::Network, int(code), where, {}}); };
    if (!url.isValid() || !isWebScheme(url) || url.host().isEmpty())
        return network(CURLE_UNSUPPORTED_PROTOCOL);
    const Result<const CurlLibrary*> loaded = curlLibrary();
    if (!loaded)
        return failed(loaded.error());
    const CurlLibrary* api = *loaded;

    std::unique_ptr<CURL, void (*)(CURL*)> curl(api->easyInit(), api->easyCleanup);
    if (!curl)
        return network(CURLE_FAILED_INIT);
    Transfer transfer{settings, limits, {}, Clock::now(), false, false, std::nullopt};
    Clock::time_point deadline = Clock::now() + std::chrono::seconds(limits.totalSeconds);
    if (limits.deadline)
        deadline = std::min(deadline, *limits.deadline);
    CURL* h = curl.get();
    QUrl current = url;
    long status = 0;
    for (int hop = 0;; ++hop) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return network(CURLE_OPERATION_TIMEDOUT);
        transfer.viaProxy = proxyFromEnvironment(current);
        if (transfer.viaProxy && !targetAllowed(current, transfer))
            return network(CURLE_COULDNT_CONNECT);
        transfer.body.clear();
        transfer.cut = transfer.overCap = false;
        transfer.lastData = Clock::now();
        const QByteArray address = current.toEncoded();
        if (const CURLcode set = setOptions(*api, h, address, transfer, long(left.count())); set != CURLE_OK)
            return network(set);
        const CURLcode result = api->easyPerform(h);
        if (result == CURLE_WRITE_ERROR && transfer.overCap)
            return failed({Failure::Kind::TooLarge, int(std::min<qsizetype>(limits.maxBytes, INT_MAX)), where, {}});
        if (result != CURLE_OK && !(result == CURLE_WRITE_ERROR && transfer.cut))
            return network(result);
        api->easyGetinfo(h, CURLINFO_RESPONSE_CODE, &status);
        char* next = nullptr;
        if (!isRedirect(status) || api->easyGetinfo(h, CURLINFO_REDIRECT_URL, &next) != CURLE_OK || !next)
            break;
        if (hop == maxRedirects)
            return network(CURLE_TOO_MANY_REDIRECTS);
        current = QUrl::fromEncoded(next);
        if (!current.isValid() || !isWebScheme(current) || current.host().isEmpty())
            return network(CURLE_UNSUPPORTED_PROTOCOL);
    }

    if (limits.only200 ? status != 200 : (status < 200 || status > 299))
        return failed({Failure::Kind::Http, int(status), where});
    return answerOf(*api, h, settings, transfer, current);
}

bool isPrivateAddress(const QByteArray& address)
{
    unsigned char b[16] = {};
    if (inet_pton(AF_INET, address.constData(), b) == 1) {
        // 0/8, 10/8, 100.64/10, 127/8, 169.254/16, 172.16/12, 192.168/16, 224/3
        return b[0] == 0 || b[0] == 10 || (b[0] == 100 && (b[1] & 0xC0) == 64) || b[0] == 127
               || (b[0] == 169 && b[1] == 254) || (b[0] == 172 && (b[1] & 0xF0) == 16)
               || (b[0] == 192 && b[1] == 168) || b[0] >= 224;
    }
    if (inet_pton(AF_INET6, address.constData(), b) != 1)
        return true;
    static const unsigned char mapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
    if (std::memcmp(b, mapped, 12) == 0)
        return isPrivateAddress(QByteArray::number(b[12]) + '.' + QByteArray::number(b[13]) + '.'
                                + QByteArray::number(b[14]) + '.' + QByteArray::number(b[15]));
    const bool zeroHead = std::all_of(b, b + 15, [](unsigned char c) { return c == 0; });
    return (zeroHead && b[15] <= 1)                       // unspecified, loopback
           || (b[0] & 0xFE) == 0xFC                       // unique local
           || (b[0] == 0xFE && (b[1] & 0xC0) == 0x80)     // link-local
           || b[0] == 0xFF;                               // multicast
}


std::optional<QUrl> origin(const QUrl& url)
{
    if (!url.isValid() || url.scheme().isEmpty())
        return std::nullopt;
    QUrl root;
    root.setScheme(url.scheme());
    if (!url.host().isEmpty()) {
        root.setHost(url.host());
        if (url.port() != -1)
            root.setPort(url.port());
    }
    root.setPath(QStringLiteral("/"));
    return root.isValid() ? std::optional(root) : std::nullopt;
}

} // namespace vintari
