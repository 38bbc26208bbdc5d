#pragma once

#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>

namespace vintari {

// One web site the user opens like an application. Identity for lists is `id` alone;
// equality covers every field, absent and present optionals included.
struct WebLink {
    QString id;
    QString name;
    QString url;
    std::optional<QString> appName;
    std::optional<QStringList> keywords;

    bool operator==(const WebLink&) const = default;
};

std::size_t hashOf(const WebLink& link);

} // namespace vintari

template <>
struct std::hash<vintari::WebLink> {
    std::size_t operator()(const vintari::WebLink& link) const { return vintari::hashOf(link); }
};
