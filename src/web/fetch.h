#pragma once

#include "failure/failure.h"

#include <QByteArray>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>

namespace vintari {

struct Fetched {
    QByteArray body;
    QUrl finalUrl;            // after redirects
    bool privatePeer = false; // the answer came from a loopback or private address
    QByteArray contentType = {}; // the Content-Type header, as sent (may name a charset)
};

struct FetchLimits {
    int stallSeconds = 8;      // longest wait for more data
    int totalSeconds = 15;     // longest whole transfer
    bool browserAgent = true;  // send the fixed browser User-Agent
    bool only200 = false;      // accept status 200 alone instead of 200–299
    qsizetype maxBytes = 16 * 1024 * 1024;
    bool keepHead = false;     // a longer body is cut at maxBytes instead of failing
    bool privatePeers = true;  // may connect to loopback and private addresses
    std::optional<std::chrono::steady_clock::time_point> deadline; // ends the transfer
};

// Loopback, private, link-local, shared and unspecified addresses: places inside this
// machine or its network, which a page elsewhere must not make us reach.
// `address` is an IPv4 or IPv6 address in text form; anything else counts as private.
bool isPrivateAddress(const QByteArray& address);

// How this run fetches, the same for every request: which peer addresses count as this
// machine's or its network's (tests run every server on loopback and name which of those
// stand for a site elsewhere).
struct FetchSettings {
    bool (*isPrivate)(const QByteArray& address) = isPrivateAddress;
};

// One GET over http or https (also after redirects): the body and final address of a
// successful response, or why there is none (Network with curl's code, Http with the status,
// TooLarge). When the first server answered from a public address, no redirect may lead to a
// loopback or private one.
Result<Fetched> fetch(const FetchSettings& settings, const QUrl& url, const FetchLimits& limits = {});

// The root of the URL's site: scheme, host and explicit port, path "/".
std::optional<QUrl> origin(const QUrl& url);

} // namespace vintari
