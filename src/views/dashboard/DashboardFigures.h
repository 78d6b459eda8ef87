#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include "data/models/ActivityRecord.h"
#include "data/models/Category.h"

// What the dashboard's sidebar shows, kept free of widgets so tables can
// check it without a window.

// The live card of the running record: the category's emoji, the record's
// title, "Live · " and the category's name, and its colour; without a known
// category a stopwatch, "Tracking" and grey.
struct LiveCardLook
{
    QString icon;
    QString title;
    QString status;
    QColor colour;
};
LiveCardLook liveCardLook(const ActivityRecord &session, const QList<Category> &categories);

// "N need categorizing", the same for one as for many.
QString reviewCountText(int count);

// The review button's colours, selected (the review tab is shown) or not.
struct ReviewButtonColours
{
    QColor background;
    QColor title;
    QColor count;
    QColor chevron;
    QColor symbol;
};
ReviewButtonColours reviewButtonColours(bool selected);
