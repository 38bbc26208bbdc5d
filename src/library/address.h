#pragma once

#include "failure/failure.h"

#include <QString>

#include <optional>

namespace vintari {

// What a launcher opens, made from what the user typed: trimmed, "https://" put in front of an
// address without a scheme, and the characters browsers accept but URLs may not hold
// (spaces, "|", quotes…) percent-encoded. Web addresses need a host; other schemes such as
// mailto: and tel: are kept as typed and opened by the system's handler. Local files,
// scripts and inline data are refused, with the reason.
struct Address {
    QString text;    // the address to store and open, when usable
    std::optional<Failure> refusal; // why it cannot be used (a Refused failure)
    bool web = false; // http or https, so a site icon can be looked for

    bool usable() const { return !refusal; }
};

Address normalizedAddress(const QString& typed);

} // namespace vintari
