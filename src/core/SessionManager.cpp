#include "core/SessionManager.h"

#include <QPointer>

#include "core/CategoryEngine.h"
#include "data/DBError.h"
#include "data/Database.h"

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 otherCategoryID = 21;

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
    m_sessionStartTime = m_clock.now();
    m_lastSeen = m_sessionStartTime;
    m_heartbeatTimer.setInterval(heartbeatIntervalMs);
    connect(&m_heartbeatTimer, &QTimer::timeout, this, &SessionManager::heartbeat);
    m_heartbeatTimer.start();
    refreshApprovalCount();
    refreshLearnedRules();
}

void SessionManager::heartbeat()
{
    const double now = m_clock.now();
    if (closeAfterSilence(now))
        return;
    if (m_sessionID > 0)
        m_db.updateActivityEnd(m_sessionID, std::max(now, m_sessionStartTime),
            ActivityRecord::wholeSecondsBetween(m_sessionStartTime, now));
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
    if (!m_currentActivity || m_sessionID <= 0)
        return;
    const int duration = ActivityRecord::wholeSecondsBetween(m_sessionStartTime, end);
    if (duration < minSessionDuration)
        m_db.deleteActivity(m_sessionID);
    else
        m_db.updateActivityEnd(m_sessionID, std::max(end, m_sessionStartTime), duration);
}

void SessionManager::process(const RawActivity &activity)
{
    const double now = m_clock.now();
    closeAfterSilence(now);
    if (m_currentActivity && *m_currentActivity == activity)
        return;

    closeOpenRecord(now);
    m_currentActivity = activity;
    m_sessionStartTime = now;
    m_sessionID = -1;

    if (activity.isIdle) {
        ActivityRecord record = ActivityRecord::idle(m_sessionStartTime);
        const auto id = insert(record, true);
        if (!id)
            return;
        m_sessionID = *id;
        // Published as built, without its row id.
        record.id = -1;
        publishSession(record);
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
    const auto id = insert(record, false);
    if (!id)
        return;
    m_sessionID = *id;
    record.id = *id;
    publishSession(record);
    if (record.needsApproval) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_pendingApprovalCount += 1;
                emit pendingApprovalCountChanged(m_pendingApprovalCount);
            },
            Qt::QueuedConnection);
    }
}

std::optional<qint64> SessionManager::insert(ActivityRecord &record, bool idle)
{
    try {
        return m_db.insertActivity(record);
    } catch (const DBError &error) {
        if (!error.message().contains("FOREIGN KEY"_L1) || record.categoryID == otherCategoryID)
            return std::nullopt;
    }
    // The category was deleted after a rule or table chose it. Keep the time:
    // file it under "Other", and let the user pick again unless it was idle time.
    record.categoryID = otherCategoryID;
    if (!idle) {
        record.confidence = CategoryEngine::fallbackConfidence;
        record.needsApproval = true;
        record.isApproved = false;
    }
    try {
        return m_db.insertActivity(record);
    } catch (const DBError &) {
        return std::nullopt;
    }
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

void SessionManager::resolveApproval(qint64 activityID, qint64 categoryID)
{
    m_db.updateActivityCategory(activityID, categoryID, true);
    if (const std::optional<ActivityRecord> record = m_db.fetchActivity(activityID)) {
        if (!CategoryEngine::isMixedDomain(record->urlDomain)) {
            if (present(record->urlDomain))
                m_db.saveLearnedRule(u"domain"_s, *record->urlDomain, categoryID);
            else if (present(record->bundleID))
                m_db.saveLearnedRule(u"bundle_id"_s, *record->bundleID, categoryID);
            else
                m_db.saveLearnedRule(u"app_name"_s, record->appName, categoryID);
        } else {
            // A mixed site is learned page by page, never as a whole.
            if (present(record->url))
                m_db.saveLearnedRule(u"url"_s, *record->url, categoryID);
            if (present(record->windowTitle) && !isBareSiteTitle(*record->windowTitle))
                m_db.saveLearnedRule(u"title"_s, *record->windowTitle, categoryID);
        }
        refreshLearnedRules();
    }
    refreshApprovalCount();
}

void SessionManager::refreshApprovalCount()
{
    const int count = m_db.pendingApprovalCount();
    QMetaObject::invokeMethod(
        this,
        [this, count] {
            // An unchanged count must not start another load of the review list.
            if (count == m_pendingApprovalCount)
                return;
            m_pendingApprovalCount = count;
            emit pendingApprovalCountChanged(count);
        },
        Qt::QueuedConnection);
}

void SessionManager::refreshLearnedRules()
{
    m_engine.setLearnedRules(m_db.fetchLearnedRules());
}

std::optional<ActivityRecord> SessionManager::nextPendingApproval()
{
    const QList<ActivityRecord> records = m_db.fetchPendingApprovals(1);
    if (records.isEmpty())
        return std::nullopt;
    return records.first();
}
