#pragma once

#include "views/common/DashboardTab.h"

class Database;
class SessionManager;

// The review tab: the records that wait for a category.
class PendingReviewView final : public DashboardTab
{
    Q_OBJECT

public:
    PendingReviewView(Database &database, const QList<Category> &categories, SessionManager &sessionManager,
        QWidget *parent = nullptr);

private:
    Database &m_database;
    SessionManager &m_sessionManager;
};
