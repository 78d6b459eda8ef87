#pragma once

#include <QColor>
#include <QList>
#include <QSet>
#include <QString>

#include "data/models/ActivityRecord.h"
#include "data/models/Category.h"

// What the review list and its cards show and store, kept free of widgets so
// tables can check it without a window.

// The records a review load shows: the newest waiting ones, less those this
// view has already answered (the database may not have taken an answer yet).
QList<ActivityRecord> unresolvedRecords(const QList<ActivityRecord> &fetched, const QSet<qint64> &resolved);

// The category a record is filed under when the user accepts it as it is
// ("Skip", "Approve All as-is"): its own, or "Other" without one.
qint64 acceptedCategoryID(const ActivityRecord &record);

// The categories a card offers: all but the one named exactly "Away / Break",
// in the given order. It goes by the name, so a renamed idle category is offered.
QList<Category> offeredCategories(const QList<Category> &categories);

// A card's information line: "Firefox · 09:41 · 12m".
QString reviewInfoText(const ActivityRecord &record);

// How a card's chip is tinted: the current category in its own colour, every
// other chip in a faint neutral fill without a border. The current category
// is the suggestion that Skip leaves in place.
struct ReviewChipLook
{
    QColor tint;
    qreal fillOpacity = 0.0;
    qreal borderOpacity = 0.0;
    bool suggested = false;
};
ReviewChipLook reviewChipLook(const ActivityRecord &record, const Category &category);
