// How long the main thread stalls on the database during ordinary use of a
// year-old database: a minute (by default) of switching between applications,
// some of them unknown so that records wait for approval, with the heartbeat,
// approval popups every ten minutes of simulated time and their answers, all
// on the real SessionManager and PopupScheduler.
//
// The clock is simulated (each real quarter second is 6 to 45 s of use), so a
// minute covers about half a working day. Two series are kept:
//  - each call the main thread makes into the code that touches the database
//    (a sample, a heartbeat, an answer, the start of a popup check);
//  - each event the main thread handles (QApplication::notify), which also
//    catches the delivery of background reads and the popups' painting.
//
// Run: ./build/bench/bench_mainthread [seconds]
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include "common/BenchClock.h"
#include "common/YearOfUse.h"
#include "core/CategoryEngine.h"
#include "core/SessionManager.h"
#include "data/Database.h"
#include "views/popup/FloatingPanel.h"
#include "views/common/CategoryChip.h"
#include "views/popup/PopupScheduler.h"

using namespace Qt::StringLiterals;

namespace {

// Milliseconds of each timed piece of main-thread work.
struct Series
{
    std::vector<double> ms;

    void add(const QElapsedTimer &timer) { ms.push_back(double(timer.nsecsElapsed()) / 1e6); }

    void print(const char *what)
    {
        std::sort(ms.begin(), ms.end());
        const auto at = [&](double q) { return ms.empty() ? 0.0 : ms[size_t(q * double(ms.size() - 1))]; };
        const long over = long(std::count_if(ms.begin(), ms.end(), [](double v) { return v > 8.0; }));
        std::printf("%-34s %7zu  median %6.3f  p99 %6.3f  max %7.3f ms  over 8 ms: %ld\n", what, ms.size(), at(0.5),
            at(0.99), ms.empty() ? 0.0 : ms.back(), over);
    }
};

class TimedApplication final : public QApplication
{
public:
    using QApplication::QApplication;
    Series events;
    // What took longer than 8 ms, for a look at where it came from.
    QStringList slow;

    bool notify(QObject *receiver, QEvent *event) override
    {
        QElapsedTimer timer;
        timer.start();
        const QEvent::Type type = event->type();
        const QByteArray name = receiver->metaObject()->className();
        const bool handled = QApplication::notify(receiver, event);
        events.add(timer);
        if (events.ms.back() > 8.0)
            slow.append(u"%1 ms: event %2 to %3"_s.arg(events.ms.back(), 0, 'f', 1).arg(int(type)).arg(name));
        return handled;
    }
};

RawActivity sample(int i)
{
    switch (i % 5) {
    case 0:
        return {
            u"Code"_s, u"com.visualstudio.code"_s, u"main.cpp - tidewatch"_s, std::nullopt, std::nullopt, false, 0.0};
    case 1:
        return {u"Firefox"_s, u"org.mozilla.firefox"_s, u"Pull requests"_s, u"https://github.com/pulls"_s,
            u"github.com"_s, false, 0.0};
    case 2:
        return {u"Terminal"_s, u"org.gnome.Terminal"_s, u"~"_s, std::nullopt, std::nullopt, false, 0.0};
    default:
        // Programs no table knows: their records wait for the user.
        return {u"Tool %1"_s.arg(i % 97), u"org.example.tool%1"_s.arg(i % 97), u"Untitled"_s, std::nullopt,
            std::nullopt, false, 0.0};
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TimedApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 60;

    QTemporaryDir dir;
    BenchClock clock;
    const QString path = dir.filePath(u"tracker.db"_s);
    {
        Database fill(path, clock);
        storeYearOfUse(fill, generateYearOfUse(clock.now()));
    }
    // Opened again as at a start of the program, after the bulk load.
    Database db(path, clock);
    CategoryEngine engine;
    auto sessions = std::make_unique<SessionManager>(db, engine, clock);
    auto popups = std::make_unique<PopupScheduler>(db, *sessions, clock);

    Series calls;
    // The same split by kind of call.
    std::map<std::string, Series> kinds;
    const auto timed = [&](const char *kind, auto &&work) {
        QElapsedTimer timer;
        timer.start();
        work();
        calls.add(timer);
        kinds[kind].add(timer);
    };
    int shown = 0;
    QObject::connect(sessions.get(), &SessionManager::currentSessionChanged, popups.get(),
        [&] { timed("  popup check begins", [&] { popups->maybeShowApprovalPopup(); }); });

    std::mt19937 rng(20261214);
    std::uniform_real_distribution<double> step(6.0, 45.0);
    double lastHeartbeat = clock.now();
    FloatingPanel *answered = nullptr;
    int i = 0;
    QTimer tick;
    tick.setInterval(250);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        // The user answers a popup a little after it appeared.
        FloatingPanel *panel = popups->approvalPanel();
        if (panel && panel != answered && panel->isVisible()) {
            answered = panel;
            ++shown;
            const QList<CategoryChip *> chips = panel->content()->findChildren<CategoryChip *>();
            if (!chips.isEmpty())
                timed("  answer (resolveApproval)", [&] { chips.first()->click(); });
        }
        clock.advance(step(rng));
        if (clock.now() - lastHeartbeat >= 30.0) {
            lastHeartbeat = clock.now();
            timed("  heartbeat", [&] { sessions->heartbeat(); });
        }
        timed("  sample (process)", [&] { sessions->process(sample(i++)); });
    });
    // Only the minute of use counts, not the start.
    app.events.ms.clear();
    app.slow.clear();
    tick.start();
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    app.exec();
    tick.stop();

    std::printf("%d s of switching: %d samples, %d approval popups answered, %.0f min of simulated use\n", seconds, i,
        shown, (clock.now() - BenchClock::start) / 60.0);
    calls.print("main-thread database calls");
    for (auto &[kind, series] : kinds)
        series.print(kind.c_str());
    app.events.print("main-thread events");
    for (const QString &line : std::as_const(app.slow))
        std::printf("  %s\n", qPrintable(line));
    popups.reset();
    sessions.reset();
    return 0;
}
