#pragma once

#include <QColor>
#include <QVariantAnimation>
#include <QWidget>

// The thin bar at the leading edge of a task row that marks the active task.
// It fades in and out over a fifth of a second; a new colour (the timer
// changed its mode) shows at once.
class ActiveBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Width = 3;
    static constexpr int FadeMs = 200;

    explicit ActiveBar(QWidget *parent = nullptr);

    QColor colour() const { return m_colour; }
    void setColour(const QColor &colour);
    bool isOn() const { return m_on; }
    void setOn(bool on);
    // How much of the bar shows at this moment of the fade, 0 to 1.
    double shownOpacity() const { return m_shown; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_colour;
    bool m_on = false;
    double m_shown = 0.0;
    QVariantAnimation m_fade;
};
