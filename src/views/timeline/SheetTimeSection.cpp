/*
 * Holds a start and an end in seconds since the epoch and shows them twice, as hour and minute
 * menus and as time-of-day edit fields, alongside the duration text. Every change goes through
 * setStart or setEnd. Each ignores an unchanged value, stores a new one, redraws both views
 * through showTimes and emits timesChanged. showTimes writes the fields under signal blockers, so
 * a redraw never loops back into the setters. When presets are asked for, each one sets the start
 * a fixed number of minutes from the current end.
 */
#include "views/timeline/SheetTimeSection.h"

#include <algorithm>
#include <cmath>

#include <QDateTime>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "views/common/Colors.h"
#include "views/common/SymbolIcons.h"
#include "views/common/TextStyles.h"
#include "views/timeline/HourMinutePicker.h"
#include "views/timeline/SheetTimes.h"
#include "views/timeline/SheetValues.h"
#include "views/timeline/StartPresetButton.h"
#include "views/timeline/TimelineTexts.h"

using TextStyles::Style;

namespace {
constexpr double kFillOpacity = 0.05;
constexpr double kRadius = 10.0;

// Milliseconds are floored, so 1.9999 s becomes 1999 ms.
QDateTime moment(double seconds)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(std::floor(seconds * 1000.0)));
}

// The inverse of moment(), up to that flooring to whole milliseconds.
double seconds(const QDateTime &moment)
{
    return double(moment.toMSecsSinceEpoch()) / 1000.0;
}

QDateTimeEdit *makeTimeField(const QString &name, QWidget *parent)
{
    auto *field = new QDateTimeEdit(parent);
    field->setAccessibleName(name + QStringLiteral(" time"));
    // The value keeps its full date and time even though only the display format's parts are
    // editable.
    field->setDisplayFormat(shortTimeFormat());
    field->setFont(TextStyles::font(Style::caption));
    field->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return field;
}
} // namespace

SheetTimeSection::SheetTimeSection(double start, double end, bool withPresets, QWidget *parent)
    : TintedRow(parent),
      m_start(start),
      m_end(end),
      m_startPicker(new HourMinutePicker(QStringLiteral("Start"), this)),
      m_endPicker(new HourMinutePicker(QStringLiteral("End"), this)),
      m_startField(makeTimeField(QStringLiteral("Start"), this)),
      m_endField(makeTimeField(QStringLiteral("End"), this)),
      m_duration(
          TextStyles::makeLabel(QString(), TextStyles::digits(Style::title3, QFont::DemiBold), Colors::label(), this))
{
    setObjectName(QStringLiteral("timeSection"));
    setTint(Colors::withOpacity(Colors::secondaryLabel(), kFillOpacity));
    setRadius(kRadius);
    m_startPicker->setObjectName(QStringLiteral("startPicker"));
    m_endPicker->setObjectName(QStringLiteral("endPicker"));
    m_startField->setObjectName(QStringLiteral("startField"));
    m_endField->setObjectName(QStringLiteral("endField"));
    m_duration->setObjectName(QStringLiteral("durationText"));
    m_duration->setAlignment(Qt::AlignRight);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);
    column->addWidget(TextStyles::makeLabel(
        QStringLiteral("Time"), TextStyles::font(Style::subheadline, QFont::Medium), Colors::label(), this));

    auto *row = new QHBoxLayout;
    row->setSpacing(16);
    row->addWidget(makeColumn(QStringLiteral("Start"), m_startPicker, m_startField), 0, Qt::AlignVCenter);
    auto *arrow = new QLabel(this);
    arrow->setPixmap(symbolIcon(QStringLiteral("arrow.right")).pixmap(14, 14));
    arrow->setAccessibleName(QStringLiteral("to"));
    row->addWidget(arrow, 0, Qt::AlignVCenter);
    row->addWidget(makeColumn(QStringLiteral("End"), m_endPicker, m_endField), 0, Qt::AlignVCenter);
    row->addStretch(1);
    auto *durationBox = new QWidget(this);
    auto *durationColumn = new QVBoxLayout(durationBox);
    durationColumn->setContentsMargins(0, 0, 0, 0);
    durationColumn->setSpacing(2);
    // m_duration was created with the section as its parent; it is moved into durationBox so that
    // the box's layout holds it.
    m_duration->setParent(durationBox);
    durationColumn->addWidget(m_duration, 0, Qt::AlignRight);
    durationColumn->addWidget(TextStyles::makeLabel(QStringLiteral("duration"), TextStyles::font(Style::caption2),
                                  Colors::secondaryLabel(), durationBox),
        0, Qt::AlignRight);
    row->addWidget(durationBox, 0, Qt::AlignVCenter);
    column->addLayout(row);
    if (withPresets)
        column->addWidget(makePresetRow());

    connect(m_startPicker, &HourMinutePicker::timeChanged, this, &SheetTimeSection::setStart);
    connect(m_endPicker, &HourMinutePicker::timeChanged, this, &SheetTimeSection::setEnd);
    // The time fields keep the start at or before the end (the menus and the
    // presets may cross them). A field that shows only the time of day takes
    // a range as times of day, whatever the dates, so the limit is kept here.
    connect(m_startField, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime &value) {
        // The start is capped at the later of the two current times. With start 9:00 and end
        // 10:00, typing 10:30 gives 10:00. If the cap leaves the start unchanged, setStart returns
        // early, so showTimes is called here to replace the rejected value still shown in the
        // field.
        const double start = std::min(seconds(value), std::max(m_start, m_end));
        if (start == m_start)
            showTimes();
        setStart(start);
    });
    connect(m_endField, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime &value) {
        // This mirrors the start: the end is raised to at least the earlier of the two times, and
        // a clamp back to the old end redraws the field.
        const double end = std::max(seconds(value), std::min(m_start, m_end));
        if (end == m_end)
            showTimes();
        setEnd(end);
    });
    // Fills the menus, fields and duration from the constructor's values without emitting
    // timesChanged.
    showTimes();
}

int SheetTimeSection::duration() const
{
    return SheetTimes::durationSeconds(m_start, m_end);
}

QWidget *SheetTimeSection::makeColumn(const QString &name, HourMinutePicker *picker, QDateTimeEdit *field)
{
    auto *box = new QWidget(this);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(TextStyles::makeLabel(name, TextStyles::font(Style::caption), Colors::secondaryLabel(), box));
    column->addWidget(picker);
    column->addWidget(field, 0, Qt::AlignLeft);
    return box;
}

QWidget *SheetTimeSection::makePresetRow()
{
    auto *box = new QWidget(this);
    box->setObjectName(QStringLiteral("startPresets"));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(TextStyles::makeLabel(
        QStringLiteral("Start presets:"), TextStyles::font(Style::caption2), Colors::secondaryLabel(), box));
    for (const StartPreset &preset : SheetValues::startPresets()) {
        auto *button = new StartPresetButton(preset.label, box);
        // The name and tooltip negate the preset's minutes, so a preset of -15 is named preset15
        // and reads "Start 15 minutes before the end".
        button->setObjectName(QStringLiteral("preset%1").arg(-preset.minutes));
        button->setToolTip(QStringLiteral("Start %1 minutes before the end").arg(-preset.minutes));
        // Counted from the end as it is now, not from the start or the clock.
        connect(button, &QAbstractButton::clicked, this,
            [this, minutes = preset.minutes] { setStart(SheetTimes::addMinutes(m_end, minutes)); });
        row->addWidget(button);
    }
    row->addStretch(1);
    return box;
}

void SheetTimeSection::setStart(double start)
{
    // The exact comparison limits timesChanged to real changes and stops a value that comes back
    // unchanged from redrawing and signalling again.
    if (start == m_start)
        return;
    m_start = start;
    showTimes();
    emit timesChanged();
}

void SheetTimeSection::setEnd(double end)
{
    if (end == m_end)
        return;
    m_end = end;
    showTimes();
    emit timesChanged();
}

void SheetTimeSection::showTimes()
{
    // The pickers' setTime announces nothing, so only the date-time fields need blockers.
    m_startPicker->setTime(m_start);
    m_endPicker->setTime(m_end);
    {
        const QSignalBlocker startBlocker(m_startField);
        const QSignalBlocker endBlocker(m_endField);
        m_startField->setDateTime(moment(m_start));
        m_endField->setDateTime(moment(m_end));
    }
    // Duration comes from durationSeconds of the current pair and is redrawn on every change to
    // either end.
    m_duration->setText(SheetTimes::durationText(duration()));
}
