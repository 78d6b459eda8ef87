#include "views/popup/PopupScheduler.h"

#include <algorithm>
#include <memory>

#include "core/BackgroundRead.h"
#include "core/SessionManager.h"
#include "data/Database.h"
#include "views/popup/ApprovalPopupView.h"
#include "views/popup/FloatingPanel.h"
#include "views/popup/IdleReturnView.h"
#include "views/popup/PopupRules.h"
#include "views/timeline/SheetValues.h"

namespace {
// How far before the start of the absence the idle record may begin: the
// sampler reports the idle time of its last idle sample, a little short of
// the true absence.
constexpr double kIdleSearchSlack = 60.0;
} // namespace

PopupScheduler::PopupScheduler(Database &database, SessionManager &sessions, const Clock &clock, QObject *parent)
    : QObject(parent), m_db(database), m_sessions(sessions), m_clock(clock)
{
}

PopupScheduler::~PopupScheduler()
{
    waitForBackgroundReads<ApprovalCheck>(this);
    // The panels are top-level windows without a parent.
    delete m_approvalPanel;
    delete m_idlePanel;
}

bool PopupScheduler::canShowPopup() const
{
    return popupIntervalElapsed(m_lastPopupTime, m_clock.now());
}

void PopupScheduler::markPopupShown()
{
    m_lastPopupTime = m_clock.now();
}

void PopupScheduler::maybeShowApprovalPopup()
{
    // A change while a check reads would read the same newest waiting record:
    // the record just published is far from 30 s long.
    if (!canShowPopup() || m_checkingApproval)
        return;
    m_checkingApproval = true;
    readInBackground<ApprovalCheck>(
        this,
        [&db = m_db, &sessions = m_sessions] {
            ApprovalCheck check;
            check.record = sessions.nextPendingApproval();
            if (check.record) {
                check.categories = db.fetchCategories();
                check.topCategoryIDs = db.fetchTopCategoryIDs(kTopCategoryCount);
            }
            return check;
        },
        [this](const ApprovalCheck &check) { finishApprovalCheck(check); });
}

void PopupScheduler::finishApprovalCheck(const ApprovalCheck &check)
{
    m_checkingApproval = false;
    // The welcome-back popup may have taken the interval while the check read.
    if (!check.record || !canShowPopup())
        return;
    markPopupShown();
    showApprovalPopup(*check.record, check.categories, check.topCategoryIDs);
}

void PopupScheduler::handleReturnFromIdle(double idleSeconds)
{
    if (!isLongAbsence(idleSeconds) || !canShowPopup())
        return;
    markPopupShown();
    showReturnFromIdlePopup(idleSeconds);
}

void PopupScheduler::replacePanel(QPointer<FloatingPanel> &slot, FloatingPanel *panel)
{
    if (slot) {
        slot->hide();
        slot->deleteLater();
    }
    slot = panel;
}

template <typename View, typename Answer, typename MakeView, typename Store>
void PopupScheduler::presentPopup(QPointer<FloatingPanel> &slot, MakeView makeView, Store store)
{
    auto panelRef = std::make_shared<QPointer<FloatingPanel>>();
    auto viewRef = std::make_shared<QPointer<View>>();
    QPointer<PopupScheduler> self(this);
    View *view = makeView([self, panelRef, viewRef, store](Answer answer) {
        if (!self)
            return;
        // The question stays, saying why, until its answer is stored.
        if (const std::optional<DBError> error = store(*self, answer)) {
            if (*viewRef)
                (*viewRef)->showFailure(*error);
            return;
        }
        if (*panelRef)
            (*panelRef)->hide();
    });
    *viewRef = view;
    auto *panel = new FloatingPanel(view);
    *panelRef = panel;
    replacePanel(slot, panel);
    panel->present();
}

void PopupScheduler::showApprovalPopup(
    const ActivityRecord &record, const QList<Category> &categories, const QList<qint64> &topCategoryIDs)
{
    const QList<qint64> top = fillTopCategoryIDs(topCategoryIDs);
    const qint64 activityID = record.id;
    presentPopup<ApprovalPopupView, std::optional<qint64>>(
        m_approvalPanel,
        [&](auto onResolve) { return new ApprovalPopupView(record, categories, top, std::move(onResolve)); },
        [activityID](PopupScheduler &self, std::optional<qint64> id) -> std::optional<DBError> {
            // "Skip" and the end of the countdown store nothing.
            if (!id)
                return std::nullopt;
            return self.m_sessions.resolveApproval(activityID, *id);
        });
}

void PopupScheduler::showReturnFromIdlePopup(double idleDuration)
{
    // The answer may come minutes later; the idle record is looked for around
    // the moment the user came back, not around the moment of the answer.
    const double returnedAt = m_clock.now();
    presentPopup<IdleReturnView, qint64>(
        m_idlePanel, [&](auto onResolve) { return new IdleReturnView(idleDuration, std::move(onResolve)); },
        [returnedAt, idleDuration](PopupScheduler &self, qint64 categoryID) {
            return self.storeIdleAnswer(returnedAt, idleDuration, categoryID);
        });
}

std::optional<DBError> PopupScheduler::storeIdleAnswer(double returnedAt, double idleDuration, qint64 categoryID)
{
    const double from = returnedAt - (idleDuration + kIdleSearchSlack);
    std::optional<DBError> readFailure;
    const QList<ActivityRecord> records = m_db.fetchActivities(from, returnedAt, &readFailure);
    const auto idle
        = std::find_if(records.rbegin(), records.rend(), [](const ActivityRecord &r) { return r.isIdle(); });
    if (readFailure || idle == records.rend()) {
        // Not stored yet while tracking's writes wait for the database: the
        // answer goes with the waiting record. A deleted category sends it to
        // "Other" when it lands, as it does any record of tracking's.
        if (m_sessions.categorizeUnsavedIdle(from, returnedAt, categoryID))
            return std::nullopt;
        // Unread records are not "no idle record": the answer is not stored.
        return readFailure;
    }
    // A category deleted while the question waited would leave the record
    // pointing nowhere; its records went to "Other", and so does this answer.
    // The write itself tells, where a failed read of the categories would
    // look the same as a deletion.
    try {
        SheetValues::writeFilingUnderOther(categoryID, [&](qint64 stored) {
            if (!m_db.updateActivityCategory(idle->id, stored, true))
                throw m_db.lastWriteError().value_or(DBError::execFailed(QStringLiteral("unknown")));
        });
    } catch (const DBError &error) {
        return error;
    }
    return std::nullopt;
}
