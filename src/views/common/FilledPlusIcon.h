#pragma once

#include <QColor>
#include <QIcon>

// A white plus cut out of a disc of the colour, `size` pixels across (and
// twice that for high-density screens): the add buttons' symbol, drawn
// rather than taken from the icon theme, which draws "add" as a bare plus.
QIcon filledPlusIcon(const QColor &colour, int size);
