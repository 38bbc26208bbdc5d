#pragma once

#include <QByteArray>
#include <QUrl>

#include <optional>

namespace vintari {

struct Fetched {
    QByteArray body;
    QUrl finalUrl; // after redirects
};

struct FetchLimits {
    int stallSeconds = 8;      // longest wait for more data
    int totalSeconds = 15;     // longest whole transfer
    bool browserAgent = true;  // send the fixed browser User-Agent
    bool only200 = false;      // accept status 200 alone instead of 200–299
};

// One GET over http or https (also after redirects): the body and final address of a
// successful response, or nothing for every kind of failure. Bodies over 16 MiB fail.
std::optional<Fetched> fetch(const QUrl& url, const FetchLimits& limits = {});

// The root of the URL's site: scheme, host and explicit port, path "/".
std::optional<QUrl> origin(const QUrl& url);

} // namespace vintari
