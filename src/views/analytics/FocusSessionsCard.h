#pragma once

#include "views/analytics/AnalyticsCard.h"
#include "views/analytics/AnalyticsFigures.h"

class QLabel;
class SessionList;

// Uninterrupted productive stretches of the range, longest first: the five
// longest listed, the count and the longest in the header.
class FocusSessionsCard : public AnalyticsCard
{
    Q_OBJECT

public:
    explicit FocusSessionsCard(QWidget *parent = nullptr);

    void setSessions(const QList<FocusSession> &sessions);

private:
    QWidget *m_summary;
    QLabel *m_count;
    QLabel *m_longest;
    QLabel *m_empty;
    SessionList *m_list;
    QLabel *m_more;
};
