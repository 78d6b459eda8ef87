#pragma once

#include <QColor>
#include <QPixmap>
#include <QVariantAnimation>
#include <QWidget>

// The progress ring of a pomodoro phase: a faint full circle, the elapsed part
// of the phase over it from twelve o'clock clockwise, and an emoji in the
// middle. Changes of progress glide over half a second. The popover shows a
// small one; the focus tab a large one with the time laid over it.
//
// It runs all day beside a ticking timer, so it paints no more than what it
// shows changes: a frame only when the arc's end moved by a device pixel (the
// timer's one-second step in a long phase is a single repaint), only over the
// part of the arc that changed, with the track and the centre symbol drawn
// once into pixmaps.
class PomodoroRing : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Diameter = 38;
    static constexpr double LineWidth = 4.0;

    explicit PomodoroRing(QWidget *parent = nullptr);
    // A ring of another size; the track is the colour at trackOpacity.
    PomodoroRing(int diameter, double lineWidth, double trackOpacity, QWidget *parent = nullptr);

    QColor colour() const { return m_colour; }
    void setColour(const QColor &colour);
    QString centreText() const { return m_centreText; }
    void setCentreText(const QString &text);
    // The progress the ring is heading for (the timer's own value, unclamped).
    double progress() const { return m_target; }
    void setProgress(double progress);
    // The progress drawn at this moment of the animation.
    double shownProgress() const { return m_shown; }

    QSize sizeHint() const override { return {m_diameter, m_diameter}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The circle's radius, for the repaint rule.
    double radius() const;
    // Shows a new progress: repaints the part of the arc it changes.
    void showProgress(double progress);
    // A transparent pixmap of the ring's size at the screen's pixel ratio.
    QPixmap blankLayer() const;
    const QPixmap &track();
    const QPixmap &centreSymbol();

    int m_diameter = Diameter;
    double m_lineWidth = LineWidth;
    double m_trackOpacity = 0.2;
    QColor m_colour;
    QString m_centreText;
    double m_target = 0.0;
    double m_shown = 0.0;
    QVariantAnimation *m_animation = nullptr;
    QPixmap m_track;
    QPixmap m_centreSymbol;
};
