// The window at 10, 1,000 or 10,000 links (argument): the longest stall of the event loop
// (largest gap between ticks of a 2 ms timer, wall time) while it starts, opens the editor,
// takes a typed Chinese name, saves a new link, deletes one, reorders, picks up a library
// another program changed, searches, scrolls through every row, and while it settles between
// those; the longest single scroll step; the time to build the window and to its first paint;
// and resident memory after every row's icon has been shown.
#include "bench_support.h"
#include "icons/icon_render.h"
#include "library/library_change.h"
#include "library/link_file.h"
#include "ui/store.h"
#include "ui/content_view.h"
#include "ui/kitelane_app.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtConcurrent>

#include <cstdio>

using namespace vintari;

namespace {

// Watches the event loop: the longest gap between ticks while it runs.
class StallMeter {
public:
    StallMeter()
    {
        QObject::connect(&tick_, &QTimer::timeout, [this] { note(); });
        tick_.start(2);
    }
    void reset()
    {
        clock_.start();
        last_ = 0;
        worst_ = 0;
    }
    void note()
    {
        const qint64 now = clock_.elapsed();
        worst_ = std::max(worst_, now - last_);
        last_ = now;
    }
    // Runs `action`, then lets events flow until `done`; the worst gap, the action included.
    qint64 measure(const std::function<void()>& action, const std::function<bool()>& done, int tailMs = 150)
    {
        reset();
        action();
        note();
        QElapsedTimer limit;
        limit.start();
        while (!done() && limit.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        // A little longer: what a change sets off (repaints, icon reads) counts too.
        QElapsedTimer tail;
        tail.start();
        while (tail.elapsed() < tailMs)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        return worst_;
    }

private:
    QTimer tick_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 worst_ = 0;
};

} // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    static QTemporaryDir home;
    qputenv("QUENMOOR_HOME", home.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("VTX_UPDATE_URL", "http://127.0.0.1:9/latest.json");
    QApplication app(argc, argv);
    bench::makeLibraryWithIcons(count);
    StallMeter meter;
    // The quiet periods between the steps are watched too: work the steps set off lands there.
    qint64 settling = 0;
    const auto settle = [&](int ms) { settling = std::max(settling, meter.measure([] {}, [] { return true; }, ms)); };

    // Start: everything up to the first painted list is one stretch of the main thread.
    std::unique_ptr<KitelaneApp> shell;
    bool painted = false;
    struct PaintWatch : QObject {
        bool* flag = nullptr;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                *flag = true;
            return false;
        }
    } watch;
    watch.flag = &painted;
    QElapsedTimer toPaint;
    qint64 firstPaint = 0;
    qint64 construction = 0;
    // Building the window is one stretch of the main thread before there is anything to
    // stall; it is counted by the time to the first paint instead.
    (void)meter.measure(
        [&] {
            toPaint.start();
            shell = std::make_unique<KitelaneApp>(Context::fromEnvironment());
            construction = toPaint.elapsed();
            shell->content().list()->viewport()->installEventFilter(&watch);
            shell->window().show();
        },
        [&] {
            if (painted && !firstPaint)
                firstPaint = toPaint.elapsed();
            return painted;
        });
    Store& store = shell->store();
    // After the first paint: the start-up keyword pass, warm-ups and the first row icons.
    const qint64 startUp = meter.measure([] {}, [] { return true; }, 1500);
    settle(1500);

    const qint64 openEditor = meter.measure([&] { store.setEditing(EditTarget::newLink()); },
                                            [&] { return shell->content().sheet() && shell->content().sheet()->isVisible(); });
    auto* name = shell->content().sheet()->findChild<QLineEdit*>("name");
    const qint64 typing = meter.measure(
        [&] {
            for (const QString& text : {QStringLiteral("招"), QStringLiteral("招商"), QStringLiteral("招商银"),
                                        QStringLiteral("招商银行")}) {
                name->selectAll();
                QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, text, Qt::NoModifier);
                meter.note();
                QCoreApplication::processEvents();
            }
        },
        [] { return true; });
    store.setEditing(std::nullopt);
    settle(200);

    const qint64 save = meter.measure(
        [&] { store.save(std::nullopt, "Bench save", "https://example.com/save", {}, renderIcon(std::nullopt, "B")); },
        [&] { return store.pending() == 0; });
    const qint64 remove = meter.measure([&] { store.deleteLink(store.links()[1]); }, [&] { return store.pending() == 0; });
    const qint64 reorder = meter.measure([&] { store.move({0}, int(store.links().size())); },
                                         [&] { return store.pending() == 0; });
    const qsizetype before = store.links().size();
    const qint64 reload = meter.measure(
        [&] {
            (void)QtConcurrent::run([] {
                changeLibrary(Paths::fromEnvironment(), [](QList<WebLink>& library) {
                    library << WebLink{"00000000-0000-4000-8000-00000000beef", "Another program", "https://example.com/x",
                                       std::nullopt, std::nullopt};
                    return Result<>();
                });
            });
        },
        [&] { return store.links().size() == before + 1; });

    settle(500);
    // A search typed letter by letter (pinyin initials), then cleared.
    auto* search = shell->content().findChild<QLineEdit*>("search");
    const qint64 searching = meter.measure(
        [&] {
            for (const QString& text : {QStringLiteral("z"), QStringLiteral("zs"), QStringLiteral("zsy"), QString()}) {
                search->setText(text);
                meter.note();
                QCoreApplication::processEvents();
                meter.note();
            }
        },
        [] { return true; });
    settle(500);

    QListView* list = shell->content().list();
    QScrollBar* bar = list->verticalScrollBar();
    qint64 longestStep = 0;
    const qint64 scroll = meter.measure(
        [&] {
            QElapsedTimer step;
            for (int v = 0; v <= bar->maximum() + bar->pageStep(); v += std::max(1, bar->pageStep())) {
                step.start();
                bar->setValue(v);
                QCoreApplication::processEvents();
                longestStep = std::max(longestStep, step.elapsed());
                meter.note();
            }
        },
        [] { return true; });
    // Memory once the icons of every row that was shown are read.
    settle(3000);
    const double resident = bench::residentMB();

    const qint64 worst = std::max({startUp, openEditor, typing, save, remove, reorder, reload, searching, scroll, settling});
    std::printf("window at %d links: longest stall (wall ms) start %lld, open editor %lld, typing a Chinese name %lld, "
                "save %lld, delete %lld, reorder %lld, external reload %lld, search %lld, scrolling %lld, settling %lld; "
                "worst %lld (goal <= 50)\n",
                count, (long long)startUp, (long long)openEditor, (long long)typing, (long long)save, (long long)remove,
                (long long)reorder, (long long)reload, (long long)searching, (long long)scroll, (long long)settling,
                (long long)worst);
    std::printf("window at %d links: first paint %lld ms (goal <= 400 at 10,000), resident after scrolling every row "
                "%.0f MB (goal <= 150)\n",
                count, (long long)firstPaint, resident);
    std::printf("window at %d links: longest scroll step %lld ms (goal < 16), building the window %lld ms\n", count,
                (long long)longestStep, (long long)construction);
    shell.reset();
    QThreadPool::globalInstance()->waitForDone();
}
