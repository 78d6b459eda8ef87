/*
 * Exposes the month grid's days to assistive technology as the children of a painted-list
 * interface. MonthGridAccessible creates one DayCellAccessible per child index, only when that
 * index is first asked for, registers it with QAccessible and keeps its id in m_items. A cell
 * holds only its index and a guarded pointer to the grid. It asks the grid's days() each time it
 * answers, so after the month changes the same cell speaks for whatever day now sits at its index.
 * Opening a cell goes through the grid's openDay, and focusing it goes through focusDay.
 */
#include "views/calendar/MonthGridAccessible.h"

#include <QPointer>
#include <QWindow>

#include "views/calendar/MonthGrid.h"

namespace {

// One day cell: a list item, selectable (the selected day) and focusable
// (the keyboard's ring); pressed, it opens its day as a click does.
class DayCellAccessible final : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    // The index counts days only, not slots: the empty slots before the 1st are skipped, so index
    // 0 is always the month's first day.
    DayCellAccessible(MonthGrid *grid, int index) : m_grid(grid), m_index(index) { }

    // Gives no day once the grid is destroyed, or when the shown month has fewer days than the
    // index; for example, cell 30 while a 30-day month shows.
    std::optional<QDate> day() const
    {
        if (!m_grid)
            return std::nullopt;
        const QList<QDate> days = m_grid->days();
        return m_index < days.size() ? std::optional(days.at(m_index)) : std::nullopt;
    }

    // A cell past the current month's last day, or one whose grid is gone, reports itself invalid
    // instead of a stale day.
    bool isValid() const override { return day().has_value(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_grid ? m_grid->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        return m_grid ? QAccessible::queryAccessibleInterface(m_grid.data()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        const auto shown = day();
        return shown && t == QAccessible::Name ? m_grid->dayAccessibleName(*shown) : QString();
    }
    void setText(QAccessible::Text, const QString &) override { }
    QRect rect() const override
    {
        const auto shown = day();
        if (!shown)
            return {};
        // dayRect is in the grid's own coordinates; accessibility rectangles are screen
        // coordinates, so the top left is mapped to global.
        const QRect onGrid = m_grid->dayRect(*shown).toAlignedRect();
        return {m_grid->mapToGlobal(onGrid.topLeft()), onGrid.size()};
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        const auto shown = day();
        if (!shown) {
            state.invalid = true;
            return state;
        }
        state.invisible = !m_grid->isVisible();
        state.focusable = true;
        state.selectable = true;
        // The cell counts as focused only while the grid widget itself holds the focus, not merely
        // because the grid still remembers a focused day.
        state.focused = m_grid->hasFocus() && m_grid->focusedDay() == shown;
        state.selected = m_grid->selectedDay() == *shown;
        // A day that has not begun is reported disabled, matching actionNames, which then offers
        // no press.
        state.disabled = !m_grid->canOpen(*shown);
        return state;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The action interface is the only extra interface a cell provides.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override
    {
        const auto shown = day();
        if (!shown)
            return {};
        // A day that cannot open still offers setFocus, so the keyboard ring can move onto it.
        if (!m_grid->canOpen(*shown))
            return {setFocusAction()};
        return {pressAction(), setFocusAction()};
    }
    void doAction(const QString &actionName) override
    {
        const auto shown = day();
        if (!shown)
            return;
        // Pressing goes through the grid's openDay, the same path a click on the day reports
        // through.
        if (actionName == pressAction())
            m_grid->openDay(*shown);
        else if (actionName == setFocusAction())
            m_grid->focusDay(*shown);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    // QPointer becomes null when the grid is deleted, so every method falls back to its empty
    // answer.
    QPointer<MonthGrid> m_grid;
    int m_index;
};

} // namespace

MonthGridAccessible::MonthGridAccessible(MonthGrid *grid) : PaintedListAccessible(grid) { }

int MonthGridAccessible::childCount() const
{
    // Counts days, not slots, so the empty leading and trailing slots never become items.
    return int(painted()->days().size());
}

QAccessibleInterface *MonthGridAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // Fills every missing index up to the requested one, so each position in m_items always equals
    // its cell's index. For example, a first request for child 5 creates cells 0 through 5.
    while (m_items.size() <= index)
        m_items.append(QAccessible::registerAccessibleInterface(new DayCellAccessible(painted(), int(m_items.size()))));
    return QAccessible::accessibleInterface(m_items.at(index));
}

int MonthGridAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    // Cells made for a longer month stay in m_items; past the current count they answer -1.
    for (int i = 0; i < m_items.size(); ++i)
        if (QAccessible::accessibleInterface(m_items.at(i)) == child)
            return i < childCount() ? i : -1;
    return -1;
}

int MonthGridAccessible::focusedIndex() const
{
    const auto focused = painted()->focusedDay();
    // The position among days(), which is the same numbering the child indices use.
    return focused ? int(painted()->days().indexOf(*focused)) : -1;
}
