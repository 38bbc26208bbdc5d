#include "launcher/link_install.h"

#include "launcher/build_error.h"
#include "launcher/launcher_build.h"
#include "launcher/launcher_naming.h"
#include "launcher/name_lock.h"
#include "library/library_change.h"
#include "library/link_file.h"

namespace vintari {

void putRecord(QList<WebLink>& library, const WebLink& record)
{
    auto same = std::find_if(library.begin(), library.end(), [&](const WebLink& l) { return l.id == record.id; });
    if (same != library.end())
        *same = record;
    else
        library << record;
}

InstallOutcome installAndRecord(const QString& name, const RecordChoice& choose, const Image& icon)
{
    InstallOutcome outcome;
    const LauncherNameLock held(safeAppName(name));
    if (!held.error().isEmpty()) {
        outcome.error = held.error();
        return outcome;
    }
    // Read under the name lock: an earlier build of this name has finished and saved by now.
    // The saving below reuses this reading unless the file changed meanwhile.
    const std::optional<LibrarySnapshot> snapshot = readLibrarySnapshot();
    if (snapshot)
        outcome.links = snapshot->links;
    const std::variant<WebLink, QString> chosen = choose(outcome.links);
    if (const QString* refused = std::get_if<QString>(&chosen)) {
        outcome.error = *refused;
        return outcome;
    }
    WebLink built;
    try {
        built = installLink(std::get<WebLink>(chosen), icon);
    } catch (const std::exception& e) {
        outcome.error = QString::fromUtf8(e.what());
        return outcome;
    }
    outcome.link = built;
    const LibraryChange saved = changeLibrary(
        [&](QList<WebLink>& library) {
            putRecord(library, built);
            return QString();
        },
        snapshot ? &*snapshot : nullptr);
    outcome.links = saved.links;
    outcome.error = saved.error;
    outcome.keptAside = saved.keptAside;
    return outcome;
}

} // namespace vintari
