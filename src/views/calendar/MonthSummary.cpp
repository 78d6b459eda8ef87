/*
 * Builds the month summary's widgets once, then refills them from each month's data. The
 * constructor lays out a heading, four stat cards, and a category block holding a strip and a
 * fixed number of legend rows. setData derives every figure through monthFigures, colours the
 * cards, and passes the largest categories to the strip and legend. The strip and legend share one
 * colour list, so a legend dot always matches its segment.
 */
#include "views/calendar/MonthSummary.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "views/calendar/CalendarFigures.h"
#include "views/calendar/CategoryStrip.h"
#include "views/calendar/MonthStatCard.h"
#include "views/common/CategoryLook.h"
#include "views/common/Colors.h"
#include "views/common/Dot.h"
#include "views/common/TextStyles.h"
#include "views/common/ToneColour.h"

namespace {

// The strip and the legend show a category the list does not hold in gray, as "Other".
QColor segmentColour(const QList<Category> &categories, qint64 id)
{
    // find gives null for an id absent from the list, so such a category falls back to gray.
    const Category *category = CategoryLook::find(categories, id);
    return category ? category->color() : Colors::systemGray();
}

QString legendName(const QList<Category> &categories, qint64 id)
{
    const Category *category = CategoryLook::find(categories, id);
    return category ? category->name : QStringLiteral("Other");
}

} // namespace

MonthSummary::MonthSummary(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("monthSummary"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(TextStyles::makeLabel(
        QStringLiteral("Month Summary"), TextStyles::font(TextStyles::Style::headline), Colors::label(), this));

    auto *cards = new QHBoxLayout;
    cards->setSpacing(12);
    m_activeDays = new MonthStatCard(QStringLiteral("Active Days"), this);
    m_averageHours = new MonthStatCard(QStringLiteral("Avg/Day"), this);
    m_productive = new MonthStatCard(QStringLiteral("Productive"), this);
    m_pomodoros = new MonthStatCard(QStringLiteral("Pomodoros"), this);
    m_activeDays->setObjectName(QStringLiteral("activeDaysCard"));
    m_averageHours->setObjectName(QStringLiteral("averageHoursCard"));
    m_productive->setObjectName(QStringLiteral("productiveCard"));
    m_pomodoros->setObjectName(QStringLiteral("pomodorosCard"));
    for (MonthStatCard *card : {m_activeDays, m_averageHours, m_productive, m_pomodoros})
        cards->addWidget(card, 1);
    column->addLayout(cards);

    m_categoryBlock = new QWidget(this);
    m_categoryBlock->setObjectName(QStringLiteral("categoryBlock"));
    auto *block = new QVBoxLayout(m_categoryBlock);
    block->setContentsMargins(0, 0, 0, 0);
    block->setSpacing(6);
    block->addWidget(TextStyles::makeLabel(QStringLiteral("Time by Category"),
        TextStyles::font(TextStyles::Style::subheadline, QFont::Medium), Colors::label(), m_categoryBlock));
    m_strip = new CategoryStrip(m_categoryBlock);
    block->addWidget(m_strip);
    auto *legend = new QHBoxLayout;
    legend->setSpacing(12);
    // Legend rows are made once, LegendEntries of them; setData only fills or hides them.
    for (int i = 0; i < LegendEntries; ++i) {
        auto *item = new QWidget(m_categoryBlock);
        item->setObjectName(QStringLiteral("legendItem"));
        auto *row = new QHBoxLayout(item);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(4);
        auto *dot = new Dot(6, item);
        auto *name
            = TextStyles::makeLabel(QString(), TextStyles::font(TextStyles::Style::caption2), Colors::label(), item);
        row->addWidget(dot);
        row->addWidget(name);
        legend->addWidget(item);
        m_legendItems.append(item);
        m_legendDots.append(dot);
        m_legendNames.append(name);
    }
    legend->addStretch(1);
    block->addLayout(legend);
    column->addWidget(m_categoryBlock);
}

void MonthSummary::setData(
    const QMap<QString, DaySummary> &summaries, const QMap<QString, int> &pomoCounts, const QList<Category> &categories)
{
    // All four cards and the category block read from this one computation.
    const MonthFigures figures = monthFigures(summaries, pomoCounts);
    m_activeDays->setValue(QString::number(figures.activeDays), Colors::systemBlue());
    m_averageHours->setValue(averageHoursText(figures.averageHours), Colors::systemPurple());
    // The percentage picks its card colour through productiveTone.
    m_productive->setValue(QString::number(figures.productivePercent) + QLatin1Char('%'),
        toneColour(productiveTone(figures.productivePercent)));
    m_pomodoros->setValue(QStringLiteral("\U0001F345 ") + QString::number(figures.pomodoros), Colors::systemRed());

    // A month with no tracked second hides the whole category block, though the cards still show.
    m_categoryBlock->setVisible(figures.totalSeconds >= 1);
    // Takes at most BarSegments entries, and fewer when the month has fewer categories.
    const QList<CategorySeconds> top = figures.categories.mid(0, BarSegments);
    QList<QColor> colours;
    for (const CategorySeconds &entry : top)
        colours.append(segmentColour(categories, entry.categoryID));
    m_strip->setData(top, colours, figures.totalSeconds);
    // Rows past top's length are hidden. With two categories, rows 0 and 1 are filled and every
    // later row is hidden.
    for (int i = 0; i < m_legendItems.size(); ++i) {
        const bool shown = i < top.size();
        m_legendItems[i]->setVisible(shown);
        if (!shown)
            continue;
        m_legendDots[i]->setColour(colours[i]);
        m_legendNames[i]->setText(TextStyles::bounded(legendName(categories, top[i].categoryID)));
    }
}
