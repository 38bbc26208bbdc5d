// The window with 1,000 links: time from start to the first painted window, resident memory
// after scrolling through every row, and the longest stall of the event loop while a save
// builds, while a favicon is fetched, on the first keystroke of a Chinese name and while 40
// bookmarks are imported (their launchers built, the list filling).
#include "bench_support.h"
#include "icons/icon_render.h"
#include "keywords/pinyin.h"
#include "library/link_file.h"
#include "library/paths.h"
#include "store/store.h"
#include "bookmarks/bookmark_import.h"
#include "ui/bookmark_import_dialog.h"
#include "ui/content_view.h"
#include "ui/edit_model.h"
#include "ui/kitelane_app.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>

#include <cstdio>
#include <fstream>
#include <string>

using namespace vintari;

// Longest gap between ticks of a 2 ms timer while `work` runs until `done` says so.
static qint64 longestStall(const std::function<void()>& work, const std::function<bool()>& done)
{
    QElapsedTimer clock;
    qint64 last = 0, worst = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        worst = std::max(worst, now - last);
        last = now;
    });
    clock.start();
    tick.start(2);
    work();
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return worst;
}

int main(int argc, char** argv)
{
    static QTemporaryDir home;
    qputenv("QUENMOOR_HOME", home.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    bench::makeLibraryWithIcons(1000);
    const double before = bench::residentMB();

    QElapsedTimer toPaint;
    toPaint.start();
    KitelaneApp shell;
    shell.window().show();
    bool painted = false;
    struct PaintWatch : QObject {
        bool* flag;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                *flag = true;
            return false;
        }
    } watch;
    watch.flag = &painted;
    shell.content().list()->viewport()->installEventFilter(&watch);
    while (!painted)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    const qint64 firstPaint = toPaint.elapsed();

    QListView* list = shell.content().list();
    QScrollBar* bar = list->verticalScrollBar();
    QElapsedTimer scrolling;
    scrolling.start();
    for (int v = 0; v <= bar->maximum() + bar->pageStep(); v += std::max(1, bar->pageStep())) {
        bar->setValue(v);
        list->viewport()->repaint();
    }
    const qint64 scrollMs = scrolling.elapsed();
    // Row icons are read on the pool; memory is counted once every row's icon is in.
    const auto allIcons = [&] {
        return std::all_of(shell.store().links().begin(), shell.store().links().end(),
                           [&](const WebLink& link) { return shell.store().rowIcon(link).has_value(); });
    };
    while (!allIcons())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);

    Store& store = shell.store();
    const qint64 saveStall = longestStall(
        [&] { store.save(std::nullopt, "Bench save", "https://example.com/", {}, renderIcon(std::nullopt, "B")); },
        [&] { return !store.busy(); });

    EditModel model(std::nullopt);
    model.setUrl("http://127.0.0.1:9/");
    const qint64 fetchStall = longestStall([&] { model.autoFetch(); }, [&] { return !model.fetching; });

    // A keystroke is handled synchronously: its whole cost is the stall.
    QElapsedTimer keystroke;
    keystroke.start();
    model.setName(QStringLiteral("百"));
    model.preview(store, std::nullopt);
    pinyinKeywords(model.trimmedName());
    const qint64 keyStall = keystroke.elapsed();

    // Bookmarks whose sites refuse at once: letter icons, real launcher builds.
    QList<Bookmark> bookmarks;
    for (int i = 0; i < 40; ++i)
        bookmarks << Bookmark{QStringLiteral("书签 %1").arg(i), QStringLiteral("http://127.0.0.1:9/b%1/").arg(i), {}, {}, {}};
    bar->setValue(bar->maximum()); // new rows appear in view as they are saved
    BookmarkImportDialog dialog(planBookmarks(bookmarks, store.links()), &shell.window());
    dialog.show();
    // The dialog appears before the user can press Import; its first paint is not the import's.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const qint64 bookmarkStall = longestStall([&] { dialog.findChild<QPushButton*>("import")->click(); },
                                              [&] { return !dialog.running(); });

    std::printf("links: 1000\nstart to first painted window: %lld ms (store, update checker, window, first paint)\n"
                "resident before the window: %.1f MB, after scrolling every row: %.1f MB (scroll: %lld ms)\n"
                "longest event-loop stall: save %lld ms, favicon fetch %lld ms, first Chinese keystroke %lld ms, "
                "importing 40 bookmarks %lld ms (%s)\n",
                static_cast<long long>(firstPaint),
                before, bench::residentMB(), static_cast<long long>(scrollMs), static_cast<long long>(saveStall),
                static_cast<long long>(fetchStall), static_cast<long long>(keyStall),
                static_cast<long long>(bookmarkStall), qPrintable(dialog.summary()));
}
