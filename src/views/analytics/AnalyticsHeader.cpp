#include "views/analytics/AnalyticsHeader.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "views/common/Colors.h"
#include "views/common/DateText.h"
#include "views/common/SymbolIcons.h"
#include "views/common/TextStyles.h"

using TextStyles::Style;

namespace {

constexpr int pickerWidth = 360;

// A segmented control: the segments joined in one rounded outline, the chosen
// one filled with the accent colour. Built from the palette's colours, so it
// reads under a light and a dark style alike.
QString segmentStyle()
{
    const QPalette palette = Colors::palette();
    return QStringLiteral(
        "QPushButton { border: 1px solid %1; border-left: none; background: %2; color: %3;"
        " padding: 3px 0px; }"
        "QPushButton[segment=\"first\"] { border-left: 1px solid %1; border-top-left-radius: 6px;"
        " border-bottom-left-radius: 6px; }"
        "QPushButton[segment=\"last\"] { border-top-right-radius: 6px; border-bottom-right-radius: 6px; }"
        "QPushButton:hover:!checked { background: %4; }"
        "QPushButton:checked { background: %5; color: %6; }")
        .arg(Colors::separator().name(), Colors::controlBackground().name(), Colors::label().name(),
            Colors::mix(Colors::controlBackground(), Colors::label(), 0.06).name(), Colors::accent().name(),
            palette.color(QPalette::HighlightedText).name());
}

QToolButton *stepButton(const QString &symbol, const QString &objectName, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setIcon(symbolIcon(symbol));
    button->setAutoRaise(true);
    button->setAccessibleName(symbolEntry(symbol).meaning);
    button->setToolTip(symbolEntry(symbol).meaning);
    return button;
}

} // namespace

AnalyticsHeader::AnalyticsHeader(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("analyticsHeader"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto *top = new QHBoxLayout;
    top->addWidget(TextStyles::makeLabel(
        QStringLiteral("Analytics"), TextStyles::font(Style::title2, QFont::Bold), Colors::label(), this));
    top->addStretch(1);
    auto *picker = new QWidget(this);
    picker->setObjectName(QStringLiteral("rangePicker"));
    picker->setAccessibleName(QStringLiteral("Range"));
    picker->setFixedWidth(pickerWidth);
    picker->setStyleSheet(segmentStyle());
    auto *segments = new QHBoxLayout(picker);
    segments->setContentsMargins(0, 0, 0, 0);
    segments->setSpacing(0);
    m_ranges = new QButtonGroup(this);
    m_ranges->setExclusive(true);
    for (TimeRange range : AnalyticsRange::all()) {
        auto *segment = new QPushButton(AnalyticsRange::label(range), picker);
        segment->setObjectName(QStringLiteral("range") + AnalyticsRange::label(range).remove(u' '));
        segment->setCheckable(true);
        if (range == AnalyticsRange::all().first())
            segment->setProperty("segment", QStringLiteral("first"));
        if (range == AnalyticsRange::all().last())
            segment->setProperty("segment", QStringLiteral("last"));
        segment->setFont(TextStyles::font(Style::subheadline));
        segment->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        m_ranges->addButton(segment, int(range));
        segments->addWidget(segment);
    }
    connect(m_ranges, &QButtonGroup::idClicked, this, [this](int id) {
        if (onRange)
            onRange(TimeRange(id));
    });
    top->addWidget(picker);
    column->addLayout(top);

    m_daySelector = new QWidget(this);
    m_daySelector->setObjectName(QStringLiteral("daySelector"));
    auto *selector = new QHBoxLayout(m_daySelector);
    selector->setContentsMargins(4, 0, 4, 0);
    selector->setSpacing(8);
    auto *previous = stepButton(QStringLiteral("chevron.left"), QStringLiteral("previousDay"), m_daySelector);
    connect(previous, &QToolButton::clicked, this, [this] {
        if (onStep)
            onStep(-1);
    });
    m_date = TextStyles::makeLabel({}, TextStyles::font(Style::subheadline, QFont::Medium), Colors::label(), this);
    m_date->setObjectName(QStringLiteral("selectedDate"));
    m_next = stepButton(QStringLiteral("chevron.right"), QStringLiteral("nextDay"), m_daySelector);
    connect(m_next, &QToolButton::clicked, this, [this] {
        if (onStep)
            onStep(1);
    });
    auto *today = new QToolButton(m_daySelector);
    today->setObjectName(QStringLiteral("todayButton"));
    today->setText(QStringLiteral("Today"));
    today->setFont(TextStyles::font(Style::caption));
    today->setAutoRaise(true);
    connect(today, &QToolButton::clicked, this, [this] {
        if (onToday)
            onToday();
    });
    m_today = today;
    selector->addWidget(previous);
    selector->addStretch(1);
    selector->addWidget(m_date);
    selector->addStretch(1);
    selector->addWidget(m_next);
    selector->addWidget(m_today);
    column->addWidget(m_daySelector);
}

void AnalyticsHeader::setState(TimeRange range, const QDate &day, bool isToday)
{
    m_ranges->button(int(range))->setChecked(true);
    m_daySelector->setVisible(range == TimeRange::day);
    m_date->setText(longDateText(day));
    m_next->setEnabled(!isToday);
    m_today->setEnabled(!isToday);
}
