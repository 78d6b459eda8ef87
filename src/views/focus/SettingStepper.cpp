/*
 * Shows one timer setting as a right-aligned value label beside a minus and a plus button. A click
 * runs stepSetting on the current value and, if that changes it, hands the new value to the write
 * callback. The label and the buttons' enabled state change only in setValue, so the owner must
 * pass the stored value back after each write for the row to move.
 */
#include "views/focus/SettingStepper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "views/common/Colors.h"
#include "views/common/TextStyles.h"
#include "views/common/RingedButton.h"

using namespace Qt::StringLiterals;

SettingStepper::SettingStepper(const SettingRow &row, std::function<void(qint64)> write, QWidget *parent)
    : QWidget(parent), m_row(row), m_write(std::move(write))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    m_text = TextStyles::makeLabel(
        {}, TextStyles::digits(TextStyles::Style::subheadline, QFont::DemiBold), Colors::label(), this);
    m_text->setObjectName(u"settingValue"_s);
    // Fixed to the widest text the row can show, so the buttons stay put as the digits change.
    m_text->setFixedWidth(valueWidthHint());
    m_text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(m_text);

    // The two halves of one control, as a stepper draws them.
    auto *pair = new QHBoxLayout;
    pair->setSpacing(0);
    const auto makeButton = [this, pair](const QString &text, const QString &name, bool up) {
        auto *button = new RingedToolButton(this);
        button->setText(text);
        button->setObjectName(name);
        button->setAccessibleName((up ? u"Increase "_s : u"Decrease "_s) + m_row.label);
        button->setFixedSize(24, 22);
        // Held down, a button repeats its click, and each repeat steps from m_value as it stands
        // at that moment.
        button->setAutoRepeat(true);
        connect(button, &QToolButton::clicked, this, [this, up] { step(up); });
        pair->addWidget(button);
        return button;
    };
    m_down = makeButton(u"−"_s, u"settingDown"_s, false);
    m_up = makeButton(u"+"_s, u"settingUp"_s, true);
    layout->addLayout(pair);
}

int SettingStepper::valueWidthHint() const
{
    // The pixel width of the row's highest value, such as "90 min" for Focus duration, in the
    // label's own font plus 2, or 90 if that is wider.
    return std::max(90, m_text->fontMetrics().horizontalAdvance(settingValueText(m_row.highest, m_row.unit)) + 2);
}

void SettingStepper::setValueWidth(int width)
{
    m_text->setFixedWidth(width);
}

void SettingStepper::setValue(qint64 value)
{
    m_value = value;
    m_text->setText(valueText());
    // A button is enabled only when its click would change the value, so an out-of-range value
    // disables the button pointing away from the range.
    m_down->setEnabled(canStepSetting(value, m_row, false));
    m_up->setEnabled(canStepSetting(value, m_row, true));
}

QString SettingStepper::valueText() const
{
    return settingValueText(m_value, m_row.unit);
}

void SettingStepper::step(bool up)
{
    const qint64 next = stepSetting(m_value, m_row, up);
    // A click at an end returns here, so the callback never receives an unchanged value.
    if (next == m_value)
        return;
    // The timer announces the change, and the announcement sets the shown value.
    m_write(next);
}
