/*
 * Builds monochrome symbols by name as filled QPainterPaths in a 24-unit box. Lines are turned
 * into outlines with round caps and joins, then combined by union and subtraction, so each symbol
 * is one region to fill. The table maps each name to a function that builds its path. drawnSymbol
 * runs that function the first time a name is asked for and keeps the result in a static cache. A
 * name the table lacks gives an empty path, which is cached too; nothing here sets a colour.
 */
#include "views/common/DrawnSymbols.h"

#include <cmath>
#include <functional>
#include <initializer_list>

#include <QHash>
#include <QPainterPathStroker>
#include <QPolygonF>
#include <QTransform>

namespace {

// Line widths of the drawings, in the 24-unit box: the themes' symbolic
// icons draw with about 2 of 16.
constexpr qreal Line = 2.0;
// The heavier stroke of the cross, plus, checkmark and chevron marks.
constexpr qreal Bold = 2.4;

// createStroke gives the outline of the line at that width; simplified removes overlaps and
// self-intersections so later unions and subtractions act on a single clean region.
QPainterPath stroked(const QPainterPath &line, qreal width = Line)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(line).simplified();
}

// The first point starts the line and each later point extends it, so the points are joined in the
// order given.
QPainterPath polyline(std::initializer_list<QPointF> points, qreal width = Line)
{
    QPainterPath line;
    bool first = true;
    for (const QPointF &point : points) {
        if (first)
            line.moveTo(point);
        else
            line.lineTo(point);
        first = false;
    }
    return stroked(line, width);
}

QPainterPath disc(QPointF centre, qreal radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

QPainterPath ring(QPointF centre, qreal radius, qreal width = Line)
{
    // A ring is one disc minus another: centreline radius 9 and width 2 span radii 8 to 10.
    return disc(centre, radius + width / 2).subtracted(disc(centre, radius - width / 2));
}

QPainterPath roundedBox(const QRectF &box, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(box, radius, radius);
    return path;
}

QPainterPath roundedFrame(const QRectF &box, qreal radius, qreal width = Line)
{
    // The frame straddles the box edge by half the width each way, and the inner radius is clamped
    // at 0. For the calendar, radius 2.5 and width 2 give corners of 3.5 outside and 1.5 inside.
    const qreal half = width / 2;
    return roundedBox(box.adjusted(-half, -half, half, half), radius + half)
        .subtracted(roundedBox(box.adjusted(half, half, -half, -half), std::max(0.0, radius - half)));
}

QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    // Closed so that the stroke below runs round every side.
    path.closeSubpath();
    // Rounded a little at the corners, as the themes' shapes are.
    return path.united(stroked(path, 1.2));
}

QPainterPath clockHands(QPointF centre, qreal scale)
{
    // With y growing downward, one hand rises 5 from the centre and the other runs right and down,
    // both multiplied by scale.
    return polyline({centre + QPointF(0, -5 * scale), centre, centre + QPointF(3.5 * scale, 2.2 * scale)});
}

QPainterPath questionMark(QPointF centre, qreal scale, qreal width)
{
    // A hook over a stem, and the dot.
    QPainterPath hook;
    const QRectF bow(centre.x() - 2.8 * scale, centre.y() - 6.2 * scale, 5.6 * scale, 5.6 * scale);
    // Qt's angles run counterclockwise from three o'clock, so starting at 160 and sweeping -250
    // ends at 270, the bottom of the bow, where the stem drops to 1.2 below the centre.
    hook.arcMoveTo(bow, 160);
    hook.arcTo(bow, 160, -250);
    hook.lineTo(centre + QPointF(0, 1.2 * scale));
    return stroked(hook, width).united(disc(centre + QPointF(0, 4.6 * scale), width * 0.62));
}

QPainterPath checkMark(QPointF centre, qreal scale, qreal width)
{
    // The check's corner sits below and left of the centre; every offset is multiplied by scale.
    return polyline(
        {centre + QPointF(-6.5, 0.5) * scale, centre + QPointF(-2, 5) * scale, centre + QPointF(7, -5) * scale}, width);
}

QPainterPath cross(QPointF centre, qreal half, qreal width)
{
    return polyline({centre + QPointF(-half, -half), centre + QPointF(half, half)}, width)
        .united(polyline({centre + QPointF(half, -half), centre + QPointF(-half, half)}, width));
}

QPainterPath plusSign(QPointF centre, qreal half, qreal width)
{
    return polyline({centre + QPointF(0, -half), centre + QPointF(0, half)}, width)
        .united(polyline({centre + QPointF(-half, 0), centre + QPointF(half, 0)}, width));
}

// A filled circle with `mark` cut out of it, as the ".circle.fill" symbols are drawn.
QPainterPath circled(const QPainterPath &mark)
{
    // The mark is cut from a disc of radius 10, so it shows as a hole through which the background
    // appears.
    return disc({12, 12}, 10).subtracted(mark);
}

QPainterPath gear()
{
    const QPointF centre(12, 12);
    QPainterPath teeth = disc(centre, 7);
    for (int i = 0; i < 8; ++i) {
        QPainterPath tooth = roundedBox(QRectF(-1.9, -10.5, 3.8, 6), 0.8);
        // Each tooth spans from 10.5 to 4.5 above the origin and is turned by i × 45 degrees, then
        // moved to the centre, giving eight teeth that overlap the body of radius 7; a hole of
        // radius 3 is cut last.
        teeth = teeth.united(QTransform().translate(12, 12).rotate(i * 45.0).map(tooth));
    }
    return teeth.subtracted(disc(centre, 3));
}

QPainterPath pencil(QPointF offset, qreal scale)
{
    // Lying from the lower left up to the right, its point at the lower left.
    QTransform place = QTransform().translate(offset.x(), offset.y()).scale(scale, scale);
    QPainterPath body = polygon({{15.5, 4}, {20, 8.5}, {9, 19.5}, {4.5, 19.5}, {4.5, 15}});
    QPainterPath ferrule = polyline({{13.2, 6.3}, {17.7, 10.8}}, 1.3);
    // The point maps to offset + scale × p: with offset 4.8 and scale 0.6 the 24 box shrinks to
    // 14.4 and its centre stays at 12.
    return place.map(body.subtracted(ferrule));
}

// An arc of a circle with an arrow head at its end, turning the way it runs.
QPainterPath arcArrow(QPointF centre, qreal radius, qreal startDegrees, qreal sweepDegrees)
{
    QPainterPath arc;
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    arc.arcMoveTo(box, startDegrees);
    arc.arcTo(box, startDegrees, sweepDegrees);
    // The tip uses the negated sine because y grows downward, and Qt's angles run counterclockwise
    // from three o'clock.
    const qreal end = (startDegrees + sweepDegrees) * M_PI / 180.0;
    const QPointF tip = centre + QPointF(radius * std::cos(end), -radius * std::sin(end));
    // The direction the arc runs in at its end (y grows downwards).
    const qreal sign = sweepDegrees < 0 ? -1.0 : 1.0;
    // The on-screen tangent of a counterclockwise arc at angle a is (-sin a, -cos a); a negative
    // sweep reverses it.
    const QPointF along = QPointF(-std::sin(end), -std::cos(end)) * sign;
    const QPointF across(-along.y(), along.x());
    // The head's tip lies 2.2 ahead of the arc's end, and its base lies 2.6 behind, 3.4 to each
    // side.
    return stroked(arc).united(
        polygon({tip + along * 2.2, tip - along * 2.6 + across * 3.4, tip - along * 2.6 - across * 3.4}));
}

using Drawing = std::function<QPainterPath()>;

const QHash<QString, Drawing> &drawings()
{
    // Built once on first use. Each entry is a function, so a path is built only when drawnSymbol
    // first asks for that name.
    static const QHash<QString, Drawing> table = {
        {QStringLiteral("clock"),
            [] {
                return ring({12, 12}, 9).united(clockHands({12, 12}, 1));
            }},
        {QStringLiteral("clock.fill"),
            [] {
                return disc({12, 12}, 10).subtracted(clockHands({12, 12}, 1));
            }},
        {QStringLiteral("clock.badge.questionmark"),
            [] {
                // A clock with a question mark beside it, kept apart by a gap.
                const QPainterPath clock = ring({10, 10}, 7.5).united(clockHands({10, 10}, 0.85));
                // A disc of radius 6.2 around the question mark is cut from the clock first,
                // leaving a gap between the two.
                return clock.subtracted(disc({18, 17.5}, 6.2)).united(questionMark({18, 17.6}, 0.85, 2.0));
            }},
        {QStringLiteral("timer"),
            [] {
                // A stopwatch: the dial, its crown and a hand.
                const QPointF centre(12, 13.5);
                return ring(centre, 8)
                    .united(roundedBox(QRectF(9.5, 1.5, 5, 2.4), 1))
                    .united(polyline({{12, 3.5}, {12, 5}}))
                    .united(polyline({{18.2, 6.4}, {19.6, 5}}))
                    .united(polyline({centre, centre + QPointF(0, -4.5)}))
                    .united(disc(centre, 1.5));
            }},
        {QStringLiteral("calendar"),
            [] {
                QPainterPath page = roundedFrame(QRectF(3.5, 5, 17, 15.5), 2.5);
                // The header is a rounded strip united with a plain band over its lower part, so
                // the strip's lower corners are square where it meets the page.
                page = page.united(roundedBox(QRectF(3, 4.5, 18, 5), 2.5)).united(QPainterPath([] {
                    QPainterPath band;
                    band.addRect(QRectF(3, 7, 18, 2.5));
                    return band;
                }()));
                page = page.united(polyline({{8, 2.5}, {8, 5.5}})).united(polyline({{16, 2.5}, {16, 5.5}}));
                // Five day squares, each 2.4 across and centred on its point, three in the first
                // row and two in the second.
                for (const QPointF &day :
                    {QPointF(8, 13), QPointF(12, 13), QPointF(16, 13), QPointF(8, 16.8), QPointF(12, 16.8)})
                    page = page.united(roundedBox(QRectF(day - QPointF(1.2, 1.2), QSizeF(2.4, 2.4)), 0.5));
                return page;
            }},
        {QStringLiteral("chart.bar.fill"),
            [] {
                return roundedBox(QRectF(3.5, 12, 4.5, 9), 1)
                    .united(roundedBox(QRectF(9.75, 4, 4.5, 17), 1))
                    .united(roundedBox(QRectF(16, 8, 4.5, 13), 1));
            }},
        {QStringLiteral("chart.bar.xaxis"),
            [] {
                return roundedBox(QRectF(4.5, 11, 3.8, 7), 1)
                    .united(roundedBox(QRectF(10.1, 4, 3.8, 14), 1))
                    .united(roundedBox(QRectF(15.7, 8, 3.8, 10), 1))
                    .united(polyline({{3, 21}, {21, 21}}));
            }},
        {QStringLiteral("gearshape"), gear},
        {QStringLiteral("gearshape.fill"), gear},
        {QStringLiteral("tray.full.fill"),
            [] {
                // A tray holding two sheets.
                QPainterPath tray = polygon({{3, 13}, {8, 13}, {9.5, 16}, {14.5, 16}, {16, 13}, {21, 13}, {21, 19.5},
                    {19.5, 21}, {4.5, 21}, {3, 19.5}});
                return tray.united(roundedBox(QRectF(6, 3.5, 12, 2.6), 1)).united(roundedBox(QRectF(6, 8, 12, 2.6), 1));
            }},
        {QStringLiteral("play.fill"),
            [] {
                return polygon({{7, 4.5}, {19.5, 12}, {7, 19.5}});
            }},
        {QStringLiteral("pause.fill"),
            [] { return roundedBox(QRectF(6, 4.5, 4, 15), 1).united(roundedBox(QRectF(14, 4.5, 4, 15), 1)); }},
        {QStringLiteral("stop.fill"), [] { return roundedBox(QRectF(5, 5, 14, 14), 2); }},
        {QStringLiteral("forward.fill"),
            [] {
                return polygon({{3, 6}, {12, 12}, {3, 18}}).united(polygon({{12, 6}, {21, 12}, {12, 18}}));
            }},
        {QStringLiteral("forward.end"),
            [] {
                return polygon({{4.5, 5.5}, {15, 12}, {4.5, 18.5}}).united(roundedBox(QRectF(16.5, 5, 3, 14), 1));
            }},
        {QStringLiteral("xmark"),
            [] {
                return cross({12, 12}, 6, Bold);
            }},
        {QStringLiteral("xmark.circle.fill"),
            [] {
                return circled(cross({12, 12}, 4, Bold));
            }},
        {QStringLiteral("plus"),
            [] {
                return plusSign({12, 12}, 7.5, Bold);
            }},
        {QStringLiteral("plus.circle.fill"),
            [] {
                return circled(plusSign({12, 12}, 5, Bold));
            }},
        {QStringLiteral("trash"),
            [] {
                return polyline({{3.5, 6}, {20.5, 6}})
                    .united(polyline({{9, 5.5}, {9.5, 3}, {14.5, 3}, {15, 5.5}}))
                    .united(polyline({{6, 6.5}, {7, 20.5}, {17, 20.5}, {18, 6.5}}))
                    .united(polyline({{10, 10}, {10.3, 17}}, 1.6))
                    .united(polyline({{14, 10}, {13.7, 17}}, 1.6));
            }},
        {QStringLiteral("pencil"),
            [] {
                return pencil({0, 0}, 1);
            }},
        {QStringLiteral("pencil.circle.fill"),
            [] {
                return circled(pencil({4.8, 4.8}, 0.6));
            }},
        {QStringLiteral("checkmark"),
            [] {
                return checkMark({12, 12}, 1, Bold);
            }},
        {QStringLiteral("checkmark.circle"),
            [] {
                return ring({12, 12}, 9).united(checkMark({12, 12.3}, 0.6, Line));
            }},
        {QStringLiteral("checkmark.circle.fill"),
            [] {
                return circled(checkMark({12, 12.3}, 0.62, Bold));
            }},
        {QStringLiteral("circle"),
            [] {
                return ring({12, 12}, 9);
            }},
        {QStringLiteral("circle.fill"),
            [] {
                return disc({12, 12}, 9.5);
            }},
        {QStringLiteral("exclamationmark.circle.fill"),
            [] {
                // circled cuts out the stem, and a further subtraction cuts out the dot below it.
                return circled(polyline({{12, 6.5}, {12, 13}}, 2.6)).subtracted(disc({12, 17}, 1.5));
            }},
        {QStringLiteral("questionmark.circle.fill"),
            [] {
                return circled(questionMark({12, 12.4}, 1, 2.4));
            }},
        {QStringLiteral("moon.zzz.fill"),
            [] {
                // A crescent and a small "z".
                const QPainterPath crescent = disc({10.5, 13.5}, 8.5).subtracted(disc({15.5, 9}, 7));
                // The crescent is a disc minus an offset disc; the stroked zigzag makes the "z".
                return crescent.united(polyline({{15.5, 3}, {20, 3}, {15.5, 7.5}, {20, 7.5}}, 1.5));
            }},
        {QStringLiteral("chevron.left"),
            [] {
                return polyline({{15, 5}, {8, 12}, {15, 19}}, Bold);
            }},
        {QStringLiteral("chevron.right"),
            [] {
                return polyline({{9, 5}, {16, 12}, {9, 19}}, Bold);
            }},
        {QStringLiteral("arrow.right"),
            [] {
                return polyline({{4, 12}, {19, 12}}).united(polyline({{13, 6}, {19, 12}, {13, 18}}));
            }},
        {QStringLiteral("arrow.counterclockwise.circle"),
            [] {
                // The arc starts 20 degrees below three o'clock and runs 280 counterclockwise to
                // 260, leaving an 80-degree gap; the head points on in that direction.
                return arcArrow({12, 12}, 7.5, -20, 280);
            }},
        {QStringLiteral("checklist"),
            [] {
                QPainterPath list;
                // Each row has a small tick at the left and a line to the right, at y 6, 12 and
                // 18.
                for (const qreal y : {6.0, 12.0, 18.0})
                    list = list.united(polyline({{3, y}, {4.8, y + 1.7}, {8, y - 2}}, 1.7))
                               .united(polyline({{11, y}, {21, y}}));
                return list;
            }},
        {QStringLiteral("list.bullet"),
            [] {
                QPainterPath list;
                for (const qreal y : {6.0, 12.0, 18.0})
                    list = list.united(disc({4.5, y}, 1.7)).united(polyline({{9.5, y}, {20.5, y}}));
                return list;
            }},
        {QStringLiteral("timeline.selection"),
            [] {
                // Bars on a time axis, each starting where it starts.
                return roundedBox(QRectF(3, 3.5, 10, 4.2), 1.5)
                    .united(roundedBox(QRectF(8, 9.9, 13, 4.2), 1.5))
                    .united(roundedBox(QRectF(5, 16.3, 9, 4.2), 1.5));
            }},
        {QStringLiteral("scope"),
            [] {
                return ring({12, 12}, 7)
                    .united(disc({12, 12}, 1.8))
                    .united(polyline({{12, 2}, {12, 6.5}}))
                    .united(polyline({{12, 17.5}, {12, 22}}))
                    .united(polyline({{2, 12}, {6.5, 12}}))
                    .united(polyline({{17.5, 12}, {22, 12}}));
            }},
        {QStringLiteral("globe"),
            [] {
                QPainterPath meridian;
                meridian.addEllipse(QRectF(8, 3, 8, 18));
                // The meridian ellipse is stroked, not filled, so it shows as an outline inside
                // the ring.
                return ring({12, 12}, 9, 1.8)
                    .united(stroked(meridian, 1.6))
                    .united(polyline({{3, 12}, {21, 12}}, 1.6))
                    .united(polyline({{5, 7.5}, {19, 7.5}}, 1.4))
                    .united(polyline({{5, 16.5}, {19, 16.5}}, 1.4));
            }},
        {QStringLiteral("app.badge"),
            [] {
                // An application's tile with a badge at its corner.
                return roundedFrame(QRectF(3.5, 5.5, 15, 15), 3.5)
                    .subtracted(disc({18.5, 5.5}, 5.2))
                    .united(disc({18.5, 5.5}, 3.2));
            }},
        {QStringLiteral("brain.head.profile"),
            [] {
                // A head seen from the side, facing right, with a thought inside.
                QPainterPath head;
                // The head outline is left open at its base between the two neck lines, and is
                // stroked rather than filled.
                head.moveTo(7, 21.5);
                head.lineTo(7, 17.5);
                head.cubicTo(4.2, 15.8, 3.2, 12.8, 3.6, 9.8);
                head.cubicTo(4.2, 5.2, 8.2, 2.5, 12.5, 2.5);
                head.cubicTo(17, 2.5, 20.2, 5.8, 20, 10);
                head.lineTo(21.5, 13.8);
                head.lineTo(19.6, 14.3);
                head.lineTo(19.6, 16.8);
                head.cubicTo(19.6, 18, 18.8, 18.6, 17.6, 18.6);
                head.lineTo(15.2, 18.6);
                head.lineTo(15.2, 21.5);
                QPainterPath thought;
                thought.moveTo(9, 11.5);
                thought.cubicTo(7.6, 11.5, 7.4, 8.8, 9.2, 8.6);
                thought.cubicTo(9.4, 6.6, 12.4, 6.2, 13.2, 7.8);
                thought.cubicTo(15.4, 7.4, 16.4, 10.2, 14.6, 11.2);
                thought.cubicTo(14.4, 12.8, 12, 13.2, 11.4, 12.2);
                thought.cubicTo(10.6, 12.8, 9.2, 12.6, 9, 11.5);
                return stroked(head, 1.8).united(stroked(thought, 1.5));
            }},
    };
    return table;
}

} // namespace

QPainterPath drawnSymbol(const QString &name)
{
    static QHash<QString, QPainterPath> made;
    // Each name's path is kept for the life of the program, so later calls return the path made
    // first.
    if (const auto it = made.constFind(name); it != made.constEnd())
        return *it;
    const auto drawing = drawings().constFind(name);
    // An unknown name gives an empty path, which is cached as well, so the table is searched only
    // once for it.
    QPainterPath path = drawing == drawings().constEnd() ? QPainterPath() : (*drawing)();
    made.insert(name, path);
    return path;
}
