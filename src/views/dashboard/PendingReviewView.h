#pragma once

#include <QHash>
#include <QList>
#include <QSet>

#include "data/models/ActivityRecord.h"
#include "views/common/DashboardTab.h"
#include "views/common/LatestLoad.h"

class Database;
class FailureLine;
class PendingApprovalCard;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QStackedLayout;
class QTimer;
class QVBoxLayout;
class SessionManager;

// The review tab: the records that wait for a category, newest first, one
// card each. A chip approves the record in that category and learns a rule;
// "Skip" files it under the category it already has, and "Approve All as-is"
// does that for every listed record in one transaction, neither learning
// anything; an answer that cannot be stored leaves its cards and says why. Records this
// view has answered stay out of its later loads, even while the database
// still reports them as waiting.
//
// It loads on coming on screen and each time the pending count changes to
// another value; each load ends by recounting, so the chain stops at the
// first recount that finds the count unchanged.
class PendingReviewView final : public DashboardTab
{
    Q_OBJECT

public:
    // At most this many records per load.
    static constexpr int Limit = 100;

    PendingReviewView(Database &database, const QList<Category> &categories, SessionManager &sessionManager,
        QWidget *parent = nullptr);
    ~PendingReviewView() override;

    const QList<ActivityRecord> &pending() const { return m_pending; }
    bool isLoading() const { return m_loading; }
    const QSet<qint64> &resolvedIDs() const { return m_resolved; }
    // The cards built so far: they are built as the list scrolls toward them.
    QList<PendingApprovalCard *> cards() const { return m_cards; }
    // Why the last answer could not be stored; hidden when it was.
    FailureLine *failureLine() const { return m_failure; }
    quint64 loadsStarted() const { return m_loads.started(); }
    // Tests hold loads back to finish them out of order.
    void setLoader(LatestLoad<QList<ActivityRecord>>::Loader loader) { m_loads.setLoader(std::move(loader)); }

    void load();
    void approve(qint64 activityID, qint64 categoryID);
    void skip(qint64 activityID);
    void approveAll();

protected:
    void showEvent(QShowEvent *event) override;
    void categoriesChanged() override;

private:
    QWidget *buildHeader();
    QWidget *buildEmptyState();
    void apply(const QList<ActivityRecord> &fetched);
    void takeCount(int count);
    // Drops an answered record and its card; the reload that follows the recount brings the rest.
    void removeRecord(qint64 activityID);
    // Puts the cards of the first `count` records in order, keeping built ones that still fit.
    void layOutCards(qsizetype count);
    // Builds more cards while the end of the built ones is near the bottom of the view.
    void buildCardsNearView();
    void refreshBody();
    // Files the records under the categories they carry, approved, all or
    // none; a failure is shown in the header.
    bool writeCategories(const QList<ActivityRecord> &records, const QString &failure);

    Database &m_database;
    SessionManager &m_sessionManager;

    QList<ActivityRecord> m_pending;
    QSet<qint64> m_resolved;
    bool m_loading = false;
    bool m_loadedOnce = false;
    bool m_busyShown = false;
    int m_seenCount = 0;

    QPushButton *m_approveAll = nullptr;
    FailureLine *m_failure = nullptr;
    QStackedLayout *m_body = nullptr;
    QWidget *m_busyPage = nullptr;
    QProgressBar *m_busyBar = nullptr;
    QWidget *m_emptyPage = nullptr;
    QScrollArea *m_list = nullptr;
    QVBoxLayout *m_cardColumn = nullptr;
    QList<PendingApprovalCard *> m_cards;
    QTimer *m_busyDelay = nullptr;

    LatestLoad<QList<ActivityRecord>> m_loads;
};
