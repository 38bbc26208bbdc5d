#pragma once

#include "web/fetch.h"
#include "web/page_head.h"
#include "web/web_manifest.h"

#include <optional>

namespace vintari {

// What a site's page says of itself: its head and, when it links one, its manifest.
struct SitePage {
    std::optional<PageHead> head;         // nothing when the page did not answer
    std::optional<WebManifest> manifest;
    QUrl finalUrl;                        // where the page came from after redirects
    bool privatePeer = true;              // without an answer, only the typed address is left
    std::optional<Failure> unreachable;   // why the page did not answer
};

// Fetches the page (its head, at most 400,000 bytes) and its manifest (at most 1 MB, under the
// same limits; one on a loopback or private address only for a page on one). Blocking.
SitePage readSitePage(const FetchSettings& settings, const QUrl& pageUrl, const FetchLimits& limits);

} // namespace vintari
