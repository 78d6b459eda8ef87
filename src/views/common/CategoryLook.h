#pragma once

#include <optional>

#include <QColor>
#include <QList>
#include <QString>

#include "data/models/Category.h"

// How a category shows wherever a record, block or chapter names one: its
// emoji and colour, or, for no category or an id the list does not hold, the
// unknown look (a question mark in the secondary colour).
namespace CategoryLook {

inline const QString unknownIcon = QStringLiteral("\u2753");
QColor unknownColour();

// The first category of the list with that id (a linear search: the list is
// a few dozen long); none for no id or an id not in the list.
const Category *find(const QList<Category> &categories, std::optional<qint64> id);

// The emoji and colour of a category id: its own, or the unknown look.
QString icon(const QList<Category> &categories, std::optional<qint64> id);
QColor colour(const QList<Category> &categories, std::optional<qint64> id);

} // namespace CategoryLook
