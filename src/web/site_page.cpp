#include "web/site_page.h"

namespace vintari {
namespace {

constexpr qsizetype scannedBytes = 400000;
constexpr qsizetype manifestBytes = 1024 * 1024;

} // namespace

SitePage readSitePage(const FetchSettings& settings, const QUrl& pageUrl, const FetchLimits& limits)
{
    SitePage site;
    site.finalUrl = pageUrl;
    FetchLimits pageLimits = limits;
    pageLimits.maxBytes = scannedBytes; // the head of a longer page still names its icons
    pageLimits.keepHead = true;
    const Result<Fetched> page = fetch(settings, pageUrl, pageLimits);
    if (!page) {
        site.unreachable = page.error();
        return site;
    }
    site.finalUrl = page->finalUrl;
    site.privatePeer = page->privatePeer;
    site.head = readPageHead(page->body, page->finalUrl, page->contentType);
    if (!site.head->manifest)
        return site;
    FetchLimits manifestLimits = limits;
    manifestLimits.maxBytes = manifestBytes;
    // A page elsewhere cannot send us to this machine or its network.
    manifestLimits.privatePeers = site.privatePeer;
    if (const Result<Fetched> manifest = fetch(settings, *site.head->manifest, manifestLimits))
        site.manifest = readWebManifest(manifest->body, manifest->finalUrl);
    return site;
}

} // namespace vintari
