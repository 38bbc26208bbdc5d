#pragma once

#include "icons/image.h"
#include "library/web_link.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <variant>

namespace vintari {

// The outcome of building a link's launcher and recording it in the library.
struct InstallOutcome {
    std::optional<WebLink> link; // the record as stored, when the launcher was built
    QList<WebLink> links;        // the library after the save (or as read, on failure)
    QString error;               // empty on success: a refused record, a failed build or save
    QString keptAside;           // an undecodable library moved out of the way
    bool ok() const { return error.isEmpty(); }
};

// Picks the record to build from the library as it is once the launcher name is held: the
// record, or a reason to refuse (nothing is built then).
using RecordChoice = std::function<std::variant<WebLink, QString>(const QList<WebLink>& library)>;

// Builds the launcher named after `name` and stores its record, holding that launcher name
// for the whole build so that no two builds of one launcher overlap, and the library lock
// only for the final re-read and write. Blocking; run it off the user-interface thread.
InstallOutcome installAndRecord(const QString& name, const RecordChoice& choose, const Image& icon);

// The record in `library` replaced (same id) or appended.
void putRecord(QList<WebLink>& library, const WebLink& record);

} // namespace vintari
