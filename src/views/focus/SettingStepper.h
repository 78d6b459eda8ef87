#pragma once

#include <functional>

#include <QWidget>

#include "views/focus/FocusFigures.h"

class QLabel;
class QToolButton;

// One timer setting's value with its unit and a pair of step buttons. It shows
// the value it is given as it is, even outside the range, and writes only on a
// click; the click's new value comes from stepSetting(), so no step leaves the
// range.
class SettingStepper : public QWidget
{
    Q_OBJECT

public:
    SettingStepper(const SettingRow &row, std::function<void(qint64)> write, QWidget *parent = nullptr);

    qint64 value() const { return m_value; }
    // The value's box is at least 90 wide; the sheet widens every row's to the widest text.
    int valueWidthHint() const;
    void setValueWidth(int width);
    void setValue(qint64 value);
    QString valueText() const;
    // One click on the lower (false) or the higher (true) button.
    void step(bool up);
    QToolButton *downButton() const { return m_down; }
    QToolButton *upButton() const { return m_up; }

private:
    SettingRow m_row;
    std::function<void(qint64)> m_write;
    qint64 m_value = 0;
    QLabel *m_text = nullptr;
    QToolButton *m_down = nullptr;
    QToolButton *m_up = nullptr;
};
