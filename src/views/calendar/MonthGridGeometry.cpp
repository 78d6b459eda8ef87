/*
 * Maps slot indices to the rectangles the grid paints, and maps points back to slots, using the
 * constants from the header. Cell placement and hit testing share columnWidth and columnLeft, so
 * both always agree on where a column is.
 */
#include "views/calendar/MonthGridGeometry.h"

#include <algorithm>
#include <cmath>

namespace MonthGridGeometry {

namespace {

double columnWidth(double width)
{
    // Six gaps are taken from the width, for example (700 - 24) / 7 ≈ 96.6. Below 24 the width
    // clamps to 0, and slotAt then finds nothing.
    return std::max(0.0, (width - Gap * (Columns - 1)) / Columns);
}

double columnLeft(int column, double width)
{
    return column * (columnWidth(width) + Gap);
}

double gridTop()
{
    return WeekdayRowHeight + WeekdaySpacing;
}

} // namespace

int rowCount(int slotCount)
{
    // Ceiling division: 35 slots give 5 rows, 36 give 6.
    return slotCount <= 0 ? 0 : (slotCount + Columns - 1) / Columns;
}

double height(int slotCount)
{
    const int rows = rowCount(slotCount);
    // For 5 rows: 38 + 5 × 68 + 4 × 4 = 394.
    return gridTop() + rows * CellHeight + std::max(0, rows - 1) * Gap;
}

QRectF weekdayRect(int column, double width)
{
    return {columnLeft(column, width), 0.0, columnWidth(width), WeekdayRowHeight};
}

QRectF cellRect(int slot, double width)
{
    const int row = slot / Columns;
    return {columnLeft(slot % Columns, width), gridTop() + row * (CellHeight + Gap), columnWidth(width), CellHeight};
}

int slotAt(const QPointF &point, double width, int slotCount)
{
    const double column = columnWidth(width);
    if (column <= 0.0 || point.x() < 0.0 || point.y() < gridTop())
        return -1;
    // Steps by column plus gap. A point in a gap floors onto the cell before it, and the contains
    // check below rejects it.
    const int col = int(std::floor(point.x() / (column + Gap)));
    const int row = int(std::floor((point.y() - gridTop()) / (CellHeight + Gap)));
    if (col >= Columns)
        return -1;
    const int slot = row * Columns + col;
    if (slot >= slotCount || !cellRect(slot, width).contains(point))
        return -1;
    return slot;
}

} // namespace MonthGridGeometry
