#include "web/favicon.h"

#include "icons/icon_adjust.h"
#include "web/data_url.h"
#include "web/icon_ranking.h"
#include "web/site_name.h"
#include "web/site_page.h"

namespace vintari {
namespace {

std::optional<QUrl> rootFavicon(const QUrl& url)
{
    std::optional<QUrl> root = origin(url);
    if (root)
        root->setPath(QStringLiteral("/favicon.ico"));
    return root;
}

// Best first: what the page and its manifest declare, then favicon.ico of the final and of the
// typed site (without an answer, only the typed site's, the address the user gave).
QList<IconCandidate> candidatesOf(const SitePage& site, const QUrl& pageUrl)
{
    QList<DeclaredIcon> declared;
    if (site.manifest)
        declared += site.manifest->icons;
    if (site.head)
        declared += site.head->icons;
    QList<QUrl> roots;
    for (const QUrl& url : {site.finalUrl, pageUrl})
        if (const std::optional<QUrl> favicon = rootFavicon(url))
            roots << *favicon;
    return rankIcons(declared, roots);
}

Result<QByteArray> iconBytes(const FetchSettings& settings, const QUrl& url, const FetchLimits& limits)
{
    if (url.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0) {
        if (std::optional<QByteArray> bytes = imageDataUrlBytes(url.toString()))
            return *bytes;
        return failed(Failure{Failure::Kind::NotAnImage, 0, url.toDisplayString().left(64)});
    }
    Result<Fetched> fetched = fetch(settings, url, limits);
    if (!fetched)
        return failed(fetched.error());
    return std::move(fetched->body);
}

// The candidate as it is drawn: a maskable icon by its safe zone, a mask icon in its colour.
Image asDrawn(Image image, const IconCandidate& candidate)
{
    if (candidate.tint)
        return tinted(image, *candidate.tint);
    if (candidate.maskable)
        return safeZone(image);
    return image;
}

} // namespace

std::optional<Image> fetchFavicon(const FetchSettings& settings, const QString& page, std::chrono::milliseconds budget,
                                  const std::function<void(const Failure&)>& refused)
{
    return fetchSiteFacts(settings, page, budget, refused).icon;
}

namespace {

std::optional<Image> bestIcon(const FetchSettings& settings, const SitePage& site, const QUrl& pageUrl, FetchLimits limits,
                              const std::function<void(const Failure&)>& refused)
{
    // A page elsewhere cannot send us to this machine or its network, by a redirect neither.
    limits.privatePeers = site.privatePeer;

    std::optional<Image> best;
    int bestSize = 0; // as fetched: a safe zone is cut from a large icon, and is no smaller for it
    for (const IconCandidate& candidate : candidatesOf(site, pageUrl)) {
        // A silhouette only stands in when the site has no picture at all.
        if (candidate.tint && best)
            break;
        const Result<QByteArray> bytes = iconBytes(settings, candidate.url, limits);
        if (!bytes)
            continue;
        // The budget covers decoding too: what arrived after it is not decoded.
        if (std::chrono::steady_clock::now() > *limits.deadline)
            break;
        Result<Image> image = decodeImage(*bytes);
        if (!image) {
            if (refused)
                refused(Failure{image.error().kind, image.error().code, candidate.url.toDisplayString().left(200),
                                image.error().quote});
            continue;
        }
        if (image->size.width() <= 0)
            continue;
        if (const int size = pixelSize(*image); size > bestSize) {
            best = asDrawn(std::move(*image), candidate);
            bestSize = size;
        }
        if (bestSize >= largeIcon)
            break;
    }
    return best;
}

} // namespace

SiteFacts fetchSiteFacts(const FetchSettings& settings, const QString& page, std::chrono::milliseconds budget,
                         const std::function<void(const Failure&)>& refused)
{
    const QUrl pageUrl(page, QUrl::StrictMode);
    if (page.isEmpty() || !pageUrl.isValid())
        return {};
    FetchLimits limits;
    limits.deadline = std::chrono::steady_clock::now() + budget;
    const SitePage site = readSitePage(settings, pageUrl, limits);
    return {bestIcon(settings, site, pageUrl, limits, refused), siteName(site), site.unreachable};
}

} // namespace vintari
