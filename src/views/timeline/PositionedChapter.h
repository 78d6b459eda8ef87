#pragma once

#include <QRectF>

#include "views/timeline/TimelineChapter.h"

// A chapter with its frame on the canvas, in points of the chapter area:
// y = 0 is the day's start, x is measured from the hour-label column's edge.
struct PositionedChapter
{
    TimelineChapter chapter;
    QRectF frame;

    qint64 id() const { return chapter.id(); }
};
