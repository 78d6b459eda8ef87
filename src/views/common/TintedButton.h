#pragma once

#include <QColor>

#include "views/common/RingedButton.h"

// A whole row that acts as one button (the popover's review banner): its
// children laid out on a translucent tint, pressed by a click anywhere on it,
// Space or Enter, and ringed while the keyboard focus is on it. Its
// accessible name is what the owner gives it.
class TintedButton final : public RingedButton
{
    Q_OBJECT

public:
    explicit TintedButton(QWidget *parent = nullptr);

    void setTint(const QColor &tint);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QColor m_tint = Qt::transparent;
};
