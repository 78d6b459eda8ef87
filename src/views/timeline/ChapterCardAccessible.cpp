/*
 * Exposes one painted card of an HourGridCanvas to assistive tools as a child interface with no
 * widget of its own. Every query looks the chapter up again by id through the canvas's indexOf, so
 * after a reload, or once the canvas is deleted, the card reports itself invalid instead of
 * pointing at stale data. Idle chapters answer as static text with no actions. The others are list
 * items whose focused and selected state follow the canvas's current and selected ids, and whose
 * actions go back through the canvas's tap and setCurrent.
 */
#include "views/timeline/ChapterCardAccessible.h"

#include <QWidget>
#include <QWindow>

#include "views/timeline/HourGridCanvas.h"
#include "views/timeline/TimelineChapters.h"
#include "views/timeline/TimelinePanels.h"

ChapterCardAccessible::ChapterCardAccessible(HourGridCanvas *canvas, qint64 chapterID)
    : m_canvas(canvas), m_id(chapterID)
{
}

qsizetype ChapterCardAccessible::index() const
{
    // The QPointer reads null once the canvas widget is deleted, which gives -1 just as a chapter
    // no longer positioned does.
    return m_canvas ? m_canvas->indexOf(m_id) : -1;
}

bool ChapterCardAccessible::isValid() const
{
    return index() >= 0;
}

bool ChapterCardAccessible::isIdle() const
{
    const qsizetype i = index();
    // The index is checked first because at() must not be given -1.
    return i >= 0 && isIdleChapter(m_canvas->positioned().at(i).chapter);
}

QWindow *ChapterCardAccessible::window() const
{
    // This is the native window of the canvas's top-level widget, which Qt leaves null while that
    // window has none.
    return m_canvas ? m_canvas->window()->windowHandle() : nullptr;
}

QAccessibleInterface *ChapterCardAccessible::parent() const
{
    return m_canvas ? QAccessible::queryAccessibleInterface(m_canvas.data()) : nullptr;
}

QString ChapterCardAccessible::text(QAccessible::Text t) const
{
    const qsizetype i = index();
    // Only the Name text is answered; every other text kind, and every text of a gone card, is
    // empty.
    if (i < 0 || t != QAccessible::Name)
        return {};
    return chapterCardAccessibleName(m_canvas->positioned().at(i).chapter, m_canvas->zone());
}

QRect ChapterCardAccessible::rect() const
{
    const qsizetype i = index();
    if (i < 0)
        return {};
    // Card rects are in canvas coordinates but assistive tools expect screen ones, so only the
    // corner is mapped and the size is kept.
    const QRect onCanvas = m_canvas->cardRect(i).toAlignedRect();
    return {m_canvas->mapToGlobal(onCanvas.topLeft()), onCanvas.size()};
}

QAccessible::Role ChapterCardAccessible::role() const
{
    return isIdle() ? QAccessible::StaticText : QAccessible::ListItem;
}

QAccessible::State ChapterCardAccessible::state() const
{
    QAccessible::State state;
    const qsizetype i = index();
    if (i < 0) {
        state.invalid = true;
        return state;
    }
    state.invisible = !m_canvas->isVisible();
    // Scrolled out of the area around the canvas.
    state.offscreen = !m_canvas->visibleRegion().intersects(m_canvas->cardRect(i).toAlignedRect());
    if (!isIdle()) {
        state.focusable = true;
        state.selectable = true;
        // The card counts as focused only while the canvas itself holds keyboard focus and its
        // current id is this chapter.
        state.focused = m_canvas->hasFocus() && m_canvas->currentID() == m_id;
        state.selected = m_canvas->selectedID() == m_id;
    }
    return state;
}

void *ChapterCardAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Idle bars hand out no action interface, so tools find nothing to press on them.
    if (type == QAccessible::ActionInterface && !isIdle())
        return static_cast<QAccessibleActionInterface *>(this);
    return nullptr;
}

QStringList ChapterCardAccessible::actionNames() const
{
    if (!isValid() || isIdle())
        return {};
    return {pressAction(), setFocusAction()};
}

void ChapterCardAccessible::doAction(const QString &actionName)
{
    if (!isValid() || isIdle())
        return;
    if (actionName == pressAction()) {
        // Pressing goes through the same tap a click uses, which checks again for a gone or idle
        // chapter.
        m_canvas->tap(m_id);
    } else if (actionName == setFocusAction()) {
        // Focus is given first because setCurrent tells assistive tools of the move only while the
        // canvas has focus.
        m_canvas->setFocus(Qt::OtherFocusReason);
        m_canvas->setCurrent(m_id);
    }
}

QStringList ChapterCardAccessible::keyBindingsForAction(const QString &) const
{
    // Neither action reports a keyboard shortcut.
    return {};
}
