#pragma once

#include <memory>
#include <optional>

#include <QObject>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include "core/RawActivity.h"

class Accessibility;
class Clock;
class InputIdle;
class ScriptHost;
class Workspace;
class SamplerWorker;

// Samples what the user is doing every few seconds and whenever another
// application comes to the front. Sampling (idle time, window title, browser
// scripts) runs on one worker thread, one sample after the other; every
// sample is then published on this object's thread, also one equal to the
// previous, so subscribers that care about changes compare for themselves.
class ActivityMonitor final : public QObject
{
    Q_OBJECT
public:
    // The return-from-idle announcement and the key of its one value.
    static constexpr const char *userReturnedFromIdle = "com.tidewatch.returnedFromIdle";
    static constexpr const char *idleSecondsKey = "idleSeconds";

    static constexpr int pollIntervalMs = 4000;
    static constexpr double idleThresholdSeconds = 120.0;
    static constexpr double mediaIdleThresholdSeconds = 300.0;

    // The platform services are used from the worker thread and must outlive the monitor.
    ActivityMonitor(Workspace &workspace, Accessibility &accessibility, InputIdle &input, ScriptHost &scripts,
        const Clock &clock, QObject *parent = nullptr);
    ~ActivityMonitor() override;

    // The newest sample; none before the first.
    std::optional<RawActivity> currentActivity() const { return m_currentActivity; }

    // Starts sampling: at once, every four seconds and on every activation. Call once.
    void start();
    // Takes one sample on the worker thread.
    void poll();
    void appDidActivate();

    // Browsers and media players may run for a long time without input.
    static const QStringList &mediaBundlePrefixes();
    static double idleThreshold(const std::optional<QString> &bundleID);

signals:
    void currentActivityChanged(const RawActivity &activity);
    // The user came back after an idle stretch of this many seconds.
    void returnedFromIdle(double idleSeconds);

private:
    friend class SamplerWorker;
    void deliver(const RawActivity &sample, bool returning);

    Workspace &m_workspace;
    std::optional<RawActivity> m_currentActivity;
    QTimer *m_pollTimer; // child "pollTimer"
    QThread m_thread;
    SamplerWorker *m_worker = nullptr; // lives on m_thread
};
