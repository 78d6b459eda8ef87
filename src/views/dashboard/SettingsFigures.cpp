/*
 * Settings helpers: a title and colour for each productivity level, new and edited categories
 * built from a form's fields, and the cutoff and result text for deleting old data.
 */
#include "views/dashboard/SettingsFigures.h"

#include "views/common/Colors.h"

ProductivityBadge productivityBadge(Category::Productivity productivity)
{
    switch (productivity) {
    case Category::Productivity::productive:
        return {productivityTitle(productivity), Colors::systemGreen()};
    case Category::Productivity::unproductive:
        return {productivityTitle(productivity), Colors::systemRed()};
    case Category::Productivity::neutral:
        // neutral, and any value outside the enum, fall through to the neutral title in gray.
        break;
    }
    return {productivityTitle(Category::Productivity::neutral), Colors::systemGray()};
}

QString productivityTitle(Category::Productivity productivity)
{
    switch (productivity) {
    case Category::Productivity::productive:
        return QStringLiteral("Productive");
    case Category::Productivity::unproductive:
        return QStringLiteral("Unproductive");
    case Category::Productivity::neutral:
        break;
    }
    return QStringLiteral("Neutral");
}

Category newCategory(const QString &name, const QString &icon, Category::Productivity productivity)
{
    Category category;
    category.id = 0;
    category.name = name;
    category.colorHex = newCategoryColour;
    category.icon = icon;
    category.productivity = productivity;
    // A new category has no parent and is not a system category.
    category.parentID = std::nullopt;
    category.isSystem = false;
    category.sortOrder = newCategorySortOrder;
    return category;
}

Category editedCategory(
    const Category &original, const QString &name, const QString &icon, Category::Productivity productivity)
{
    // The copy keeps the id, colour, parent, system flag and sort order; only the three edited
    // fields change.
    Category category = original;
    category.name = name;
    category.icon = icon;
    category.productivity = productivity;
    return category;
}

qint64 dataAgeSeconds(DataAge age)
{
    switch (age) {
    case DataAge::threeMonths:
        // 86,400 seconds per day: 90 days is 7,776,000 seconds.
        return 90 * 86'400;
    case DataAge::oneYear:
        break;
    }
    // oneYear is 365 days, 31,536,000 seconds, leap years aside.
    return 365 * 86'400;
}

double dataCutoff(double now, DataAge age)
{
    // Records older than this time are the ones to delete: three months back from now is now minus
    // 7,776,000.
    return now - double(dataAgeSeconds(age));
}

QString deletedDataText(DataAge age, qint64 deleted)
{
    const QString span = age == DataAge::threeMonths ? QStringLiteral("3 months") : QStringLiteral("1 year");
    // Zero deletions get their own sentence rather than "Deleted 0 activities".
    if (deleted == 0)
        return QStringLiteral("No activities older than %1 to delete").arg(span);
    // %L1 groups digits by locale, and the second arg fills %2 and %3 at once: 1234 deletions at
    // one year read "Deleted 1,234 activities older than 1 year" in English, while exactly 1 takes
    // the singular.
    return QStringLiteral("Deleted %L1 %2 older than %3")
        .arg(deleted)
        .arg(deleted == 1 ? QStringLiteral("activity") : QStringLiteral("activities"), span);
}
