/*
 * Changes keywords in the library first and brings the launchers into line afterwards. Both
 * commands go through changeLibrary, stop with a failure line if it fails, and report any recovery
 * before going on. What the callback learns under the lock is carried out in a local variable,
 * then syncAllKeywords works from the links as the library now holds them.
 */
#include "cli/keyword_commands.h"

#include "cli/reports.h"
#include "keywords/keyword_list.h"
#include "text/unicode_text.h"
#include "launcher/launcher_keywords.h"
#include "launcher/launcher_naming.h"
#include "launcher/orphan_launchers.h"
#include "library/library_change.h"
#include "library/link_file.h"

#include <QCoreApplication>

namespace vintari {

// Reads args[2] and args[3] unchecked, so the caller must have counted the operands.
int keywordsCommand(const Context& context, const QStringList& args, QTextStream& out, QTextStream& err)
{
    const QString& name = args[2];
    // Stays empty when no link matches. The callback returns success in that case too, so this is
    // what tells a missing name from a failed library change.
    std::optional<WebLink> updated;
    const Result<LibraryChange> change = changeLibrary(context.paths, [&](QList<WebLink>& links) -> Result<> {
        auto it = std::find_if(links.begin(), links.end(), [&](const WebLink& l) { return sameLauncher(l.name, name); });
        if (it == links.end())
            return {};
        const QStringList parsed = parseKeywords(args[3]);
        // Text that parses to no keywords clears the field instead of storing an empty list.
        it->keywords = parsed.isEmpty() ? std::nullopt : std::optional<QStringList>(parsed);
        updated = *it;
        return {};
    });
    if (!change)
        return reportFailure(name + QStringLiteral(": ") + describe(change.error()), out, err);
    reportRecovery(change->recovery, err);
    if (!updated)
        return reportFailure(QCoreApplication::translate("Command", "没有找到「%1」").arg(name), out, err);
    // The library already holds the new keywords here, so a failure gives status 1 without taking
    // them back.
    if (const QList<KeywordFailure> failures = syncAllKeywords(context, {*updated}).failures; !failures.isEmpty())
        return reportFailure(name + QStringLiteral(": ") + describe(failures.first().failure), out, err);
    out << QStringLiteral("✓ ") << printable(updated->name) << ' '
        << QCoreApplication::translate("Command", "关键词：%1").arg(printable(searchKeywords(*updated).join(' '))) << '\n';
    return 0;
}

int syncKeywordsCommand(const Context& context, QTextStream& out, QTextStream& err)
{
    Sweep swept;
    // Leftovers are judged against the library under its lock, so no save can slip in between.
    const Result<LibraryChange> read = changeLibrary(context.paths, [&](QList<WebLink>& links) {
        swept = sweepLeftovers(context, links);
        return Result<>();
    });
    if (!read)
        return reportFailure(describe(read.error()), out, err);
    reportRecovery(read->recovery, err);
    const QList<WebLink>& links = read->links;
    const KeywordPass pass = syncAllKeywords(context, links, KeywordScope::WholeLibrary);
    const QString colon = QCoreApplication::translate("Command", "：");
    for (qsizetype i = 0; i < links.size(); ++i) {
        // The pass's keyword lists are read by the link's position: entry i belongs to links[i],
        // so neither list may be reordered or filtered before this loop.
        const QStringList& keywords = pass.keywords[i];
        out << printable(links[i].name);
        if (!keywords.isEmpty())
            out << colon << printable(keywords.join(' '));
        out << '\n';
    }
    for (const QString& path : swept.taken)
        err << QStringLiteral("vintari: ") << QCoreApplication::translate("Command", "没有网址引用的残留已清除（启动入口在回收站）：%1").arg(printable(path)) << '\n';
    for (const Failure& failure : swept.failures)
        err << QStringLiteral("vintari: ") << printable(describe(failure)) << '\n';
    for (const KeywordFailure& failure : pass.failures)
        err << QStringLiteral("vintari: ✗ ") << printable(failure.name + QStringLiteral(": ") + describe(failure.failure)) << '\n';
    // Sweep failures are only warnings; the status depends on the keyword pass alone.
    return pass.failures.isEmpty() ? 0 : 1;
}

} // namespace vintari
