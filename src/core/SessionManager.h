#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>

#include <QObject>
#include <QTimer>

#include "core/RawActivity.h"
#include "data/DBError.h"
#include "data/models/ActivityRecord.h"
#include "platform/Clock.h"

class CategoryEngine;
class Database;

// Turns the sampler's stream of samples into stored activity records: at most
// one record is open, a different sample closes it and starts the next, and a
// heartbeat keeps the open record's end time current. Also turns the user's
// answers into learned rules.
//
// currentSession and pendingApprovalCount change only in calls queued to this
// object's thread, so observers see a change in a later turn of the event loop,
// in the order the changes were made (a new record before its +1).
//
// A write that fails for a reason that can pass (another program holding the
// file locked, a full disk) is not lost: the manager keeps it and tries again,
// in order, at every sample and heartbeat until it lands. Only a stored record
// is published, and a record that lands after a newer one began is not.
//
// Recounting reads the whole set of waiting records, so it runs on a worker
// thread; its result is assigned on this object's thread as if it had been
// queued when the recount began: a newer recount's result is never replaced
// by an older one, and a +1 queued after a recount began still counts on top
// of that recount's result.
class SessionManager final : public QObject
{
    Q_OBJECT

public:
    static constexpr int heartbeatIntervalMs = 30'000;
    // A record shorter than this (in whole seconds) is deleted when it closes.
    static constexpr double minSessionDuration = 5.0;
    // Samples come every few seconds and the heartbeat every 30: a longer
    // silence means the computer was asleep.
    static constexpr double maxSilence = 60.0;
    // Writes failing for longer than this are worth telling the user about.
    static constexpr double writeTroubleNotice = 60.0;

    SessionManager(Database &database, CategoryEngine &engine, const Clock &clock = SystemClock::instance(),
        QObject *parent = nullptr);
    // Waits for recounts still reading: they use the database, which may go next.
    ~SessionManager() override;

    // The open record as last published; empty until the first one is stored.
    std::optional<ActivityRecord> currentSession() const { return m_currentSession; }
    int pendingApprovalCount() const { return m_pendingApprovalCount; }

    void process(const RawActivity &activity);
    // Stores the user's category, approved, and the rule learned from the
    // record, all or none; says why when none of it could be stored, so the
    // question stays with the user.
    std::optional<DBError> resolveApproval(qint64 activityID, qint64 categoryID);

    // A write the program makes by itself, outside tracking (the pomodoro
    // counts at the end of a focus phase): made now, or, when it fails for a
    // reason that can pass, kept with tracking's own writes and tried again
    // with them, in order, until it lands. `write` says whether it landed;
    // Database::lastWriteError() says why not. `what` names it in a few
    // words, should the program quit before it lands.
    using OwnWrite = std::function<bool(Database &)>;
    void writeUntilLanded(const QString &what, OwnWrite write);
    // The program is quitting: the writes still waiting get one last try, in
    // order, as at a heartbeat, each waiting for a lock no longer than any
    // write does. Says what could still not be stored, and why, in one
    // sentence; empty when nothing was left out.
    QString storeWaitingWritesAtQuit();
    // Files the newest idle stretch begun in [from, to] that is still waiting
    // to be stored under `categoryID`; false when there is none.
    bool categorizeUnsavedIdle(double from, double to, qint64 categoryID);
    // Recounts the waiting records off the main thread and publishes the count.
    void refreshApprovalCount();
    void refreshLearnedRules();
    // The newest record waiting for the user (30 s or longer), if any. Only
    // reads the database, so a worker thread may call it too.
    std::optional<ActivityRecord> nextPendingApproval() const;

    // Replaces what a recount reads (tests hold recounts back to finish them
    // out of order). Called on a worker thread.
    using CountLoader = std::function<int()>;
    void setApprovalCountLoader(CountLoader loader);

    // Called every 30 seconds by the heartbeat timer.
    void heartbeat();

    // The user edited a stored record by hand; `start` and `end` are the times
    // they changed. When it is the open record the edit wins over memory: a
    // new start is kept by the heartbeat, and an end before now closes the
    // record there, so that what is being done now starts a record of its own
    // at the next sample. The open record is published again as stored.
    void adoptEdit(qint64 id, std::optional<double> start, std::optional<double> end);

    // Writes that failed and wait for another try, oldest first.
    int unsavedWriteCount() const { return int(m_backlog.size()); }

signals:
    void currentSessionChanged(const ActivityRecord &record);
    void pendingApprovalCountChanged(int count);
    // Writes have kept failing for more than a minute; `reason` is a few
    // words ("the disk is full"). Sent once, until writing works again.
    void writesFailing(const QString &reason);
    // Writing works again after writesFailing; everything kept has landed.
    void writesRecovered();

private:
    // A write that has not landed yet: a record to insert (complete once
    // closed, or the open record), or the closing write of a stored one.
    struct PendingWrite
    {
        enum class Kind
        {
            insert,
            close,
            // The newest end of the open record a heartbeat could not write;
            // one at most, replaced by a newer end and dropped by the close.
            end,
            own
        };
        Kind kind = Kind::insert;
        ActivityRecord record;
        bool idle = false;
        // The record to insert is the open one.
        bool open = false;
        // A close or an end: the row, and its end and duration, or its deletion.
        qint64 id = -1;
        double end = 0.0;
        int duration = 0;
        bool remove = false;
        // An own write of the program's, and its name.
        OwnWrite write;
        QString what;
    };
    enum class Outcome
    {
        landed,
        retry,
        dropped
    };

    // Forgets the end kept from a refused heartbeat: a newer end, the close
    // or the user's edit replaces it.
    void dropKeptEnd();
    // True, after closing the open record at the last moment it was seen,
    // when the clock jumped far ahead or went back since then.
    bool closeAfterSilence(double now);
    void closeOpenRecord(double end);
    // Starts the open record: stores it, or keeps it for later when it
    // cannot be stored yet (or older writes still wait).
    void beginRecord(ActivityRecord record, bool idle);
    // Inserts the record; a category deleted since the rules were made falls
    // back to "Other" instead of losing the record. Sets the new row id.
    Outcome insert(ActivityRecord &record, bool idle);
    Outcome closeRow(qint64 id, double end, int duration, bool remove);
    // What became of a write that says whether it landed.
    Outcome outcomeOf(bool landed);
    // The record whose insert landed: the open one becomes current.
    void landed(const ActivityRecord &record, bool idle, bool open);
    // Tries the kept writes in order, stopping at the first that fails.
    void flushBacklog();
    void noteWriteFailed(const DBError &error);
    void noteWritesLanded();
    void publishSession(const ActivityRecord &record);
    // Queues the +1 for a new waiting record.
    void raisePendingCount();
    // The +1 for a new waiting record, queued while `recountsStarted` recounts had begun.
    void raiseApprovalCount(quint64 recountsStarted);
    void applyApprovalCount(quint64 recount, int count);

    Database &m_db;
    CategoryEngine &m_engine;
    const Clock &m_clock;
    QTimer m_heartbeatTimer;

    std::optional<ActivityRecord> m_currentSession;
    int m_pendingApprovalCount = 0;
    std::optional<RawActivity> m_currentActivity;
    double m_sessionStartTime = 0.0;
    qint64 m_sessionID = -1;
    // The open record's end as last stored (its start until a heartbeat lands).
    double m_storedEnd = 0.0;
    // The newest moment a sample or heartbeat arrived.
    double m_lastSeen = 0.0;
    std::deque<PendingWrite> m_backlog;
    // Since when writes have been failing, why the last one failed, and
    // whether the user was told.
    std::optional<double> m_failingSince;
    QString m_failureReason;
    bool m_failureReported = false;

    CountLoader m_countLoader;
    // Recounts are numbered from 1 as they begin.
    quint64 m_recountsStarted = 0;
    quint64 m_newestRecountApplied = 0;
    // The +1s assigned since the newest applied recount, by how many recounts
    // had begun when each was queued.
    std::map<quint64, int> m_raisesSinceRecount;
};
