#pragma once

#include <QPainterPath>
#include <QString>

// The symbols the views name, drawn as filled outlines in a 24 by 24 box, for
// icon themes that lack a symbolic icon of their own. One colour, as a
// theme's symbolic icons are; the caller fills the path in the text colour.
// An empty path for a name without a drawing.
QPainterPath drawnSymbol(const QString &name);

// The size of the box the paths are drawn in.
constexpr qreal DrawnSymbolBox = 24.0;
