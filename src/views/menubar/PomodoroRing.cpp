/*
 * Draws the progress ring. setProgress records the target and either shows it at once or runs a
 * 500 ms linear animation from the value now drawn, and every shown value passes through
 * showProgress. showProgress repaints only the bounds of the changed arc, and only when the drawn
 * span in sixteenths of a degree changes. paintEvent lays the cached track, the live arc and the
 * cached centre symbol over one another; setColour and setCentreText clear their cache, and a
 * change of pixel ratio rebuilds both caches on the next paint.
 */
#include "views/menubar/PomodoroRing.h"

#include <QPainter>

#include "views/common/Colors.h"
#include "views/common/TextStyles.h"
#include "views/menubar/QuickSummaryFigures.h"

// Delegates with the default diameter, line width and a track opacity of 0.2.
PomodoroRing::PomodoroRing(QWidget *parent) : PomodoroRing(Diameter, LineWidth, 0.2, parent) { }

PomodoroRing::PomodoroRing(int diameter, double lineWidth, double trackOpacity, QWidget *parent)
    : QWidget(parent),
      m_diameter(diameter),
      m_lineWidth(lineWidth),
      m_trackOpacity(trackOpacity),
      m_animation(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("pomodoroRing"));
    setFixedSize(diameter, diameter);
    m_animation->setObjectName(QStringLiteral("ringAnimation"));
    m_animation->setDuration(500);
    m_animation->setEasingCurve(QEasingCurve::Linear);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        const double progress = value.toDouble();
        // Frames in between that would move the arc by less than a device
        // pixel are skipped; the last one always lands on the target.
        if (progress == m_target || ringArcNeedsRepaint(m_shown, progress, radius(), devicePixelRatioF()))
            showProgress(progress);
    });
}

void PomodoroRing::setColour(const QColor &colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    // The track is drawn in the colour, so it is cleared and made again on the next paint.
    m_track = {};
    update();
}

void PomodoroRing::setCentreText(const QString &text)
{
    if (text == m_centreText)
        return;
    m_centreText = text;
    m_centreSymbol = {};
    update();
}

void PomodoroRing::setProgress(double progress)
{
    // An unchanged target returns early, so an animation already heading there keeps running.
    if (progress == m_target)
        return;
    m_target = progress;
    m_animation->stop();
    // Nobody sees a hidden ring move; it shows the right value when it next
    // appears. A change of less than a device pixel has nothing to glide
    // through: it is drawn at once, in one frame.
    if (!isVisible() || !ringArcNeedsRepaint(m_shown, progress, radius(), devicePixelRatioF())) {
        showProgress(progress);
        return;
    }
    // Starts from the value drawn now, so a new target in mid-glide carries on from where the arc
    // is.
    m_animation->setStartValue(m_shown);
    m_animation->setEndValue(progress);
    m_animation->start();
}

double PomodoroRing::radius() const
{
    return ringRect(size(), m_lineWidth).width() / 2.0;
}

void PomodoroRing::showProgress(double progress)
{
    const double before = m_shown;
    m_shown = progress;
    // For example, progress 0.5 and 0.50001 both round to a span of -2880 sixteenths, so nothing
    // is repainted.
    if (ringSpanAngle16(before) != ringSpanAngle16(progress))
        update(ringArcChangeBounds(size(), m_lineWidth, before, progress).toAlignedRect());
}

QPixmap PomodoroRing::blankLayer() const
{
    const qreal ratio = devicePixelRatioF();
    // Sized in device pixels: a 38-pixel ring at ratio 2 gives a 76 by 76 pixmap.
    QPixmap layer((QSizeF(size()) * ratio).toSize());
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    return layer;
}

const QPixmap &PomodoroRing::track()
{
    // Made again on a screen of another pixel ratio.
    if (m_track.isNull() || m_track.devicePixelRatio() != devicePixelRatioF()) {
        m_track = blankLayer();
        QPainter painter(&m_track);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Colors::withOpacity(m_colour, m_trackOpacity), m_lineWidth));
        painter.drawEllipse(ringRect(size(), m_lineWidth));
    }
    return m_track;
}

const QPixmap &PomodoroRing::centreSymbol()
{
    if (m_centreSymbol.isNull() || m_centreSymbol.devicePixelRatio() != devicePixelRatioF()) {
        m_centreSymbol = blankLayer();
        QPainter painter(&m_centreSymbol);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(palette().color(foregroundRole()));
        painter.setFont(TextStyles::emoji(12));
        painter.drawText(rect(), Qt::AlignCenter, m_centreText);
    }
    return m_centreSymbol;
}

void PomodoroRing::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawPixmap(0, 0, track());

    // The span is negative, drawn clockwise, and zero for progress at or below zero or NaN, so no
    // arc is drawn then.
    if (const int span = ringSpanAngle16(m_shown); span != 0) {
        painter.setPen(QPen(m_colour, m_lineWidth, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(ringRect(size(), m_lineWidth), kRingStartAngle16, span);
    }

    if (!m_centreText.isEmpty())
        painter.drawPixmap(0, 0, centreSymbol());
}
