/*
 * Keeps two combo boxes in step with the moment held in m_time. showTime() selects the hour and
 * minute entries for that moment in the zone captured at construction. A user's pick goes through
 * SheetTimes, which builds a new moment with only the hour or the minute replaced. When the day
 * cannot hold the picked time, the menus are restored and timeChanged is not emitted.
 */
#include "views/timeline/HourMinutePicker.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

#include "platform/LocalZone.h"
#include "views/common/Colors.h"
#include "views/common/RingedComboBox.h"
#include "views/common/TextStyles.h"
#include "views/timeline/SheetTimes.h"

namespace {
constexpr int kHourMenuWidth = 82;
constexpr int kMinuteMenuWidth = 54;
} // namespace

HourMinutePicker::HourMinutePicker(const QString &name, QWidget *parent)
    : QWidget(parent),
      m_zone(LocalZone::current()),
      m_hour(new RingedComboBox(this)),
      m_minute(new RingedComboBox(this))
{
    setObjectName(QStringLiteral("hourMinutePicker"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);

    m_hour->setObjectName(QStringLiteral("hourMenu"));
    m_hour->setAccessibleName(name + QStringLiteral(" hour"));
    m_hour->setFixedWidth(kHourMenuWidth);
    m_hour->setMaxVisibleItems(24);
    // Each item's data carries the hour number, so hourChosen reads that value rather than parsing
    // the label.
    for (int hour = 0; hour < 24; ++hour)
        m_hour->addItem(SheetTimes::hourMenuLabel(hour), hour);

    m_minute->setObjectName(QStringLiteral("minuteMenu"));
    m_minute->setAccessibleName(name + QStringLiteral(" minute"));
    m_minute->setFixedWidth(kMinuteMenuWidth);
    m_minute->setMaxVisibleItems(12);
    for (const int minute : SheetTimes::minuteSteps)
        m_minute->addItem(SheetTimes::minuteMenuLabel(minute), minute);

    row->addWidget(m_hour, 0, Qt::AlignVCenter);
    row->addWidget(TextStyles::makeLabel(QStringLiteral(":"), TextStyles::font(TextStyles::Style::caption),
                       Colors::secondaryLabel(), this),
        0, Qt::AlignVCenter);
    row->addWidget(m_minute, 0, Qt::AlignVCenter);
    row->addStretch(1);

    // `activated` is the user's choice only, never a re-sync from setTime().
    connect(m_hour, &QComboBox::activated, this, &HourMinutePicker::hourChosen);
    connect(m_minute, &QComboBox::activated, this, &HourMinutePicker::minuteChosen);
    // Selects the entries for the initial m_time of 0 until the owner calls setTime().
    showTime();
}

void HourMinutePicker::setTime(double time)
{
    m_time = time;
    showTime();
}

void HourMinutePicker::hourChosen(int index)
{
    choose(SheetTimes::withHour(m_time, m_hour->itemData(index).toInt(), m_zone));
}

void HourMinutePicker::minuteChosen(int index)
{
    choose(SheetTimes::withMinute(m_time, m_minute->itemData(index).toInt(), m_zone));
}

// withHour and withMinute answer nothing for a time the day cannot hold; m_time is then unchanged
// and the menus are re-selected from it.
void HourMinutePicker::choose(std::optional<double> chosen)
{
    if (!chosen) {
        showTime();
        return;
    }
    // m_time is stored before showTime() so that the menus and the emitted value describe the same
    // moment.
    m_time = *chosen;
    showTime();
    emit timeChanged(m_time);
}

void HourMinutePicker::showTime()
{
    // Re-selecting an entry must not write its value back: the minute menu
    // shows 35 for 10:37, and writing 35 would lose the exact minute.
    const QSignalBlocker hourBlocker(m_hour);
    const QSignalBlocker minuteBlocker(m_minute);
    m_hour->setCurrentIndex(SheetTimes::shownHour(m_time, m_zone));
    // Integer division picks the five-minute entry at or below the minute: 37 / 5 gives entry 7.
    m_minute->setCurrentIndex(SheetTimes::shownMinute(m_time, m_zone) / 5);
}
