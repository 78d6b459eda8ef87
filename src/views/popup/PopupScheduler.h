#pragma once

#include <limits>
#include <optional>

#include <QList>
#include <QObject>
#include <QPointer>

#include "data/DBError.h"
#include "data/models/ActivityRecord.h"
#include "data/models/Category.h"
#include "platform/Clock.h"
#include "views/popup/FloatingPanel.h"

class Database;

class SessionManager;

// Decides when the floating questions appear and applies the answers. Both
// kinds share one rate limit: at most one popup per 600 seconds, counted from
// the moment a popup is shown, whatever the answer. A new popup of a kind
// hides the previous panel of that kind; an answer hides its panel.
//
// The owner feeds it two events, both on the main thread:
//  - maybeShowApprovalPopup() for every newly published current session;
//  - handleReturnFromIdle(seconds) when the user comes back from an absence.
//
// The approval check reads the waiting record and the categories on a worker
// thread, one check at a time, and decides on the main thread when they
// arrive, asking the rate limit again: a popup shown meanwhile wins.
class PopupScheduler final : public QObject
{
    Q_OBJECT
public:
    PopupScheduler(Database &database, SessionManager &sessions, const Clock &clock = SystemClock::instance(),
        QObject *parent = nullptr);
    // Waits for an approval check still reading: it uses the database and the
    // session manager, which may go next.
    ~PopupScheduler() override;

    // The shared rate limit.
    bool canShowPopup() const;
    void markPopupShown();
    double lastPopupTime() const { return m_lastPopupTime; }

    // Offers the newest record that has waited 30 s or more, if the rate
    // limit allows; without such a record the interval stays unused. The
    // popup, if any, shows once the check's reads have arrived.
    void maybeShowApprovalPopup();
    // Asks about absences of more than 300 s, if the rate limit allows; a
    // refused return is not remembered for later.
    void handleReturnFromIdle(double idleSeconds);

    // `topCategoryIDs` as the database lists them; the popup fills them up.
    void showApprovalPopup(
        const ActivityRecord &record, const QList<Category> &categories, const QList<qint64> &topCategoryIDs);
    void showReturnFromIdlePopup(double idleDuration);

    // The last panel of each kind, hidden or not; null before the first.
    FloatingPanel *approvalPanel() const { return m_approvalPanel; }
    FloatingPanel *idlePanel() const { return m_idlePanel; }

private:
    // What an approval check reads off the main thread.
    struct ApprovalCheck
    {
        std::optional<ActivityRecord> record;
        QList<Category> categories;
        QList<qint64> topCategoryIDs;
    };
    void finishApprovalCheck(const ApprovalCheck &check);
    // Files the idle record under the answer; says why when it could not.
    std::optional<DBError> storeIdleAnswer(double returnedAt, double idleDuration, qint64 categoryID);
    static void replacePanel(QPointer<FloatingPanel> &slot, FloatingPanel *panel);
    // Shows the `View` that `makeView` builds around an answer handler, in a
    // panel that replaces the one in `slot`. `store(scheduler, answer)` says
    // why when it could not store the answer: the popup then stays, saying
    // so, for another; after any other answer it hides.
    template <typename View, typename Answer, typename MakeView, typename Store>
    void presentPopup(QPointer<FloatingPanel> &slot, MakeView makeView, Store store);

    Database &m_db;
    SessionManager &m_sessions;
    const Clock &m_clock;
    double m_lastPopupTime = -std::numeric_limits<double>::infinity();
    bool m_checkingApproval = false;
    QPointer<FloatingPanel> m_approvalPanel;
    QPointer<FloatingPanel> m_idlePanel;
};
