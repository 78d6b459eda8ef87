#include "views/menubar/QuickSummaryFigures.h"

#include <numbers>

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

QString formatSeconds(qint64 seconds)
{
    if (seconds < 60)
        return QString::number(seconds) + QLatin1Char('s');
    if (seconds >= 3600)
        return QStringLiteral("%1h %2m").arg(seconds / 3600).arg((seconds % 3600) / 60);
    return QString::number(seconds / 60) + QLatin1Char('m');
}

QList<CategorySeconds> topCategories(QList<CategorySeconds> entries, int count)
{
    std::stable_sort(entries.begin(), entries.end(),
        [](const CategorySeconds &a, const CategorySeconds &b) { return a.seconds > b.seconds; });
    if (entries.size() > count)
        entries.resize(std::max(count, 0));
    return entries;
}

int productivePercent(double ratio)
{
    // A NaN or infinite ratio cannot come from a day with tracked time, but
    // converting one to int would be undefined.
    if (!std::isfinite(ratio))
        return 0;
    return static_cast<int>(std::clamp(std::trunc(ratio * 100.0), -1e9, 1e9));
}

ProductiveTone productiveTone(int percent)
{
    if (percent > 60)
        return ProductiveTone::Good;
    if (percent > 30)
        return ProductiveTone::Fair;
    return ProductiveTone::Poor;
}

QString productiveText(int percent)
{
    return QString::number(percent) + QStringLiteral("% productive today");
}

double barFraction(qint64 seconds, qint64 total)
{
    if (total < 1)
        return 0.0;
    return double(seconds) / double(total);
}

int ringSpanAngle16(double progress)
{
    if (!(progress > 0.0)) // also NaN
        return 0;
    return -static_cast<int>(std::lround(std::min(progress, 1.0) * 360.0 * 16.0));
}

QRectF ringRect(const QSizeF &size, double lineWidth)
{
    const double side = std::min(size.width(), size.height()) - lineWidth;
    return {(size.width() - side) / 2.0, (size.height() - side) / 2.0, std::max(side, 0.0), std::max(side, 0.0)};
}

double ringArcShift(double fromProgress, double toProgress, double radius, double devicePixelRatio)
{
    // Measured on what is drawn: the span in QPainter's sixteenths of a degree.
    const int sixteenths = std::abs(ringSpanAngle16(toProgress) - ringSpanAngle16(fromProgress));
    return sixteenths / 16.0 * std::numbers::pi / 180.0 * radius * devicePixelRatio;
}

bool ringArcNeedsRepaint(double paintedProgress, double progress, double radius, double devicePixelRatio)
{
    return ringArcShift(paintedProgress, progress, radius, devicePixelRatio) >= 1.0;
}

QRectF ringArcChangeBounds(const QSizeF &size, double lineWidth, double fromProgress, double toProgress)
{
    const QRectF circle = ringRect(size, lineWidth);
    const QPointF centre = circle.center();
    const double radius = circle.width() / 2.0;
    // Progress runs clockwise from twelve o'clock; angles in radians, y down.
    const auto pointAt = [&](double progress) {
        const double angle = std::clamp(progress, 0.0, 1.0) * 2.0 * std::numbers::pi;
        return QPointF(centre.x() + radius * std::sin(angle), centre.y() - radius * std::cos(angle));
    };
    const double from = std::clamp(std::min(fromProgress, toProgress), 0.0, 1.0);
    const double to = std::clamp(std::max(fromProgress, toProgress), 0.0, 1.0);
    // Built from points by hand: QRectF::united skips rectangles of no size.
    const QPointF start = pointAt(from);
    double left = start.x(), right = start.x(), top = start.y(), bottom = start.y();
    const auto include = [&](const QPointF &point) {
        left = std::min(left, point.x());
        right = std::max(right, point.x());
        top = std::min(top, point.y());
        bottom = std::max(bottom, point.y());
    };
    include(pointAt(to));
    // The arc bulges out to every quarter it passes.
    for (double quarter = 0.25; quarter < 1.0; quarter += 0.25) {
        if (quarter > from && quarter < to)
            include(pointAt(quarter));
    }
    const QRectF bounds(QPointF(left, top), QPointF(right, bottom));
    // Half the line either side, the round cap beyond each end, and a pixel of antialiasing.
    const double margin = lineWidth / 2.0 + 2.0;
    return bounds.adjusted(-margin, -margin, margin, margin).intersected(QRectF(QPointF(0, 0), size));
}
