/*
 * Helpers behind the review list and its cards: they filter fetched records by answered ids,
 * choose the category a record keeps when accepted as it is, leave the idle category out of the
 * chips, build the info line and pick each chip's tint.
 */
#include "views/dashboard/ReviewFigures.h"

#include <QSet>

#include "views/common/Colors.h"
#include "views/common/DateText.h"
#include "views/timeline/TimelineTexts.h"

namespace {
const QString awayName = QStringLiteral("Away / Break");
} // namespace

QList<ActivityRecord> unresolvedRecords(const QList<ActivityRecord> &fetched, const QSet<qint64> &resolved)
{
    QList<ActivityRecord> shown;
    shown.reserve(fetched.size());
    // The fetched order is kept.
    for (const ActivityRecord &record : fetched)
        if (!resolved.contains(record.id))
            shown.append(record);
    return shown;
}

qint64 acceptedCategoryID(const ActivityRecord &record)
{
    // A record without a category is filed under Other.
    return record.categoryID.value_or(Category::otherID);
}

QList<Category> offeredCategories(const QList<Category> &categories)
{
    QList<Category> offered;
    offered.reserve(categories.size());
    for (const Category &category : categories)
        if (category.name != awayName)
            offered.append(category);
    return offered;
}

QString reviewInfoText(const ActivityRecord &record)
{
    const QString dot = QStringLiteral(" \u00B7 ");
    return record.appName + dot + shortTimeText(record.startTime) + dot + formatCompactDuration(record.durationSeconds);
}

ReviewChipLook reviewChipLook(const ActivityRecord &record, const Category &category)
{
    // A record without a category matches no chip, so none is suggested.
    if (record.categoryID == category.id)
        return {category.color(), 0.25, 0.5, true};
    return {Colors::secondaryLabel(), 0.07, 0.0};
}
