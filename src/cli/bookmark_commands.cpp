/*
 * Carries out the commands that import bookmarks, undo the last import, export the library, and
 * list browsers with their profiles. An import plans everything first, runs the plans, puts the
 * added links in file order and then records their ids in a JSON file under supportDir. Undo reads
 * that record, removes the links it names and deletes it. During an import, OrderedReport takes
 * outcomes by plan index in whatever order they arrive and prints them in plan order.
 */
#include "cli/bookmark_commands.h"

#include "bookmarks/bookmark_file.h"
#include "bookmarks/bookmark_import.h"
#include "bookmarks/browser_profiles.h"
#include "cli/reports.h"
#include "keywords/keyword_list.h"
#include "text/unicode_text.h"
#include "launcher/browsers.h"
#include "library/link_file.h"


#include "launcher/link_removal.h"
#include "library/file_replace.h"
#include "library/regular_file.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <cerrno>
#include <mutex>
#include <unistd.h>

#include <QCoreApplication>

namespace vintari {
namespace {

// The ids of the links the last --import-bookmarks added.
QString lastImportFile(const Paths& paths) { return paths.supportDir + QStringLiteral("/last-import.json"); }

constexpr int parallelImports = 4;

// Lines in the file's order although imports finish in any order; on a terminal, a progress
// line below them that redirected output never sees.
class OrderedReport {
public:
    // The plans and both streams are held by reference and must outlive the report.
    OrderedReport(const QList<BookmarkPlan>& plans, QTextStream& out, QTextStream& err)
        : plans_(plans), out_(out), err_(err), outcomes_(plans.size()), tty_(isatty(STDOUT_FILENO))
    {
        // Skipped plans get their outcome before anything runs. An empty slot would stop flush
        // there and hold back every line after it.
        for (int i = 0; i < plans.size(); ++i)
            if (plans[i].skip)
                outcomes_[i] = BookmarkOutcome{BookmarkOutcome::Kind::Skipped, {}, {}, plans[i].skip};
    }

    // The lock covers both storing and printing, so two imports that finish together cannot mix
    // their lines or advance next_ at once.
    void finished(int index, const BookmarkOutcome& outcome)
    {
        const std::lock_guard lock(mutex_);
        outcomes_[index] = outcome;
        ++done_;
        flush(plans_[index].name);
    }

    // Prints the skipped plans at the head of the list and the first progress line before any
    // import has finished.
    void start() { const std::lock_guard lock(mutex_); flush({}); }

    // Walks the slots in plan order, not in the order of finishing, which is what keepFileOrder is
    // given. It takes no lock, so it is for use after importBookmarks has returned, as is count.
    QStringList addedIds() const
    {
        QStringList ids;
        for (const auto& o : outcomes_)
            if (o && o->kind == BookmarkOutcome::Kind::Added)
                ids << o->id;
        return ids;
    }

    int count(BookmarkOutcome::Kind kind) const
    {
        return int(std::count_if(outcomes_.begin(), outcomes_.end(),
                                 [kind](const auto& o) { return o && o->kind == kind; }));
    }

private:
    // The caller must hold mutex_. Prints from next_ up to the first empty slot: with outcomes for
    // 0 and 2 it prints 0 and stops, and once 1 arrives it prints 1 and 2 together.
    void flush(const QString& current)
    {
        // Returns to the start of the line and erases it, so the old progress line does not stay
        // among the results.
        if (tty_)
            out_ << "\r\x1b[2K";
        while (next_ < outcomes_.size() && outcomes_[next_]) {
            const BookmarkOutcome& o = *outcomes_[next_];
            const QString name = printable(plans_[next_].name);
            const QString text = printable(o.reason ? describe(*o.reason) : o.launcher);
            switch (o.kind) {
            case BookmarkOutcome::Kind::Added: out_ << QStringLiteral("✓ ") << name << QStringLiteral(" → ") << text; break;
            case BookmarkOutcome::Kind::Skipped: out_ << QStringLiteral("- ") << name << ": " << QCoreApplication::translate("Command", "跳过，%1").arg(text); break;
            case BookmarkOutcome::Kind::Failed:
                out_ << QStringLiteral("✗ ") << name << QStringLiteral(": ") << text;
                // A failure also goes to the error stream, so it is seen when output is
                // redirected. On a shared terminal the second copy would only repeat the line
                // above it.
                if (!sameTerminal(out_, err_)) {
                    err_ << QStringLiteral("vintari: ✗ ") << name << QStringLiteral(": ") << text << '\n';
                    err_.flush();
                }
                break;
            }
            out_ << '\n';
            ++next_;
        }
        // Once the last outcome is printed no progress line follows, and the output ends on a
        // complete line.
        if (tty_ && next_ < outcomes_.size())
            out_ << QStringLiteral("[%1/%2] %3").arg(done_).arg(toImport()).arg(printable(current));
        out_.flush();
    }

    int toImport() const
    {
        return int(std::count_if(plans_.begin(), plans_.end(), [](const BookmarkPlan& p) { return p.toImport(); }));
    }

    const QList<BookmarkPlan>& plans_;
    QTextStream& out_;
    QTextStream& err_;
    // Slot i belongs to plan i and stays empty until its outcome is known.
    std::vector<std::optional<BookmarkOutcome>> outcomes_;
    // The first plan not yet printed; it only moves forward, so each outcome is printed once.
    size_t next_ = 0;
    int done_ = 0;
    bool tty_;
    std::mutex mutex_;
};

} // namespace

int importBookmarksCommand(const Context& context, const QString& path, const std::optional<QString>& folder,
                           const std::optional<QString>& keywordText, QTextStream& out, QTextStream& err)
{

    const Result<QList<Bookmark>> read = readBookmarkFile(path);
    if (!read)
        return reportFailure(path + QStringLiteral(": ") + describe(read.error()), out, err);
    const QList<BookmarkPlan> plans = planBookmarks(*read, loadLinks(context.paths), folder);
    // An empty plan list counts as an unknown folder only if a folder was asked for. Without one,
    // a file with no bookmarks ends normally with zeros in the summary.
    if (folder && plans.isEmpty())
        return reportFailure(path + ": " + QCoreApplication::translate("Command", "没有名为“%1”的书签文件夹").arg(*folder), out, err);
    const QStringList keywords = keywordText ? parseKeywords(*keywordText) : QStringList();
    OrderedReport report(plans, out, err);
    report.start();
    importBookmarks(context, plans, keywords, parallelImports,
                    [&](int index, const BookmarkOutcome& outcome) { report.finished(index, outcome); });
    // Starts with the failed bookmarks; a failure to order the links or to save the record adds
    // one more each. With 2 failed bookmarks and an unsaved record the summary says 3 and the
    // status is 1.
    int failed = report.count(BookmarkOutcome::Kind::Failed);
    // A failure here does not end the command: the links already exist, and their ids must still
    // be recorded for undo.
    if (const Result<> ordered = keepFileOrder(context, report.addedIds()); !ordered) {
        reportFailure(path + QStringLiteral(": ") + describe(ordered.error()), out, err);
        ++failed;
    }
    // What this import added, for --undo-import (an import that added nothing leaves the last one).
    if (!report.addedIds().isEmpty())
        if (const Result<> kept = replaceFile(lastImportFile(context.paths),
                                              QJsonDocument(QJsonArray::fromStringList(report.addedIds())).toJson(QJsonDocument::Compact));
            !kept) {
            reportFailure(describe(kept.error()), out, err);
            ++failed;
        }
    out << QCoreApplication::translate("Command", "添加 %1，跳过 %2，失败 %3\n")
               .arg(report.count(BookmarkOutcome::Kind::Added))
               .arg(report.count(BookmarkOutcome::Kind::Skipped))
               .arg(failed);
    return failed == 0 ? 0 : 1;
}

int undoImportCommand(const Context& context, QTextStream& out, QTextStream& err)
{
    const QString file = lastImportFile(context.paths);
    const Result<QByteArray> bytes = readRegularFile(file, libraryFileLimit);
    // A missing record means there is nothing to undo and gets its own message; other read errors
    // are reported as they are.
    if (!bytes && bytes.error().kind == Failure::Kind::System && bytes.error().code == ENOENT)
        return reportFailure(QCoreApplication::translate("Command", "没有可以撤销的书签导入"), out, err);
    if (!bytes)
        return reportFailure(describe(bytes.error()), out, err);
    QSet<QString> added;
    for (const QJsonValue& id : QJsonDocument::fromJson(*bytes).array())
        added.insert(id.toString());
    // Exactly what that import added and is still there; nothing that was there before it.
    int status = 0;
    // Goes through the links that exist now, so a recorded id whose link was deleted in the
    // meantime is simply passed over.
    for (const WebLink& link : loadLinks(context.paths)) {
        if (!added.contains(link.id))
            continue;
        const Result<LinkRemoval> removed = removeLink(context, link);
        if (!removed) {
            status = reportFailure(link.name + QStringLiteral(": ") + describe(removed.error()), out, err);
            // One link that cannot be removed does not keep the rest from being removed.
            continue;
        }
        out << QStringLiteral("✓ ") << QCoreApplication::translate("Command", "已删除「%1」，启动入口在回收站").arg(printable(link.name)) << '\n';
        // Flushed so that this line is out before reportNotTrashed writes to the other stream.
        out.flush();
        reportNotTrashed(*removed, err);
    }
    // The record is deleted only if every removal succeeded, so after a failure undo can be run
    // again for the links that remain. A record that is already gone is no error.
    if (status == 0 && ::unlink(QFile::encodeName(file).constData()) != 0 && errno != ENOENT)
        status = reportFailure(describe(systemFailure(errno, file)), out, err);
    return status;
}

int exportBookmarksCommand(const Context& context, const QStringList& args, QTextStream& out, QTextStream& err)
{
    // The index is not checked here; the caller must pass at least three arguments.
    const QString& path = args[2];
    const Result<int> exported = exportLibrary(context.paths, path);
    if (!exported)
        return reportFailure(describe(exported.error()), out, err);
    out << QStringLiteral("✓ ") << QCoreApplication::translate("Command", "已导出 %1 个网址 → %2\n").arg(*exported).arg(printable(path));
    return 0;
}

// Prints tab-separated rows of two kinds: three fields for a profile (browser, name, folder) and
// four for an installed browser, whose first field is the word "window".
int browsersCommand(const Context& context, QTextStream& out, QTextStream& err)
{
    const QList<BrowserProfile> profiles = findBrowserProfiles();
    // Finding no profiles is not a failure: the message goes to the error stream, the browser rows
    // still follow and the status stays 0.
    if (profiles.isEmpty())
        err << QCoreApplication::translate("Command", "没有找到浏览器的书签") << '\n';
    for (const BrowserProfile& p : profiles)
        out << p.browser << '\t' << printable(cleanName(p.profile)) << '\t' << printable(p.folder) << '\n';
    // The browsers --import --window takes: "window", the id to give it, the name, the profiles
    // its window can use.
    for (const Browser& b : installedBrowsers(context))
        out << QStringLiteral("window\t") << printable(b.id) << '\t' << printable(b.name) << '\t'
            << (b.keepsLogins() ? QStringLiteral("own,isolated") : QStringLiteral("isolated")) << '\n';
    return 0;
}

} // namespace vintari
