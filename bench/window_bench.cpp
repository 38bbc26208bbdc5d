// The window with 1,000 links: time from start to the first painted window, resident memory
// after scrolling through every row, and the longest stall of the event loop while a save
// builds, while a favicon is fetched and on the first keystroke of a Chinese name.
#include "bench_support.h"
#include "icons/icon_render.h"
#include "keywords/pinyin.h"
#include "library/link_file.h"
#include "library/paths.h"
#include "store/store.h"
#include "ui/content_view.h"
#include "ui/edit_model.h"
#include "ui/kitelane_app.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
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

    std::printf("links: 1000\nstart to first painted window: %lld ms (store, update checker, window, first paint)\n"
                "resident before the window: %.1f MB, after scrolling every row: %.1f MB (scroll: %lld ms)\n"
                "longest event-loop stall: save %lld ms, favicon fetch %lld ms, first Chinese keystroke %lld ms\n",
                static_cast<long long>(firstPaint),
                before, bench::residentMB(), static_cast<long long>(scrollMs), static_cast<long long>(saveStall),
                static_cast<long long>(fetchStall), static_cast<long long>(keyStall));
}
