/*
 * Builds the header row once in the constructor: the previous arrow, the centred title and summary
 * labels, the next arrow, Today and the add button. Each click forwards to one of the Actions
 * callbacks held in m_actions. After that, setDay is the only way in: it replaces both label texts
 * and enables the next arrow unless the shown day is today. The header changes no date itself;
 * what a callback does, and what setDay is given next, come from its owner.
 */
#include "views/timeline/TimelineDayHeader.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "views/common/Colors.h"
#include "views/common/FilledPlusIcon.h"
#include "views/common/SymbolIcons.h"
#include "views/common/TextStyles.h"
#include "views/common/RingedButton.h"

using TextStyles::Style;

TimelineDayHeader::TimelineDayHeader(Actions actions, QWidget *parent) : QWidget(parent), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("timelineDayHeader"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 10, 16, 10);

    QToolButton *previous = plainButton(
        QStringLiteral("chevron.left"), QStringLiteral("Previous day"), QStringLiteral("previousDayButton"));
    // The lambdas call through m_actions, so each callback must be set before a click: calling an
    // empty std::function throws std::bad_function_call.
    connect(previous, &QToolButton::clicked, this, [this] { m_actions.previous(); });
    row->addWidget(previous);
    // Stretches on both sides of the titles keep them centred between the previous and next
    // arrows.
    row->addStretch(1);

    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    // Both labels start empty and show nothing until the first setDay.
    m_title = TextStyles::makeLabel({}, TextStyles::font(Style::headline), Colors::label(), this);
    // The dashboard's tests and the calendar's day tap look for the day under this name.
    m_title->setObjectName(QStringLiteral("timelineDay"));
    m_summary = TextStyles::makeLabel({}, TextStyles::font(Style::caption), Colors::secondaryLabel(), this);
    m_summary->setObjectName(QStringLiteral("timelineSummary"));
    titles->addWidget(m_title, 0, Qt::AlignHCenter);
    titles->addWidget(m_summary, 0, Qt::AlignHCenter);
    row->addLayout(titles);
    row->addStretch(1);

    m_next = plainButton(QStringLiteral("chevron.right"), QStringLiteral("Next day"), QStringLiteral("nextDayButton"));
    connect(m_next, &QToolButton::clicked, this, [this] { m_actions.next(); });
    row->addWidget(m_next);

    // Today is a text button, unlike the symbol buttons made by plainButton.
    auto *today = new RingedToolButton(this);
    today->setObjectName(QStringLiteral("todayButton"));
    today->setText(QStringLiteral("Today"));
    today->setAccessibleName(QStringLiteral("Today"));
    today->setFont(TextStyles::font(Style::caption));
    today->setAutoRaise(true);
    today->setCursor(Qt::PointingHandCursor);
    connect(today, &QToolButton::clicked, this, [this] { m_actions.today(); });
    row->addSpacing(8);
    row->addWidget(today);

    QToolButton *add = plainButton(
        QStringLiteral("plus.circle.fill"), QStringLiteral("Add manual activity"), QStringLiteral("addManualButton"));
    // The symbol icon set by makeSymbolButton is replaced with a filled plus in the accent colour,
    // drawn at the button's own icon height.
    add->setIcon(filledPlusIcon(Colors::accent(), add->iconSize().height()));
    connect(add, &QToolButton::clicked, this, [this] { m_actions.add(); });
    row->addSpacing(8);
    row->addWidget(add);
}

QToolButton *TimelineDayHeader::plainButton(const QString &symbol, const QString &name, const QString &objectName)
{
    // The callers differ only by symbol, accessible name and object name; the object name is what
    // lookups by name find.
    QToolButton *button = makeSymbolButton(symbol, name, this);
    button->setObjectName(objectName);
    return button;
}

void TimelineDayHeader::setDay(const QString &title, const QString &summary, bool isToday)
{
    m_title->setText(title);
    m_summary->setText(summary);
    // Only the next arrow depends on the day; previous, Today and add stay enabled.
    m_next->setEnabled(!isToday);
}
