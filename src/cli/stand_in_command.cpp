#include "cli/stand_in_command.h"

#include "cli/keyword_commands.h"
#include "cli/reports.h"
#include "icons/gui_context.h"
#include "launcher/stand_in_refresh.h"
#include "library/link_file.h"
#include "text/unicode_text.h"

#include <QCoreApplication>

namespace vintari {

int syncKeywordsAndIconsCommand(const Context& context, QTextStream& out, QTextStream& err)
{
    // Launchers built with letters because their site was out of reach get its icon once it answers.
    if (!standInIcons(context.paths).isEmpty()) {
        OffscreenApplicationScope::ensure(); // drawing the icon
        for (const IconRefresh& refresh : refreshStandInIcons(context, loadLinks(context.paths))) {
            if (refresh.replaced && refresh.outcome)
                out << QStringLiteral("✓ ") << printable(refresh.name) << QCoreApplication::translate("Command", "：换上了网站图标") << '\n';
            else if (!refresh.outcome)
                out << QStringLiteral("– ") << printable(refresh.name)
                    << QCoreApplication::translate("Command", "：还没能取到网站图标（%1），字母图标留着").arg(printable(describe(refresh.outcome.error())))
                    << '\n';
        }
    }
    return syncKeywordsCommand(context, out, err);
}

} // namespace vintari
