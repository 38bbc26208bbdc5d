/*
 * Does the work that goes with opening the window: legacy files are moved and folders ensured,
 * keyword failures become one message, and loading the pinyin data goes to the global thread pool.
 * The two functions that return text give nothing on success, otherwise a heading followed by one
 * line per failure.
 */
#include "ui/startup_jobs.h"

#include "keywords/pinyin.h"
#include "launcher/layout_migration.h"

#include <QCoreApplication>
#include <QStringList>
#include <QtConcurrent>

namespace vintari {

std::optional<QString> prepareLibraryPlace(const Context& context)
{
    const LayoutMigration migration = migrateLegacyLayout(context);
    // Runs even when some files could not be moved, so the caller can go on to read the library.
    context.paths.ensure();
    if (migration.ok())
        return std::nullopt;
    QStringList failures;
    for (const Failure& failure : migration.failures)
        failures << describe(failure);
    return QCoreApplication::translate("vintari::Store", "没能把旧位置的这些文件搬过来，它们留在原处：\n") + failures.join('\n');
}

std::optional<QString> keywordFailuresText(const QList<KeywordFailure>& failures)
{
    if (failures.isEmpty())
        return std::nullopt;
    QStringList lines;
    for (const KeywordFailure& failure : failures)
        lines << failure.name + QStringLiteral(": ") + describe(failure.failure);
    return QCoreApplication::translate("vintari::Store", "没能更新这些启动入口的搜索名：\n") + lines.join('\n');
}

void warmUpPinyinInBackground()
{
    // Nothing waits for it: the first lookup reads the data itself if this has not yet.
    QThreadPool::globalInstance()->start([] { warmUpPinyin(); });
}

} // namespace vintari
