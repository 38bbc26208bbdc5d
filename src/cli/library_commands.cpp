#include "cli/library_commands.h"

#include "cli/reports.h"
#include "launcher/launcher_naming.h"
#include "text/unicode_text.h"
#include "launcher/link_removal.h"
#include "library/link_file.h"

#include <QCoreApplication>

namespace vintari {

int listCommand(const Context& context, bool json, QTextStream& out, QTextStream& err)
{
    const Result<LibraryChange> read = readLibraryRecovering(context.paths);
    if (!read)
        return reportFailure(describe(read.error()), out, err);
    reportRecovery(read->recovery, err);
    if (json) {
        out << QString::fromUtf8(encodeLinks(read->links));
        return 0;
    }
    for (const WebLink& link : read->links)
        out << printable(link.name) << '\t' << printable(link.url) << '\t'
            << printable(link.keywords.value_or(QStringList()).join(' ')) << '\n';
    return 0;
}

int removeCommand(const Context& context, const QStringList& names, QTextStream& out, QTextStream& err)
{
    // Each name on its own: one that is not there or cannot go leaves the others to go, and the
    // status says that something failed.
    int status = 0;
    for (const QString& name : names) {
        const QList<WebLink> links = loadLinks(context.paths);
        // Names are stored cleaned (--import and the editor clean them), so the typed one is too.
        const QString cleaned = cleanName(name);
        const auto found =
            std::find_if(links.begin(), links.end(), [&](const WebLink& link) { return sameLauncher(link.name, cleaned); });
        if (found == links.end()) {
            status = reportFailure(QCoreApplication::translate("Command", "没有找到「%1」").arg(name), out, err);
            continue;
        }
        const Result<LinkRemoval> removed = removeLink(context, *found);
        if (!removed) {
            status = reportFailure(found->name + QStringLiteral(": ") + describe(removed.error()), out, err);
            continue;
        }
        out << QStringLiteral("✓ ") << QCoreApplication::translate("Command", "已删除「%1」，启动入口在回收站").arg(printable(found->name))
            << '\n';
        out.flush();
        reportNotTrashed(*removed, err);
    }
    return status;
}

} // namespace vintari
