#include "core/SessionManager.h"

#include <algorithm>

#include <QPointer>

#include "core/BackgroundRead.h"
#include "core/CategoryEngine.h"
#include "data/DBError.h"
#include "data/Database.h"
#include "data/models/Category.h"

using namespace Qt::StringLiterals;

namespace {

// Titles that only name the site; a rule on them would swallow every page.
bool isBareSiteTitle(const QString &title)
{
    return title == "YouTube"_L1 || title == "Twitter"_L1 || title == "Reddit"_L1;
}

bool present(const std::optional<QString> &text)
{
    return text.has_value() && !text->isEmpty();
}

} // namespace

SessionManager::SessionManager(Database &database, CategoryEngine &engine, const Clock &clock, QObject *parent)
    : QObject(parent), m_db(database), m_engine(engine), m_clock(clock)
{
    // Captures no part of the manager: the watcher, not the read, belongs to it.
    m_countLoader = [&database] { return database.pendingApprovalCount(); };
    m_sessionStartTime = m_clock.now();
    m_lastSeen = m_sessionStartTime;
    m_heartbeatTimer.setInterval(heartbeatIntervalMs);
    connect(&m_heartbeatTimer, &QTimer::timeout, this, &SessionManager::heartbeat);
    m_heartbeatTimer.start();
    refreshApprovalCount();
    refreshLearnedRules();
}

SessionManager::~SessionManager()
{
    waitForBackgroundReads<int>(this);
}

void SessionManager::setApprovalCountLoader(CountLoader loader)
{
    m_countLoader = std::move(loader);
}

void SessionManager::heartbeat()
{
    const double now = m_clock.now();
    if (closeAfterSilence(now))
        return;
    flushBacklog();
    if (m_sessionID <= 0)
        return;
    dropKeptEnd();
    const double end = std::max(now, m_sessionStartTime);
    const int duration = ActivityRecord::wholeSecondsBetween(m_sessionStartTime, now);
    if (m_db.updateActivityEnd(m_sessionID, end, duration)) {
        m_storedEnd = end;
        noteWritesLanded();
        return;
    }
    const std::optional<DBError> error = m_db.lastWriteError();
    if (!error)
        return;
    noteWriteFailed(*error);
    // The next heartbeat may come too late: at quit the end kept here is the
    // time since the last stored end, which would be lost otherwise.
    if (!error->isTransient())
        return;
    PendingWrite kept;
    kept.kind = PendingWrite::Kind::end;
    kept.id = m_sessionID;
    kept.end = end;
    kept.duration = duration;
    m_backlog.push_back(kept);
}

void SessionManager::dropKeptEnd()
{
    std::erase_if(m_backlog, [](const PendingWrite &w) { return w.kind == PendingWrite::Kind::end; });
}

void SessionManager::adoptEdit(qint64 id, std::optional<double> start, std::optional<double> end)
{
    if (id <= 0 || id != m_sessionID || !m_currentActivity)
        return;
    dropKeptEnd();
    if (start)
        m_sessionStartTime = *start;
    if (end && *end < m_clock.now()) {
        // The stored end stands; nothing of this record is written again.
        m_currentActivity.reset();
        m_sessionID = -1;
        return;
    }
    if (std::optional<ActivityRecord> stored = m_db.fetchActivity(id)) {
        // Published as an open record is: without the end the heartbeat keeps moving.
        stored->endTime.reset();
        stored->durationSeconds = 0;
        publishSession(*stored);
    }
}

bool SessionManager::closeAfterSilence(double now)
{
    const double lastSeen = m_lastSeen;
    m_lastSeen = now;
    const double gap = now - lastSeen;
    if (!m_currentActivity || (gap >= 0.0 && gap <= maxSilence))
        return false;
    // Asleep, or the clock was set back: measured against the new clock the
    // open record could come out shorter than it was, even short enough to be
    // deleted. It ends when it was last seen alive, and whatever comes next
    // starts a record of its own, even the same activity again.
    closeOpenRecord(lastSeen);
    m_currentActivity.reset();
    m_sessionID = -1;
    return true;
}

void SessionManager::closeOpenRecord(double end)
{
    if (!m_currentActivity)
        return;
    const int duration = ActivityRecord::wholeSecondsBetween(m_sessionStartTime, end);
    const bool remove = duration < minSessionDuration;
    end = std::max(end, m_sessionStartTime);

    // The open record was never stored: it is kept complete, or not at all
    // when it was too short to keep.
    const auto open = std::find_if(m_backlog.begin(), m_backlog.end(), [](const PendingWrite &w) { return w.open; });
    if (open != m_backlog.end()) {
        if (remove) {
            m_backlog.erase(open);
        } else {
            open->open = false;
            open->record.endTime = end;
            open->record.durationSeconds = duration;
        }
        return;
    }
    if (m_sessionID <= 0)
        return;
    dropKeptEnd();
    if (!m_backlog.empty() || closeRow(m_sessionID, end, duration, remove) == Outcome::retry) {
        PendingWrite close;
        close.kind = PendingWrite::Kind::close;
        close.id = m_sessionID;
        close.end = end;
        close.duration = duration;
        close.remove = remove;
        m_backlog.push_back(close);
    }
}

SessionManager::Outcome SessionManager::closeRow(qint64 id, double end, int duration, bool remove)
{
    return outcomeOf(remove ? m_db.deleteActivity(id) : m_db.updateActivityEnd(id, end, duration));
}

SessionManager::Outcome SessionManager::outcomeOf(bool landed)
{
    if (landed) {
        noteWritesLanded();
        return Outcome::landed;
    }
    const std::optional<DBError> error = m_db.lastWriteError();
    if (!error || !error->isTransient())
        return Outcome::dropped;
    noteWriteFailed(*error);
    return Outcome::retry;
}

void SessionManager::process(const RawActivity &activity)
{
    const double now = m_clock.now();
    closeAfterSilence(now);
    flushBacklog();
    if (m_currentActivity && *m_currentActivity == activity)
        return;

    // What a browser told late had been in front since its window's title
    // changed: the new record starts there, never before the record it ends
    // began, and only when that was the same application's time.
    double start = now;
    if (activity.lateBy > 0.0 && m_currentActivity && !m_currentActivity->isIdle && !activity.isIdle
        && m_currentActivity->appName == activity.appName && m_currentActivity->bundleID == activity.bundleID)
        start = std::min(now, std::max(now - activity.lateBy, m_sessionStartTime));
    closeOpenRecord(start);
    m_currentActivity = activity;
    m_sessionStartTime = start;
    m_sessionID = -1;

    if (activity.isIdle) {
        beginRecord(ActivityRecord::idle(m_sessionStartTime), true);
        return;
    }

    const ClassificationResult result = m_engine.classify(
        activity.appName, activity.bundleID, activity.windowTitle, activity.url, activity.urlDomain);
    ActivityRecord record;
    record.appName = activity.appName;
    record.bundleID = activity.bundleID;
    record.windowTitle = activity.windowTitle;
    record.url = activity.url;
    record.urlDomain = activity.urlDomain;
    record.categoryID = result.categoryID;
    record.confidence = result.confidence;
    record.needsApproval = result.needsApproval();
    record.isApproved = !record.needsApproval;
    record.startTime = m_sessionStartTime;
    beginRecord(record, false);
}

void SessionManager::beginRecord(ActivityRecord record, bool idle)
{
    // Older writes still waiting go first, so that rows land in order.
    if (m_backlog.empty()) {
        switch (insert(record, idle)) {
        case Outcome::landed:
            landed(record, idle, true);
            return;
        case Outcome::dropped:
            return;
        case Outcome::retry:
            break;
        }
    }
    PendingWrite write;
    write.record = record;
    write.idle = idle;
    write.open = true;
    m_backlog.push_back(write);
}

void SessionManager::landed(const ActivityRecord &record, bool idle, bool open)
{
    if (open) {
        m_sessionID = record.id;
        m_storedEnd = record.startTime;
    }
    if (idle) {
        // Published as built, without its row id.
        if (open) {
            ActivityRecord published = record;
            published.id = -1;
            publishSession(published);
        }
        return;
    }
    // A record that lands after a newer one began is stored and counted, but
    // it is no longer what the user is doing.
    if (open)
        publishSession(record);
    if (record.needsApproval)
        raisePendingCount();
}

void SessionManager::flushBacklog()
{
    if (m_backlog.empty())
        return;
    while (!m_backlog.empty()) {
        PendingWrite &write = m_backlog.front();
        Outcome outcome = Outcome::dropped;
        if (write.kind == PendingWrite::Kind::close || write.kind == PendingWrite::Kind::end)
            outcome = closeRow(write.id, write.end, write.duration, write.remove);
        else if (write.kind == PendingWrite::Kind::own)
            outcome = outcomeOf(write.write(m_db));
        else
            outcome = insert(write.record, write.idle);
        if (outcome == Outcome::retry)
            return;
        const PendingWrite done = write;
        m_backlog.pop_front();
        if (outcome == Outcome::landed && done.kind == PendingWrite::Kind::insert)
            landed(done.record, done.idle, done.open);
        if (outcome == Outcome::landed && done.kind == PendingWrite::Kind::end && done.id == m_sessionID)
            m_storedEnd = done.end;
    }
    noteWritesLanded();
}

void SessionManager::noteWriteFailed(const DBError &error)
{
    m_failureReason = error.reason();
    const double now = m_clock.now();
    if (!m_failingSince)
        m_failingSince = now;
    if (!m_failureReported && now - *m_failingSince > writeTroubleNotice) {
        m_failureReported = true;
        emit writesFailing(error.reason());
    }
}

void SessionManager::noteWritesLanded()
{
    if (!m_backlog.empty())
        return;
    m_failingSince.reset();
    if (m_failureReported) {
        m_failureReported = false;
        emit writesRecovered();
    }
}

SessionManager::Outcome SessionManager::insert(ActivityRecord &record, bool idle)
{
    try {
        record.id = m_db.insertActivity(record);
        noteWritesLanded();
        return Outcome::landed;
    } catch (const DBError &error) {
        if (error.isTransient()) {
            noteWriteFailed(error);
            return Outcome::retry;
        }
        if (!error.isForeignKeyFailure() || record.categoryID == Category::otherID)
            return Outcome::dropped;
    }
    // The category was deleted after a rule or table chose it. Keep the time:
    // file it under "Other", and let the user pick again unless it was idle time.
    ActivityRecord other = record;
    other.categoryID = Category::otherID;
    if (!idle) {
        other.confidence = CategoryEngine::fallbackConfidence;
        other.needsApproval = true;
        other.isApproved = false;
    }
    const Outcome outcome = insert(other, idle);
    if (outcome != Outcome::dropped)
        record = other;
    return outcome;
}

void SessionManager::raisePendingCount()
{
    QMetaObject::invokeMethod(
        this, [this, started = m_recountsStarted] { raiseApprovalCount(started); }, Qt::QueuedConnection);
}

void SessionManager::publishSession(const ActivityRecord &record)
{
    QMetaObject::invokeMethod(
        this,
        [this, record] {
            // Whole records are compared: idle records are all published with id -1.
            if (m_currentSession == record)
                return;
            m_currentSession = record;
            emit currentSessionChanged(record);
        },
        Qt::QueuedConnection);
}

std::optional<DBError> SessionManager::resolveApproval(qint64 activityID, qint64 categoryID)
{
    const std::optional<ActivityRecord> record = m_db.fetchActivity(activityID);
    QList<LearnedRule> rules;
    if (record) {
        if (!CategoryEngine::isMixedDomain(record->urlDomain)) {
            if (present(record->urlDomain))
                rules.append({u"domain"_s, *record->urlDomain, categoryID});
            else if (present(record->bundleID))
                rules.append({u"bundle_id"_s, *record->bundleID, categoryID});
            else
                rules.append({u"app_name"_s, record->appName, categoryID});
        } else {
            // A mixed site is learned page by page, never as a whole.
            if (present(record->url))
                rules.append({u"url"_s, *record->url, categoryID});
            if (present(record->windowTitle) && !isBareSiteTitle(*record->windowTitle))
                rules.append({u"title"_s, *record->windowTitle, categoryID});
        }
    }
    try {
        m_db.approveActivity(activityID, categoryID, rules);
    } catch (const DBError &error) {
        return error;
    }
    if (record)
        refreshLearnedRules();
    refreshApprovalCount();
    return std::nullopt;
}

void SessionManager::writeUntilLanded(const QString &what, OwnWrite write)
{
    // Older writes still waiting go first.
    if (m_backlog.empty() && outcomeOf(write(m_db)) != Outcome::retry)
        return;
    PendingWrite kept;
    kept.kind = PendingWrite::Kind::own;
    kept.write = std::move(write);
    kept.what = what;
    m_backlog.push_back(std::move(kept));
}

QString SessionManager::storeWaitingWritesAtQuit()
{
    // Kept writes live in memory only: a lock that cleared since the last
    // sample or heartbeat would otherwise lose them for nothing.
    flushBacklog();
    if (m_backlog.empty())
        return {};
    int records = 0;
    int ends = 0;
    QStringList lost;
    for (const PendingWrite &write : m_backlog) {
        switch (write.kind) {
        case PendingWrite::Kind::insert:
            ++records;
            break;
        case PendingWrite::Kind::close:
            ++ends;
            break;
        case PendingWrite::Kind::end:
            // The time since its last stored end is what goes missing.
            lost.prepend(u"the end of the current activity, %1 s"_s.arg(
                ActivityRecord::wholeSecondsBetween(m_storedEnd, write.end)));
            break;
        case PendingWrite::Kind::own:
            lost.append(write.what);
            break;
        }
    }
    const auto activityRecords
        = [](int n) { return n == 1 ? u"1 activity record"_s : u"%1 activity records"_s.arg(n); };
    if (ends > 0)
        lost.prepend(u"the end of "_s + activityRecords(ends));
    if (records > 0)
        lost.prepend(activityRecords(records));
    return u"Tidewatch quit without storing these, because %1: %2."_s.arg(m_failureReason, lost.join(u"; "_s));
}

bool SessionManager::categorizeUnsavedIdle(double from, double to, qint64 categoryID)
{
    for (auto it = m_backlog.rbegin(); it != m_backlog.rend(); ++it) {
        if (it->kind != PendingWrite::Kind::insert || !it->idle || it->record.startTime < from
            || it->record.startTime > to)
            continue;
        it->record.categoryID = categoryID;
        return true;
    }
    return false;
}

void SessionManager::raiseApprovalCount(quint64 recountsStarted)
{
    // A recount that began after this +1 was queued has been assigned
    // already; had it been queued at its start, it would have replaced this.
    if (recountsStarted < m_newestRecountApplied)
        return;
    ++m_raisesSinceRecount[recountsStarted];
    m_pendingApprovalCount += 1;
    emit pendingApprovalCountChanged(m_pendingApprovalCount);
}

void SessionManager::refreshApprovalCount()
{
    const quint64 recount = ++m_recountsStarted;
    readInBackground<int>(this, m_countLoader, [this, recount](int count) { applyApprovalCount(recount, count); });
}

void SessionManager::applyApprovalCount(quint64 recount, int count)
{
    // Recounts may finish in any order; one begun later read the database later.
    if (recount <= m_newestRecountApplied)
        return;
    m_newestRecountApplied = recount;
    // The +1s queued after this recount began come after it, so they stay;
    // those queued before it are part of what it replaces.
    m_raisesSinceRecount.erase(m_raisesSinceRecount.begin(), m_raisesSinceRecount.lower_bound(recount));
    int total = count;
    for (const auto &[started, raises] : m_raisesSinceRecount)
        total += raises;
    // An unchanged count must not start another load of the review list.
    if (total == m_pendingApprovalCount)
        return;
    m_pendingApprovalCount = total;
    emit pendingApprovalCountChanged(m_pendingApprovalCount);
}

void SessionManager::refreshLearnedRules()
{
    m_engine.setLearnedRules(m_db.fetchLearnedRules());
}

std::optional<ActivityRecord> SessionManager::nextPendingApproval() const
{
    const QList<ActivityRecord> records = m_db.fetchPendingApprovals(1);
    if (records.isEmpty())
        return std::nullopt;
    return records.first();
}
