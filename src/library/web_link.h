#pragma once

#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>

namespace vintari {

// A link that opens in a window of its own instead of a tab of the default browser: the
// browser (its desktop file id, as `--browsers` lists it) and whether it runs with a profile
// of the link's own (no logins shared) or the user's.
struct WindowMode {
    QString browser;
    bool isolated = false;

    bool operator==(const WindowMode&) const = default;
};

// One web site the user opens like an application. Identity for lists is `id` alone;
// equality covers every field, absent and present optionals included.
struct WebLink {
    QString id;
    QString name;
    QString url;
    std::optional<QString> appName;
    std::optional<QStringList> keywords;
    std::optional<WindowMode> window = std::nullopt; // nothing: a tab of the default browser

    bool operator==(const WebLink&) const = default;
};

std::size_t hashOf(const WebLink& link);

} // namespace vintari

template <>
struct std::hash<vintari::WebLink> {
    std::size_t operator()(const vintari::WebLink& link) const { return vintari::hashOf(link); }
};
