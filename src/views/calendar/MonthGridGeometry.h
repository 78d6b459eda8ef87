#pragma once

#include <QRectF>

// Where the month grid draws: seven equal columns 4 apart under a row of
// weekday names, day rows 68 high and 4 apart. The painting and the hit test
// both ask these functions, so a click lands on the cell that was drawn there.
namespace MonthGridGeometry {

inline constexpr int Columns = 7;
inline constexpr double Gap = 4.0;
inline constexpr double CellHeight = 68.0;
inline constexpr double WeekdayRowHeight = 18.0;
// Between the weekday names and the first row of days.
inline constexpr double WeekdaySpacing = 20.0;

int rowCount(int slotCount);
// The height the grid asks for: the weekday row and every row of days.
double height(int slotCount);

// The label rectangle of a weekday column (0 is Sunday).
QRectF weekdayRect(int column, double width);
// The rectangle of the slot with that index (row by row from the top left).
QRectF cellRect(int slot, double width);
// The slot under the point, or -1 outside every slot (the gaps included).
int slotAt(const QPointF &point, double width, int slotCount);

} // namespace MonthGridGeometry
