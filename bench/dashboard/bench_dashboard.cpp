// How long each dashboard tab takes on a year-old database, from the click
// that selects it to its first complete frame: the tab's widgets built, its
// loads read on the thread pool and delivered, and the whole window painted.
//
// Offscreen, on the generated year of use (about 147,000 records).
// Then the analytics tab's "3 Months", from its click to its first frame.
// Run: ./build/bench/bench_dashboard [repetitions]
#include <algorithm>
#include <cstdio>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QThreadPool>

#include "common/BenchClock.h"
#include "common/YearDatabase.h"
#include "core/CategoryEngine.h"
#include "core/PomodoroTimer.h"
#include "core/SessionManager.h"
#include "platform/Preferences.h"
#include "platform/SoundPlayer.h"
#include "views/analytics/AnalyticsView.h"
#include "views/dashboard/DashTab.h"
#include "views/dashboard/DashboardView.h"

namespace {

class MemoryPreferences final : public Preferences
{
public:
    QVariant value(const QString &key) const override { return m_values.value(key); }
    void setValue(const QString &key, const QVariant &value) override { m_values.insert(key, value); }
    void remove(const QString &key) override { m_values.remove(key); }

private:
    QVariantMap m_values;
};

class SilentSounds final : public SoundPlayer
{
public:
    void play(const QString &) override { }
};

// Runs the event loop until no load is running and nothing it delivered is
// still waiting to be handled.
void settle()
{
    QThreadPool *pool = QThreadPool::globalInstance();
    for (;;) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        if (pool->activeThreadCount() == 0) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            if (pool->activeThreadCount() == 0)
                return;
        }
        QThread::usleep(100);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 15;

    BenchClock clock;
    YearDatabase year(clock.now());
    CategoryEngine engine;
    SessionManager sessions(*year.db, engine, clock);
    MemoryPreferences preferences;
    SilentSounds sounds;
    PomodoroTimer timer(clock, preferences, sounds);
    DashboardView view(*year.db, sessions, timer, clock);
    view.resize(1100, 740);
    view.show();
    settle();

    const std::vector<DashTab> tabs = {DashTab::timeline, DashTab::focus, DashTab::calendar, DashTab::analytics,
        DashTab::settings, DashTab::pendingReview};
    std::printf("%-16s %8s %8s %8s  (ms, %d repetitions, from the click to the first complete frame)\n", "tab",
        "median", "min", "max", repetitions);
    for (const DashTab tab : tabs) {
        std::vector<double> ms;
        for (int i = 0; i < repetitions; ++i) {
            // Start from another tab, so the timed one is built anew.
            view.selectTab(tab == DashTab::focus ? DashTab::settings : DashTab::focus);
            settle();
            QElapsedTimer elapsed;
            elapsed.start();
            view.selectTab(tab);
            settle();
            view.grab();
            ms.push_back(double(elapsed.nsecsElapsed()) / 1e6);
        }
        std::sort(ms.begin(), ms.end());
        std::printf(
            "%-16s %8.1f %8.1f %8.1f\n", qPrintable(dashTabTitle(tab)), ms[ms.size() / 2], ms.front(), ms.back());
    }
    // The analytics tab's widest range: from the click on "3 Months" (coming
    // from Week) to its first complete frame.
    view.selectTab(DashTab::analytics);
    settle();
    auto *analytics = view.findChild<AnalyticsView *>();
    std::vector<double> ms;
    for (int i = 0; analytics && i < repetitions; ++i) {
        analytics->setRange(TimeRange::week);
        settle();
        QElapsedTimer elapsed;
        elapsed.start();
        analytics->setRange(TimeRange::threeMonths);
        settle();
        view.grab();
        ms.push_back(double(elapsed.nsecsElapsed()) / 1e6);
    }
    if (!ms.empty()) {
        std::sort(ms.begin(), ms.end());
        std::printf("%-16s %8.1f %8.1f %8.1f\n", "Analytics, 3 Months", ms[ms.size() / 2], ms.front(), ms.back());
    }
    return 0;
}
