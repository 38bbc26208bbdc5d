#pragma once

#include "web/page_head.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace vintari {

// The parts of a Web App Manifest that name a site and its icons.
struct WebManifest {
    QString name;
    QString shortName;
    QList<DeclaredIcon> icons; // kind Manifest, absolute, in the manifest's order
};

// Reads a manifest's JSON; icon addresses are resolved against the manifest's own address.
// Icons whose purpose is only "monochrome" are left out (they are silhouettes, like mask icons).
// Nothing for bytes that are not a JSON object.
std::optional<WebManifest> readWebManifest(const QByteArray& json, const QUrl& manifestUrl);

} // namespace vintari
