#pragma once

#include <QRect>

class QAbstractItemView;
class QGridLayout;
class QScrollArea;
class QWidget;

// How the arrow keys move the focus among controls laid out in a grid (the
// category chips), and how the focus is kept in view inside scroll areas.
namespace KeyboardNavigation {

// The control of `grid` that `key` leads to from `from`: Left and Right the one
// before or after it in reading order (across rows), Up and Down the one above
// or below it in its column, Home and End the first and the last. None at an
// edge, for another key, or when `from` is not in the grid. Hidden and
// disabled controls are passed over.
QWidget *gridNeighbour(const QGridLayout &grid, const QWidget *from, int key);

// The grid layout that holds `widget` directly, anywhere in its parent's
// layouts; none when it is not in a grid.
QGridLayout *gridHolding(const QWidget *widget);

// The area `rect` of `widget` (its whole rectangle when empty) scrolled into
// view in every scroll area that holds it, innermost first.
void reveal(QWidget *widget, const QRect &rect);
void reveal(QWidget *widget);
// Scrolls each control of `scroll` that takes the keyboard focus into view,
// wherever the focus came from (Qt does it only for Tab within the area). A
// control clicked shows already, and the page stays still under the pointer.
void revealFocusIn(QScrollArea *scroll);

// Makes the Tab chain of `root`'s controls follow its layouts: top to
// bottom in a column, left to right in a row, row by row in a grid, whatever
// order the controls were made or moved in. A control that takes the focus
// itself is one stop (its inner parts are its own); hidden ones are kept in
// their place for when they show. The order holds when `root` later moves
// into another window.
void orderTabsAsLaidOut(QWidget *root);

// Keeps `view`'s current row only while the view holds the focus: assistive
// technology hears a current row as focused, whether its view has the focus
// or not. When the focus comes back, the first selected row is current again.
void currentOnlyWhileFocused(QAbstractItemView *view);

} // namespace KeyboardNavigation
