/*
 * Builds the "Focus Sessions" card: a header row with the title, a fixed subtitle and a
 * right-aligned summary of count and longest session, then an empty message, a SessionList and a
 * "more" line. setSessions receives the whole range's sessions and decides visibility: the summary
 * and list only when there are sessions, the empty message only when there are none, and the
 * "more" line only when the list is cut to AnalyticsFigures::listedSessions.
 */
#include "views/analytics/FocusSessionsCard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "views/analytics/SessionList.h"
#include "views/common/Colors.h"
#include "views/common/TextStyles.h"

using TextStyles::Style;

FocusSessionsCard::FocusSessionsCard(QWidget *parent) : AnalyticsCard(QStringLiteral("Focus Sessions"), parent)
{
    setObjectName(QStringLiteral("focusSessionsCard"));
    // The title moves into a header row with the count on the right.
    column()->removeWidget(title());
    auto *header = new QHBoxLayout;
    auto *heading = new QVBoxLayout;
    heading->setSpacing(2);
    heading->addWidget(title());
    heading->addWidget(TextStyles::makeLabel(QStringLiteral("Uninterrupted productive stretches \u2265 25 min"),
        TextStyles::font(Style::caption), Colors::secondaryLabel(), this));
    header->addLayout(heading);
    header->addStretch(1);
    // The count and longest labels share one widget so setSessions can hide both with a single
    // call.
    m_summary = new QWidget(this);
    auto *summary = new QVBoxLayout(m_summary);
    summary->setContentsMargins(0, 0, 0, 0);
    summary->setSpacing(1);
    m_count
        = TextStyles::makeLabel({}, TextStyles::font(Style::caption, QFont::DemiBold), Colors::systemPurple(), this);
    m_count->setObjectName(QStringLiteral("sessionCount"));
    m_count->setAlignment(Qt::AlignRight);
    m_longest = TextStyles::makeLabel({}, TextStyles::font(Style::caption2), Colors::secondaryLabel(), this);
    m_longest->setObjectName(QStringLiteral("longestSession"));
    m_longest->setAlignment(Qt::AlignRight);
    summary->addWidget(m_count);
    summary->addWidget(m_longest);
    header->addWidget(m_summary);
    column()->insertLayout(0, header);

    // Word wrap lets this long message break onto several lines in a narrow card instead of
    // widening it.
    m_empty = TextStyles::makeLabel(QStringLiteral("No focus sessions in this period. Sessions \u2265 25 min of "
                                                   "continuous productive work appear here."),
        TextStyles::font(Style::caption), Colors::secondaryLabel(), this);
    m_empty->setObjectName(QStringLiteral("emptyText"));
    m_empty->setWordWrap(true);
    column()->addWidget(m_empty);
    m_list = new SessionList(this);
    m_list->setObjectName(QStringLiteral("sessionList"));
    m_list->setAccessibleName(QStringLiteral("Focus sessions"));
    column()->addWidget(m_list);
    m_more = TextStyles::makeLabel({}, TextStyles::font(Style::caption2), Colors::secondaryLabel(), this);
    m_more->setObjectName(QStringLiteral("moreSessions"));
    column()->addWidget(m_more);
    // Starting with no sessions shows the empty message and hides the summary, list and "more"
    // line.
    setSessions({});
}

void FocusSessionsCard::setSessions(const QList<FocusSession> &sessions)
{
    const int count = int(sessions.size());
    m_summary->setVisible(count > 0);
    m_empty->setVisible(count == 0);
    m_list->setVisible(count > 0);
    // Only the first listedSessions go to the list; mid copes with shorter lists. With 8 sessions
    // and a limit of 5, the list shows 5 and the more text counts 3.
    m_list->setSessions(sessions.mid(0, AnalyticsFigures::listedSessions));
    m_more->setVisible(count > AnalyticsFigures::listedSessions);
    // When the count is zero the summary keeps its previous text, which does not matter because it
    // is hidden.
    if (count > 0) {
        m_count->setText(sessionCountText(count));
        // The first session is taken as the longest, so callers must pass the list ordered longest
        // first.
        m_longest->setText(QStringLiteral("Longest: ") + formatTime(sessions.first().duration));
    }
    if (count > AnalyticsFigures::listedSessions)
        m_more->setText(moreSessionsText(count - AnalyticsFigures::listedSessions));
}
