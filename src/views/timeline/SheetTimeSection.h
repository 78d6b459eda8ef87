#pragma once

#include "views/common/TintedRow.h"

class HourMinutePicker;
class QDateTimeEdit;
class QLabel;

// The "Time" panel both timeline sheets share: the start and the end, each
// as hour and minute menus over a time field, the duration between them and,
// in the manual-entry sheet, the start presets. It holds the two times; the
// sheet reads them when it saves.
class SheetTimeSection final : public TintedRow
{
    Q_OBJECT

public:
    SheetTimeSection(double start, double end, bool withPresets, QWidget *parent = nullptr);

    double start() const { return m_start; }
    double end() const { return m_end; }
    // Whole seconds from start to end, 0 when the end is not after the start.
    int duration() const;

signals:
    // Either time changed by the user's hand.
    void timesChanged();

private:
    QWidget *makeColumn(const QString &name, HourMinutePicker *picker, QDateTimeEdit *field);
    QWidget *makePresetRow();
    void setStart(double start);
    void setEnd(double end);
    // Shows both times in every control and the duration between them.
    void showTimes();

    double m_start;
    double m_end;
    HourMinutePicker *m_startPicker;
    HourMinutePicker *m_endPicker;
    QDateTimeEdit *m_startField;
    QDateTimeEdit *m_endField;
    QLabel *m_duration;
};
