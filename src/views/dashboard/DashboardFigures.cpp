/*
 * Works out the live card's texts and colour, and the review button's colours, from plain values.
 * The session's category is looked up in the list handed in.
 */
#include "views/dashboard/DashboardFigures.h"

#include "views/common/CategoryLook.h"
#include "views/common/Colors.h"

LiveCardLook liveCardLook(const ActivityRecord &session, const QList<Category> &categories)
{
    // When no category is found, each field of the look takes its own fallback.
    const Category *category = CategoryLook::find(categories, session.categoryID);
    return {
        category ? category->icon : QStringLiteral("⏱"),
        session.displayTitle(),
        QStringLiteral("Live · ") + (category ? category->name : QStringLiteral("Tracking")),
        category ? category->color() : Colors::systemGray(),
    };
}

QString reviewCountText(int count)
{
    return QString::number(count) + QStringLiteral(" need categorizing");
}

// Selected: white text on solid orange, with the count at 80% and the chevron at 60%. Unselected:
// the usual label colours on a 10% orange wash. The symbol stays orange either way.
ReviewButtonColours reviewButtonColours(bool selected)
{
    const QColor orange = Colors::systemOrange();
    if (selected) {
        const QColor white(Qt::white);
        return {orange, white, Colors::withOpacity(white, 0.8), Colors::withOpacity(white, 0.6), orange};
    }
    return {
        Colors::withOpacity(orange, 0.1), Colors::label(), Colors::secondaryLabel(), Colors::secondaryLabel(), orange};
}
