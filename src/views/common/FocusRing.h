#pragma once

#include <QColor>
#include <QRectF>
#include <Qt>

class QPainter;

// The ring a control draws around itself while it holds the keyboard focus.
// As in the desktop toolkits, it shows only when the focus came from the
// keyboard (Tab, an arrow key, a shortcut), not after a click: a pointer user
// sees the control as before, a keyboard user always sees where they are.
// A window that opens or comes back gives its first stop the ring when the
// last press the program had was a key (a menu item chosen with Return).
class FocusRing
{
public:
    // Call from the widget's focusInEvent and focusOutEvent.
    void focusIn(Qt::FocusReason reason);
    void focusOut();
    // A click on a control that already has the focus hides the ring; a key
    // that moves within the control shows it again.
    void setFromKeyboard(bool fromKeyboard);

    bool isShown() const { return m_focused && m_fromKeyboard; }

    // The ring drawn just inside `box`, in the accent colour (or `colour`
    // where the control already wears an accent ring of its own), `radius`
    // being the rounding of the control's own shape.
    static void paint(QPainter &painter, const QRectF &box, qreal radius, const QColor &colour = {});
    static constexpr qreal width = 2.0;
    // Where a control filled with the accent colour (a chosen segment, a
    // prominent button) draws its fill while the ring shows: inside the ring,
    // a gap of the background between them, so the ring never sinks into it.
    static QRectF fillInside(const QRectF &box);
    static constexpr qreal gap = 1.5;

private:
    bool m_focused = false;
    bool m_fromKeyboard = false;
};
