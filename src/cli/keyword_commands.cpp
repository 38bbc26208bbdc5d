#include "cli/keyword_commands.h"

#include "cli/reports.h"
#include "keywords/keyword_list.h"
#include "launcher/launcher_keywords.h"
#include "launcher/launcher_naming.h"
#include "launcher/orphan_launchers.h"
#include "library/library_change.h"
#include "library/link_file.h"

namespace vintari {

int keywordsCommand(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const QString& name = args[2];
    const QString notFound = QStringLiteral("✗ 没有找到「") + name + QStringLiteral("」");
    std::optional<WebLink> updated;
    const LibraryChange change = changeLibrary([&](QList<WebLink>& links) {
        auto it = std::find_if(links.begin(), links.end(), [&](const WebLink& l) { return sameLauncher(l.name, name); });
        if (it == links.end())
            return notFound;
        const QStringList parsed = parseKeywords(args[3]);
        it->keywords = parsed.isEmpty() ? std::nullopt : std::optional<QStringList>(parsed);
        updated = *it;
        return QString();
    });
    reportKeptAside(change.keptAside, err);
    if (change.error == notFound) {
        out << notFound << '\n';
        return 1;
    }
    QString error = change.error;
    if (updated && error.isEmpty())
        error = syncAllKeywords({*updated}).join('\n');
    if (!updated || !error.isEmpty()) {
        out << QStringLiteral("✗ ") << name << QStringLiteral(": ") << error << '\n';
        err << QStringLiteral("vintari: ") << error << '\n';
        return 1;
    }
    out << QStringLiteral("✓ ") << updated->name << QStringLiteral(" 关键词：") << searchKeywords(*updated).join(' ')
        << '\n';
    return 0;
}

int syncKeywordsCommand(QTextStream& out, QTextStream& err)
{
    QStringList swept;
    // Orphans are judged against the library under its lock, so no save can slip in between.
    const LibraryChange read = changeLibrary([&](QList<WebLink>& links) {
        swept = sweepOrphanLaunchers(links);
        return QString();
    });
    reportKeptAside(read.keptAside, err);
    const QStringList failures = syncAllKeywords(read.links);
    for (const WebLink& link : read.links)
        out << link.name << QStringLiteral("：") << searchKeywords(link).join(' ') << '\n';
    for (const QString& path : swept)
        err << QStringLiteral("vintari: 没有网址引用的启动入口已移到回收站：") << path << '\n';
    for (const QString& failure : failures)
        err << QStringLiteral("vintari: ✗ ") << failure << '\n';
    if (!read.ok())
        err << QStringLiteral("vintari: ") << read.error << '\n';
    return failures.isEmpty() && read.ok() ? 0 : 1;
}

} // namespace vintari
