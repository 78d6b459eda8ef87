#pragma once

#include <QList>

#include "views/common/PaintedListAccessible.h"

class MonthGrid;

// The month grid on the accessibility bus: a list of its day cells, each an
// item named with its date, the time tracked and what its colour shows, so
// that a screen reader hears the day the keyboard is on and can open it.
// One interface per cell place, made when first asked for; a cell reads its
// day from the grid each time, so it follows the shown month.
class MonthGridAccessible final : public PaintedListAccessible<MonthGridAccessible, MonthGrid, QList<QAccessible::Id>>
{
public:
    explicit MonthGridAccessible(MonthGrid *grid);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

protected:
    int focusedIndex() const override;
};
