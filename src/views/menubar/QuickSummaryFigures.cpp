#include "views/menubar/QuickSummaryFigures.h"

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
