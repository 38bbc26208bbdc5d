// The window at 10, 1,000 or 10,000 links (argument): the longest stall of the main thread
// (its CPU time from waking up to sleeping again, wall time beside it) while it starts, opens the editor,
// takes a typed Chinese name, saves a new link, deletes one, reorders, picks up a library
// another program changed, searches, scrolls through every row, and while it settles between
// those; the longest single scroll step; the time to build the window and to its first paint;
// resident memory after every row's icon has been shown; and the CPU the whole process uses
// while the window sits idle afterwards.
#include "bench_support.h"
#include "icons/icon_render.h"
#include "library/library_change.h"
#include "library/link_file.h"
#include "ui/store.h"
#include "ui/content_view.h"
#include "ui/kitelane_app.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtConcurrent>

#include <cstdio>
#include <ctime>

using namespace vintari;

namespace {

qint64 threadCpuNs()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

qint64 processCpuNs()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Watches the main thread: each stretch from waking up to going back to sleep is a stall the
// user may feel. Measured as the main thread's own CPU time, which other programs on a loaded
// machine do not inflate, with its wall time beside it. No timer of its own: an idle window
// stays idle while it is watched.
class StallMeter {
public:
    struct Stall {
        qint64 cpuMs = 0, wallMs = 0;
    };

    StallMeter()
    {
        auto* dispatcher = QAbstractEventDispatcher::instance();
        QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, [this] { begin(); });
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [this] { end(); });
        clock_.start();
    }
    // Runs `action`, then lets events flow until `done`; the worst stretch, the action included.
    Stall measure(const std::function<void()>& action, const std::function<bool()>& done, int tailMs = 150)
    {
        worst_ = {};
        begin();
        action();
        end();
        // A real event loop, asleep while nothing happens (processEvents with a time limit never
        // sleeps: it would make the watcher itself the busiest thread). `done` is looked at
        // every 10 ms, for at most a minute.
        QEventLoop loop;
        QTimer poll;
        QElapsedTimer limit;
        limit.start();
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (done() || limit.elapsed() > 60000)
                loop.quit();
        });
        if (!done()) {
            poll.start(10);
            loop.exec();
            poll.stop();
        }
        // A little longer: what a change sets off (repaints, icon reads) counts too.
        QTimer::singleShot(tailMs, &loop, &QEventLoop::quit);
        loop.exec();
        end();
        return worst_;
    }

    // Inside an action: what follows is the user's next event, a stretch of its own.
    void next()
    {
        end();
        begin();
    }

private:
    void begin()
    {
        if (busy_)
            return;
        busy_ = true;
        cpu_ = threadCpuNs();
        wall_ = clock_.nsecsElapsed();
    }
    void end()
    {
        if (!busy_)
            return;
        busy_ = false;
        worst_.cpuMs = std::max(worst_.cpuMs, (threadCpuNs() - cpu_) / 1000000);
        worst_.wallMs = std::max(worst_.wallMs, (clock_.nsecsElapsed() - wall_) / 1000000);
    }

    QElapsedTimer clock_;
    bool busy_ = false;
    qint64 cpu_ = 0, wall_ = 0;
    Stall worst_;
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
    StallMeter::Stall settling;
    const auto settle = [&](int ms) {
        const StallMeter::Stall s = meter.measure([] {}, [] { return true; }, ms);
        settling = {std::max(settling.cpuMs, s.cpuMs), std::max(settling.wallMs, s.wallMs)};
    };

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
    const StallMeter::Stall startUp = meter.measure([] {}, [] { return true; }, 1500);
    settle(1500);

    const StallMeter::Stall openEditor = meter.measure([&] { store.setEditing(EditTarget::newLink()); },
                                            [&] { return shell->content().sheet() && shell->content().sheet()->isVisible(); });
    auto* name = shell->content().sheet()->findChild<QLineEdit*>("name");
    const StallMeter::Stall typing = meter.measure(
        [&] {
            for (const QString& text : {QStringLiteral("招"), QStringLiteral("招商"), QStringLiteral("招商银"),
                                        QStringLiteral("招商银行")}) {
                name->selectAll();
                QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, text, Qt::NoModifier);
                QCoreApplication::processEvents();
                meter.next();
            }
        },
        [] { return true; });
    store.setEditing(std::nullopt);
    settle(200);

    const StallMeter::Stall save = meter.measure(
        [&] { bench::require(store.save(std::nullopt, "Bench save", "https://example.com/save", {}, renderIcon(std::nullopt, "B"))); },
        [&] { return store.pending() == 0; });
    const StallMeter::Stall remove = meter.measure([&] { store.deleteLink(store.links()[1]); }, [&] { return store.pending() == 0; });
    const StallMeter::Stall reorder = meter.measure([&] { store.move({0}, int(store.links().size())); },
                                         [&] { return store.pending() == 0; });
    const qsizetype before = store.links().size();
    const StallMeter::Stall reload = meter.measure(
        [&] {
            (void)QtConcurrent::run([] {
                bench::require(changeLibrary(Paths::fromEnvironment(), [](QList<WebLink>& library) {
                    library << WebLink{"00000000-0000-4000-8000-00000000beef", "Another program", "https://example.com/x",
                                       std::nullopt, std::nullopt};
                    return Result<>();
                }));
            });
        },
        [&] { return store.links().size() == before + 1; });

    settle(500);
    // A search typed letter by letter (pinyin initials), then cleared.
    auto* search = shell->content().findChild<QLineEdit*>("search");
    const StallMeter::Stall searching = meter.measure(
        [&] {
            for (const QString& text : {QStringLiteral("z"), QStringLiteral("zs"), QStringLiteral("zsy"), QString()}) {
                search->setText(text);
                QCoreApplication::processEvents();
                meter.next();
            }
        },
        [] { return true; });
    settle(500);

    QListView* list = shell->content().list();
    QScrollBar* bar = list->verticalScrollBar();
    qint64 longestStep = 0, longestStepCpu = 0;
    const StallMeter::Stall scroll = meter.measure(
        [&] {
            QElapsedTimer step;
            for (int v = 0; v <= bar->maximum() + bar->pageStep(); v += std::max(1, bar->pageStep())) {
                step.start();
                const qint64 cpu = threadCpuNs();
                bar->setValue(v);
                QCoreApplication::processEvents();
                longestStep = std::max(longestStep, step.elapsed());
                longestStepCpu = std::max(longestStepCpu, (threadCpuNs() - cpu) / 1000000);
                meter.next();
            }
        },
        [] { return true; });
    // Memory once the icons of every row that was shown are read.
    settle(3000);
    const double resident = bench::residentMB();

    // Idle: nothing asked of the window for two seconds; every thread's CPU counts. The window
    // checks for an update once, 15 s after it starts (here against a port that refuses), which
    // loads the network library: that one check is not idling, so the watch starts after it.
    constexpr qint64 pastFirstUpdateCheckMs = 17000;
    if (toPaint.elapsed() < pastFirstUpdateCheckMs)
        settle(int(pastFirstUpdateCheckMs - toPaint.elapsed()));
    const qint64 idleCpu = processCpuNs();
    meter.measure([] {}, [] { return true; }, 2000);
    const double idleMs = double(processCpuNs() - idleCpu) / 1e6;

    const StallMeter::Stall all[] = {startUp, openEditor, typing, save, remove, reorder, reload, searching, scroll, settling};
    StallMeter::Stall worst;
    for (const StallMeter::Stall& s : all)
        worst = {std::max(worst.cpuMs, s.cpuMs), std::max(worst.wallMs, s.wallMs)};
    const auto text = [](const StallMeter::Stall& s) { return QStringLiteral("%1/%2").arg(s.cpuMs).arg(s.wallMs).toStdString(); };
    std::printf("window at %d links: longest stall (main-thread CPU/wall ms) start %s, open editor %s, typing a Chinese "
                "name %s, save %s, delete %s, reorder %s, external reload %s, search %s, scrolling %s, settling %s; "
                "worst %lld CPU ms, %lld wall ms (goal <= 50)\n",
                count, text(startUp).c_str(), text(openEditor).c_str(), text(typing).c_str(), text(save).c_str(),
                text(remove).c_str(), text(reorder).c_str(), text(reload).c_str(), text(searching).c_str(),
                text(scroll).c_str(), text(settling).c_str(), (long long)worst.cpuMs, (long long)worst.wallMs);
    std::printf("window at %d links: first paint %lld ms (goal <= 400 at 10,000), resident after scrolling every row "
                "%.0f MB (goal <= 150)\n",
                count, (long long)firstPaint, resident);
    std::printf("window at %d links: longest scroll step %lld CPU ms, %lld wall ms (goal < 16), building the window %lld ms\n",
                count, (long long)longestStepCpu, (long long)longestStep, (long long)construction);
    std::printf("window at %d links: idle for 2 s: %.1f ms of CPU, all threads (goal <= 20)\n", count, idleMs);
    shell.reset();
    QThreadPool::globalInstance()->waitForDone();
}
