#pragma once

#include <QColor>
#include <QVariantAnimation>
#include <QWidget>

// The thin bar at the leading edge of a task row that marks the active task.
// Its fill fades in and out over a fifth of a second.
class ActiveBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Width = 3;
    static constexpr int FadeMs = 200;

    explicit ActiveBar(QWidget *parent = nullptr);

    // The colour the bar is heading for: the accent, or transparent.
    QColor target() const { return m_target; }
    void setTarget(const QColor &colour);
    QColor shown() const { return m_shown; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_target = Qt::transparent;
    QColor m_shown = Qt::transparent;
    QVariantAnimation m_fade;
};
