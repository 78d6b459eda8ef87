#pragma once

#include <QHash>

#include "views/common/PaintedListAccessible.h"

class HourGridCanvas;

// The canvas on the accessibility bus: a list whose items are its painted
// chapter cards and idle bars (ChapterCardAccessible), so that a screen reader
// can read the day card by card and a card can be pressed from it. One
// interface per chapter id, made when first asked for and kept while the
// canvas lives; an interface whose chapter is gone reports itself invalid.
class HourGridCanvasAccessible final
    : public PaintedListAccessible<HourGridCanvasAccessible, HourGridCanvas, QHash<qint64, QAccessible::Id>>
{
public:
    explicit HourGridCanvasAccessible(HourGridCanvas *canvas);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

protected:
    int focusedIndex() const override;

private:
    void prune() const;
};
