#include "views/dashboard/PendingReviewView.h"

#include "views/common/PlaceholderContent.h"

PendingReviewView::PendingReviewView(
    Database &database, const QList<Category> &categories, SessionManager &sessionManager, QWidget *parent)
    : DashboardTab(categories, parent), m_database(database), m_sessionManager(sessionManager)
{
    setObjectName(QStringLiteral("pendingReviewView"));
    fillPlaceholder(this, QStringLiteral("Review"), QStringLiteral("exclamationmark.circle.fill"));
}
