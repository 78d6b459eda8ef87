/*
 * Finds a category by id in a list and gives its icon and colour, falling back to the unknown look
 * for no id or an id the list lacks.
 */
#include "views/common/CategoryLook.h"

#include "views/common/Colors.h"

namespace CategoryLook {

QColor unknownColour()
{
    return Colors::secondaryLabel();
}

const Category *find(const QList<Category> &categories, std::optional<qint64> id)
{
    if (!id)
        return nullptr;
    for (const Category &category : categories)
        if (category.id == *id)
            return &category;
    return nullptr;
}

QString icon(const QList<Category> &categories, std::optional<qint64> id)
{
    const Category *found = find(categories, id);
    return found ? found->icon : unknownIcon;
}

QColor colour(const QList<Category> &categories, std::optional<qint64> id)
{
    const Category *found = find(categories, id);
    return found ? found->color() : unknownColour();
}

} // namespace CategoryLook
