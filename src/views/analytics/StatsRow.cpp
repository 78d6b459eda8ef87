/*
 * Lays out five StatCards of equal width by hand, choosing five, three, two or one per row from
 * the widest card's minimum width. setFigures formats the figures into the cards in the same order
 * the constructor created them; cardMinimum feeds columnsAt, which heightForWidth and placeCards
 * share, so the height the layout asks for always matches the rows actually placed. Placement runs
 * on each resize and after each value change.
 */
#include "views/analytics/StatsRow.h"

#include <algorithm>

#include <QResizeEvent>

#include "views/analytics/StatCard.h"
#include "views/common/Colors.h"

StatsRow::StatsRow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("statsRow"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Height for width tells the parent layout that the row's height depends on the width it is
    // given, since fewer columns mean more rows.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    const struct
    {
        QString title;
        QString symbol;
        QColor colour;
    } cards[] = {
        {QStringLiteral("Total Tracked"), QStringLiteral("clock"), Colors::systemBlue()},
        {QStringLiteral("Productive"), QStringLiteral("checkmark.circle"), Colors::systemGreen()},
        {QStringLiteral("Pomodoros"), QStringLiteral("timer"), Colors::systemRed()},
        {QStringLiteral("Focus Sessions"), QStringLiteral("brain.head.profile"), Colors::systemPurple()},
        {QStringLiteral("Active Days"), QStringLiteral("calendar"), Colors::systemOrange()},
    };
    // The object name is the title without spaces, e.g. "statTotalTracked".
    for (const auto &card : cards) {
        auto *stat = new StatCard(card.title, card.symbol, card.colour, this);
        stat->setObjectName(QStringLiteral("stat") + QString(card.title).remove(u' '));
        m_cards.append(stat);
    }
    setFigures({});
}

void StatsRow::setFigures(const AnalyticsFigures &figures)
{
    // These five values must stay in the same order and number as the cards above, since they are
    // matched to cards by index.
    const QStringList shown {
        formatTime(figures.totalSeconds),
        productiveText(figures.productiveSeconds, figures.productivePercent),
        pomodoroText(figures.totalPomos),
        QString::number(figures.sessions.size()),
        QString::number(figures.activeDays),
    };
    for (int i = 0; i < m_cards.size(); ++i)
        m_cards[i]->setValue(shown[i]);
    // A longer value may need wider cards, and so another arrangement.
    updateGeometry();
    // Placing the cards here as well catches a change of card minimum when no resize event
    // follows.
    placeCards();
}

namespace {
constexpr int Gap = 12;
// Rows of five, of three and two, of two, of one.
constexpr int Columns[] = {5, 3, 2, 1};

// Ceiling division: 5 cards in 3 columns need (5 + 2) / 3 = 2 rows.
int rowsFor(int cards, int columns)
{
    return (cards + columns - 1) / columns;
}
} // namespace

QSize StatsRow::cardMinimum() const
{
    // The cards share the width equally, so each is held to the widest card's need.
    QSize least;
    for (const StatCard *card : m_cards)
        least = least.expandedTo(QSize(card->minimumSizeHint().width(), card->sizeHint().height()));
    return least;
}

int StatsRow::columnsAt(int width) const
{
    const int least = cardMinimum().width();
    // Takes the first count that fits: with a least card width of 120 and the 12 gap, five need
    // 648; at a width of 600 three fit (384) and are chosen.
    for (const int columns : Columns)
        if (columns * least + (columns - 1) * Gap <= width)
            return columns;
    return 1;
}

int StatsRow::heightForWidth(int width) const
{
    const int rows = rowsFor(int(m_cards.size()), columnsAt(width));
    // The gaps go only between rows, so one row has none.
    return rows * cardMinimum().height() + (rows - 1) * Gap;
}

QSize StatsRow::sizeHint() const
{
    // The preferred width holds all five cards in one row.
    const int width = 5 * cardMinimum().width() + 4 * Gap;
    return {width, heightForWidth(width)};
}

QSize StatsRow::minimumSizeHint() const
{
    // Three side by side at the least: a window's least width holds them.
    const int width = 3 * cardMinimum().width() + 2 * Gap;
    return {width, heightForWidth(width)};
}

void StatsRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeCards();
}

void StatsRow::placeCards()
{
    const int columns = columnsAt(width());
    // Cards widen to share the space left after the gaps: at 600 with three columns each is (600 −
    // 24) / 3 = 192.
    const int cardWidth = (width() - (columns - 1) * Gap) / columns;
    const int cardHeight = cardMinimum().height();
    for (int i = 0; i < m_cards.size(); ++i)
        m_cards[i]->setGeometry(
            (i % columns) * (cardWidth + Gap), (i / columns) * (cardHeight + Gap), cardWidth, cardHeight);
}

QStringList StatsRow::values() const
{
    QStringList shown;
    for (const StatCard *card : m_cards)
        shown.append(card->value());
    return shown;
}
