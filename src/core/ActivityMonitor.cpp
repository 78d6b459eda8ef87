#include "core/ActivityMonitor.h"

#include <QLoggingCategory>
#include <QPointer>

#include "core/BrowserTracker.h"
#include "core/IdleMonitor.h"
#include "platform/Accessibility.h"
#include "platform/Clock.h"
#include "platform/Workspace.h"

// Every sample as it is taken, for a desktop test to hold the records against
// (QT_LOGGING_RULES="tidewatch.sampler.debug=true"); silent otherwise.
Q_LOGGING_CATEGORY(lcSampler, "tidewatch.sampler", QtInfoMsg)

// The sampler's state that only the worker thread touches: the tab reader,
// the idle reader and whether the last sample was idle.
class SamplerWorker final : public QObject
{
public:
    SamplerWorker(ActivityMonitor *monitor, Workspace &workspace, Accessibility &accessibility, InputIdle &input,
        ScriptHost &scripts, const Clock &clock)
        : m_monitor(monitor),
          m_workspace(workspace),
          m_accessibility(accessibility),
          m_idleMonitor(input),
          m_browserTracker(scripts, workspace, clock),
          m_clock(clock)
    {
    }

    void captureCurrentState()
    {
        const double begun = m_clock.now();
        const double idle = m_idleMonitor.secondsSinceLastInput();
        const std::optional<RunningApplication> front = m_workspace.frontmostApplication();
        const double threshold = ActivityMonitor::idleThreshold(front ? front->bundleIdentifier : std::nullopt);
        if (idle > threshold) {
            m_wasIdle = true;
            publish(RawActivity {QStringLiteral("Away"), std::nullopt, QStringLiteral("Away / Break"), std::nullopt,
                        std::nullopt, true, idle},
                false);
            return;
        }

        const bool returning = m_wasIdle;
        m_wasIdle = false;
        const std::optional<RunningApplication> app = m_workspace.frontmostApplication();
        if (!app)
            return;
        RawActivity sample {app->localizedName.value_or(QStringLiteral("Unknown")), app->bundleIdentifier,
            m_accessibility.focusedWindowTitle(app->processIdentifier), std::nullopt, std::nullopt, false, 0.0};
        if (app->bundleIdentifier && BrowserTracker::isBrowser(*app->bundleIdentifier)) {
            if (const std::optional<TabInfo> tab = m_browserTracker.getActiveTab(*app->bundleIdentifier)) {
                sample.url = tab->url;
                sample.urlDomain = tab->domain;
                if (!tab->title.isEmpty())
                    sample.windowTitle = tab->title;
            }
            sample.lateBy = m_browserTracker.lateBy();
        }
        qCDebug(lcSampler).noquote().nospace()
            << "sample " << QString::number(begun, 'f', 3) << ' ' << sample.urlDomain.value_or(QStringLiteral("-"))
            << ' ' << sample.appName;
        publish(sample, returning);
    }

private:
    void publish(const RawActivity &sample, bool returning)
    {
        // The monitor outlives this thread (its destructor waits for it), and
        // a queued call to a deleted context object is dropped.
        ActivityMonitor *monitor = m_monitor;
        QMetaObject::invokeMethod(
            monitor, [monitor, sample, returning] { monitor->deliver(sample, returning); }, Qt::QueuedConnection);
    }

    ActivityMonitor *m_monitor;
    Workspace &m_workspace;
    Accessibility &m_accessibility;
    IdleMonitor m_idleMonitor;
    BrowserTracker m_browserTracker;
    const Clock &m_clock;
    bool m_wasIdle = false;
};

ActivityMonitor::ActivityMonitor(Workspace &workspace, Accessibility &accessibility, InputIdle &input,
    ScriptHost &scripts, const Clock &clock, QObject *parent)
    : QObject(parent), m_workspace(workspace)
{
    m_thread.setObjectName(QStringLiteral("com.tidewatch.monitor"));
    m_worker = new SamplerWorker(this, workspace, accessibility, input, scripts, clock);
    m_worker->moveToThread(&m_thread);
    m_thread.start(QThread::LowPriority);

    m_pollTimer = new QTimer(this);
    m_pollTimer->setObjectName(QStringLiteral("pollTimer"));
    m_pollTimer->setInterval(pollIntervalMs);
    connect(m_pollTimer, &QTimer::timeout, this, &ActivityMonitor::poll);
}

ActivityMonitor::~ActivityMonitor()
{
    m_thread.quit();
    m_thread.wait();
    // The thread has stopped, so nothing else touches the worker any more.
    delete m_worker;
}

void ActivityMonitor::start()
{
    connect(
        &m_workspace, &Workspace::applicationActivated, this, &ActivityMonitor::appDidActivate, Qt::UniqueConnection);
    m_pollTimer->start();
    poll();
}

void ActivityMonitor::poll()
{
    SamplerWorker *worker = m_worker;
    QMetaObject::invokeMethod(
        worker, [worker] { worker->captureCurrentState(); }, Qt::QueuedConnection);
}

void ActivityMonitor::appDidActivate()
{
    poll();
}

const QStringList &ActivityMonitor::mediaBundlePrefixes()
{
    static const QStringList prefixes {
        QStringLiteral("com.apple.Safari"),
        QStringLiteral("com.google.Chrome"),
        QStringLiteral("org.mozilla.firefox"),
        QStringLiteral("company.thebrowser.Browser"),
        QStringLiteral("com.brave.Browser"),
        QStringLiteral("com.microsoft.edgemac"),
        QStringLiteral("com.opera.Opera"),
        QStringLiteral("com.vivaldi.Vivaldi"),
        QStringLiteral("com.orion.Orion"),
        QStringLiteral("com.apple.TV"),
        QStringLiteral("com.netflix.Netflix"),
        QStringLiteral("io.mpv.mpv"),
        QStringLiteral("org.videolan.vlc"),
        QStringLiteral("com.spotify.client"),
        QStringLiteral("com.apple.Music"),
    };
    return prefixes;
}

double ActivityMonitor::idleThreshold(const std::optional<QString> &bundleID)
{
    if (bundleID) {
        for (const QString &prefix : mediaBundlePrefixes()) {
            if (bundleID->startsWith(prefix))
                return mediaIdleThresholdSeconds;
        }
    }
    return idleThresholdSeconds;
}

void ActivityMonitor::deliver(const RawActivity &sample, bool returning)
{
    const std::optional<RawActivity> previous = m_currentActivity;
    m_currentActivity = sample;
    emit currentActivityChanged(sample);
    if (returning && previous && previous->idleSeconds > 0)
        emit returnedFromIdle(previous->idleSeconds);
}
