#include "web/fetch.h"

#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <mutex>

namespace vintari {
namespace {

constexpr qsizetype maxBody = 16 * 1024 * 1024;
constexpr const char* userAgent =
    "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/130 Safari/537.36";

struct Transfer {
    QByteArray body;
    std::chrono::steady_clock::time_point lastData = std::chrono::steady_clock::now();
    std::chrono::seconds stall;
};

size_t collect(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (transfer->body.size() + qsizetype(n) > maxBody)
        return 0; // ends the transfer as a failure
    transfer->body.append(data, qsizetype(n));
    transfer->lastData = std::chrono::steady_clock::now();
    return n;
}

// curl's own low-speed check averages over several seconds; this one counts from the last byte.
int checkStall(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto* transfer = static_cast<const Transfer*>(user);
    return std::chrono::steady_clock::now() - transfer->lastData > transfer->stall ? 1 : 0;
}

bool isWebScheme(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

} // namespace

std::optional<Fetched> fetch(const QUrl& url, const FetchLimits& limits)
{
    if (!url.isValid() || !isWebScheme(url) || url.host().isEmpty())
        return std::nullopt;
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl)
        return std::nullopt;
    Transfer transfer;
    transfer.stall = std::chrono::seconds(limits.stallSeconds);
    const QByteArray address = url.toEncoded();
    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, address.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, checkStall);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(h, CURLOPT_TIMEOUT, long(limits.totalSeconds));
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, long(limits.totalSeconds));
    if (limits.browserAgent)
        curl_easy_setopt(h, CURLOPT_USERAGENT, userAgent);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
    if (curl_easy_perform(h) != CURLE_OK)
        return std::nullopt;

    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    if (limits.only200 ? status != 200 : (status < 200 || status > 299))
        return std::nullopt;
    char* effective = nullptr;
    curl_easy_getinfo(h, CURLINFO_EFFECTIVE_URL, &effective);
    const QUrl finalUrl = effective ? QUrl::fromEncoded(effective) : url;
    return Fetched{transfer.body, finalUrl.isValid() ? finalUrl : url};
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
