#pragma once

#include "context/context.h"

#include "icons/image.h"
#include "failure/failure.h"
#include "library/library_change.h"
#include "library/web_link.h"
#include "launcher/browsers.h"

#include <QList>
#include <QString>

#include <functional>

namespace vintari {

// A link's launcher built and its record stored.
struct Installed {
    WebLink link;              // the record as stored
    QList<WebLink> links;      // the library after the save
    LibraryRecovery recovery;  // a damaged library met on the way
    Result<> standInNoted;     // whether its icon's stand-in mark could be written
};

// What a build records beside its link, decided by the caller once.
struct InstallNotes {
    std::optional<Browser> browser; // the browser of the link's own window, found already
    std::optional<bool> standIn;    // its icon only stands in for the site's (nothing: as it was)
};

// Picks the record to build from the library as it is once the launcher name is held: the
// record, or a reason to refuse (nothing is built then).
using RecordChoice = std::function<Result<WebLink>(const QList<WebLink>& library)>;

// Builds the launcher named after `name` and stores its record, holding that launcher name
// for the whole build so that no two builds of one launcher overlap, and the library lock
// only for the final re-read and write: the refusal, the failed build or the failed save.
// Blocking; run it off the user-interface thread.
// The stand-in mark is written under the same library lock as the record.
Result<Installed> installAndRecord(const Context& context, const QString& name, const RecordChoice& choose, const Image& icon,
                                   const InstallNotes& notes = {});

// The record in `library` replaced (same id) or appended.
void putRecord(QList<WebLink>& library, const WebLink& record);

} // namespace vintari
