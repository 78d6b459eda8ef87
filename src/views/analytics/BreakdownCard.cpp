/*
 * Titled card holding a BreakdownList and an empty-text label, and setLines shows exactly one of
 * them: the list when there are lines, the text when there are none.
 */
#include "views/analytics/BreakdownCard.h"

#include <QLabel>
#include <QVBoxLayout>

#include "views/common/Colors.h"
#include "views/common/TextStyles.h"

BreakdownCard::BreakdownCard(
    const QString &title, const QString &emptyText, const BreakdownList::Look &look, QWidget *parent)
    : AnalyticsCard(title, parent)
{
    m_empty = TextStyles::makeLabel(
        emptyText, TextStyles::font(TextStyles::Style::caption), Colors::secondaryLabel(), this);
    m_empty->setObjectName(QStringLiteral("emptyText"));
    column()->addWidget(m_empty);
    m_list = new BreakdownList(look, this);
    m_list->setObjectName(QStringLiteral("lines"));
    m_list->setAccessibleName(title);
    column()->addWidget(m_list);
    column()->addStretch(1);
    // The card starts in the empty state until the first lines arrive.
    setLines({});
}

void BreakdownCard::setLines(const QList<BreakdownList::Line> &lines)
{
    m_list->setLines(lines);
    m_list->setVisible(!lines.isEmpty());
    m_empty->setVisible(lines.isEmpty());
}
