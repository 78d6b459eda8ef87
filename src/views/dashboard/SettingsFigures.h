#pragma once

#include <QColor>
#include <QString>

#include "data/models/Category.h"

// What the settings tab shows and stores, kept free of widgets so tables can
// check it without a window.

// A category row's productivity badge: its label and colour.
struct ProductivityBadge
{
    QString label;
    QColor colour;
};
ProductivityBadge productivityBadge(Category::Productivity productivity);

// The productivities in the order the sheets' segmented pickers offer them.
inline constexpr Category::Productivity productivityChoices[]
    = {Category::Productivity::productive, Category::Productivity::neutral, Category::Productivity::unproductive};
QString productivityTitle(Category::Productivity productivity);

// What a new category starts with: the grey of "Other", since the sheet offers
// no colour, and a place after the 21 default categories.
inline const QString newCategoryColour = QStringLiteral("#AEAEB2");
inline const QString newCategoryIcon = QStringLiteral("\U0001F4E6");
inline constexpr int newCategorySortOrder = 999;
// The category "Add" stores: the name and icon exactly as typed.
Category newCategory(const QString &name, const QString &icon, Category::Productivity productivity);
// The category "Save" hands on: the edited name, icon and productivity over
// everything else of the original, its id included.
Category editedCategory(
    const Category &original, const QString &name, const QString &icon, Category::Productivity productivity);

// The two ages of "Delete data older than …", in fixed seconds: calendar
// months, leap days and clock changes play no part.
enum class DataAge
{
    threeMonths,
    oneYear,
};
qint64 dataAgeSeconds(DataAge age);
// Records that started strictly before this moment are deleted.
double dataCutoff(double now, DataAge age);
// What a deletion of old data did, shown and told: "Deleted 2 activities
// older than 3 months", or that there were none.
QString deletedDataText(DataAge age, qint64 deleted);
