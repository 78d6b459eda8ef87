#pragma once

#include "views/analytics/AnalyticsCard.h"
#include "views/analytics/BreakdownList.h"

class QLabel;

// A card of lines (by category, top websites, by application), or its empty
// text when there are none.
class BreakdownCard : public AnalyticsCard
{
    Q_OBJECT

public:
    BreakdownCard(
        const QString &title, const QString &emptyText, const BreakdownList::Look &look, QWidget *parent = nullptr);

    BreakdownList *list() const { return m_list; }
    QLabel *emptyText() const { return m_empty; }
    void setLines(const QList<BreakdownList::Line> &lines);

private:
    BreakdownList *m_list;
    QLabel *m_empty;
};
