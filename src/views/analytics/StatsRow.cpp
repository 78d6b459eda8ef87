#include "views/analytics/StatsRow.h"

#include <algorithm>

#include <QHBoxLayout>

#include "views/analytics/StatCard.h"
#include "views/common/Colors.h"

StatsRow::StatsRow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("statsRow"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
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
    for (const auto &card : cards) {
        auto *stat = new StatCard(card.title, card.symbol, card.colour, this);
        stat->setObjectName(QStringLiteral("stat") + QString(card.title).remove(u' '));
        row->addWidget(stat, 1);
        m_cards.append(stat);
    }
    setFigures({});
}

void StatsRow::setFigures(const AnalyticsFigures &figures)
{
    const QStringList shown {
        formatTime(figures.totalSeconds),
        productiveText(figures.productiveSeconds, figures.productivePercent),
        pomodoroText(figures.totalPomos),
        QString::number(figures.sessions.size()),
        QString::number(figures.activeDays),
    };
    for (int i = 0; i < m_cards.size(); ++i)
        m_cards[i]->setValue(shown[i]);
    equaliseWidths();
}

void StatsRow::equaliseWidths()
{
    // The five cards share the row equally: a layout gives a card whose title
    // or value needs more room a wider share, so each is held to the widest
    // card's need. The row's own minimum follows, and the window's covers it.
    int widest = 0;
    for (const StatCard *card : std::as_const(m_cards))
        widest = std::max(widest, card->minimumSizeHint().width());
    for (StatCard *card : std::as_const(m_cards))
        card->setMinimumWidth(widest);
}

QStringList StatsRow::values() const
{
    QStringList shown;
    for (const StatCard *card : m_cards)
        shown.append(card->value());
    return shown;
}
