#pragma once

#include <functional>

#include <QList>

#include "views/common/SheetFit.h"

class PomodoroTimer;
class SettingStepper;

// The sheet of the timer's four settings. Each click of a stepper writes the
// timer at once, so the tab and the tray follow before "Done". "Done", Esc
// and the window's close button all report through the same callback: the
// tab that opened the sheet stores the values and closes it.
class TimerSettingsSheet : public SheetFit::Dialog
{
    Q_OBJECT

public:
    explicit TimerSettingsSheet(PomodoroTimer &timer, QWidget *parent = nullptr);

    void setOnDone(std::function<void()> handler) { m_onDone = std::move(handler); }
    // Closes the sheet; what the presenter calls from its "Done" handler.
    void closeSheet();

    // The rows' steppers: focus, short break, long break, long break after.
    const QList<SettingStepper *> &steppers() const { return m_steppers; }

    // Esc: reported as "Done".
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void refresh();

    PomodoroTimer &m_timer;
    std::function<void()> m_onDone;
    QList<SettingStepper *> m_steppers;
    bool m_closing = false;
};
