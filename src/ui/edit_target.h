#pragma once

#include "library/web_link.h"

#include <optional>

namespace vintari {

// Which editor sheet is open: one for an existing link, or one for a new link.
struct EditTarget {
    std::optional<WebLink> link; // none: a new link

    static EditTarget edit(const WebLink& link) { return {link}; }
    static EditTarget newLink() { return {std::nullopt}; }
    QString id() const { return link ? link->id : QStringLiteral("new"); }
    bool operator==(const EditTarget&) const = default;
};

} // namespace vintari
