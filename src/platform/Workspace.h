#pragma once

#include <optional>

#include <QList>
#include <QObject>
#include <QString>

// One running application as the desktop names it. The bundle identifier is
// the identifier the rule tables know for the product (see AppAliases.h).
struct RunningApplication
{
    std::optional<QString> localizedName;
    std::optional<QString> bundleIdentifier;
    qint64 processIdentifier = 0;

    friend bool operator==(const RunningApplication &, const RunningApplication &) = default;
};

// The desktop's applications: which one is in front, which ones run, and a
// signal when another one comes to the front. The queries are safe to call
// from any thread (the sampler asks on its worker thread); the signal is
// emitted on the thread the workspace lives in.
class Workspace : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~Workspace() override = default;

    // The application whose window has the focus, or none (no window has it).
    virtual std::optional<RunningApplication> frontmostApplication() const = 0;
    // Every application with at least one window, front to back where known.
    virtual QList<RunningApplication> runningApplications() const = 0;

signals:
    // Another application came to the front; a change of window within one
    // application is not an activation.
    void applicationActivated();
};
