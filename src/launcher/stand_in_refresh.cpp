#include "launcher/stand_in_refresh.h"

#include "icons/icon_render.h"
#include "launcher/link_install.h"
#include "web/favicon.h"

#include <cerrno>

namespace vintari {

QList<IconRefresh> refreshStandInIcons(const Context& context, const QList<WebLink>& links)
{
    // Read once, so an id listed while the loop runs waits for the next call.
    const QStringList listed = standInIcons(context.paths);
    QList<IconRefresh> done;
    for (const WebLink& link : links) {
        if (!listed.contains(link.id))
            continue;
        const SiteFacts site = fetchSiteFacts(context.fetch, link.url);
        if (!site.icon) {
            // Still out of reach, or answering without an icon (then there is none to wait for).
            if (site.unreachable)
                done << IconRefresh{link.name, failed(*site.unreachable)};
            else
                done << IconRefresh{link.name, markStandInIcon(context.paths, link.id, false)};
            continue;
        }
        const Image icon = renderIcon(site.icon, link.name);
        // The callback looks the link up by id in the library it is handed; a link deleted during
        // the fetch gives a Gone failure.
        const Result<Installed> rebuilt = installAndRecord(context, link.name,
            [&](const QList<WebLink>& library) -> Result<WebLink> {
                for (const WebLink& now : library)
                    if (now.id == link.id)
                        return now; // as it is now: the user may have changed it meanwhile
                return failed(Failure{Failure::Kind::Gone, 0, link.name});
            },
            icon, InstallNotes{std::nullopt, false});
        if (!rebuilt) {
            done << IconRefresh{link.name, failed(rebuilt.error())};
            continue;
        }
        done << IconRefresh{link.name, rebuilt->standInNoted, true};
    }
    return done;
}

} // namespace vintari
