/*
 * Helpers that give keyboard users a predictable path through the views. The arrow, Home and End
 * keys move between a grid layout's focusable controls, which are ordered by row and then by
 * column. Focused controls are scrolled into view inside every enclosing QScrollArea. The Tab
 * chain is rebuilt to follow the layout tree and is laid again when the root changes parent. An
 * item view holds a current index only while it has the focus.
 */
#include "views/common/KeyboardNavigation.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLayout>
#include <QScrollArea>
#include <QTimer>
#include <QWidget>

#include <algorithm>

#include "views/common/Announcement.h"

namespace {

// On FocusOut it clears the view's current index. On FocusIn with no current index it makes the
// first selected index current. Both use NoUpdate, so the selection itself never changes.
class CurrentWhileFocused final : public QObject
{
public:
    explicit CurrentWhileFocused(QAbstractItemView *view) : QObject(view), m_view(view) { }

    bool eventFilter(QObject *, QEvent *event) override
    {
        QItemSelectionModel *selection = m_view->selectionModel();
        if (!selection)
            return false;
        if (event->type() == QEvent::FocusOut) {
            selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        } else if (event->type() == QEvent::FocusIn && !selection->currentIndex().isValid()) {
            const QModelIndexList selected = selection->selectedIndexes();
            if (!selected.isEmpty())
                selection->setCurrentIndex(selected.first(), QItemSelectionModel::NoUpdate);
        }
        // The function is passed rather than the row, so it reads whatever row is current at the
        // moment it is called.
        if (event->type() == QEvent::FocusIn)
            Announcement::focusItemAfterList(m_view, [view = m_view] { return view->currentIndex().row(); });
        // Never swallows the event, so the view still handles its own focus change.
        return false;
    }

private:
    QAbstractItemView *m_view;
};

struct Cell
{
    QWidget *widget;
    int row;
    int column;
};

// The grid's controls that can take the focus, in reading order.
QList<Cell> cells(const QGridLayout &grid)
{
    QList<Cell> out;
    for (int i = 0; i < grid.count(); ++i) {
        QWidget *widget = grid.itemAt(i)->widget();
        if (!widget || widget->isHidden() || !widget->isEnabled() || widget->focusPolicy() == Qt::NoFocus)
            continue;
        // Spans are read but dropped, so a control spanning cells counts only at its top-left
        // cell.
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid.getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        out.append({widget, row, column});
    }
    // The layout's item order need not follow position, hence the sort into reading order.
    std::sort(out.begin(), out.end(),
        [](const Cell &a, const Cell &b) { return a.row != b.row ? a.row < b.row : a.column < b.column; });
    return out;
}

} // namespace

namespace KeyboardNavigation {

QWidget *gridNeighbour(const QGridLayout &grid, const QWidget *from, int key)
{
    const QList<Cell> all = cells(grid);
    // A control that is not in the grid, or is hidden, disabled or unfocusable, has no neighbour.
    const auto at = std::find_if(all.begin(), all.end(), [from](const Cell &c) { return c.widget == from; });
    if (at == all.end())
        return nullptr;
    const qsizetype index = at - all.begin();
    switch (key) {
    case Qt::Key_Left:
        // Left and Right step through reading order, so Right at the end of a row goes to the
        // first control of the next row. Both give null past either end of the grid.
        return index > 0 ? all[index - 1].widget : nullptr;
    case Qt::Key_Right:
        return index + 1 < all.size() ? all[index + 1].widget : nullptr;
    case Qt::Key_Home:
        // The list is never empty here, since `from` was found in it.
        return all.first().widget;
    case Qt::Key_End:
        return all.last().widget;
    case Qt::Key_Up:
        // The nearest row above that has a control in this column.
        for (qsizetype i = index - 1; i >= 0; --i)
            if (all[i].column == at->column)
                return all[i].widget;
        return nullptr;
    case Qt::Key_Down:
        // As with Up, a row with no control in this column is skipped: Down from row 0, column 1
        // passes row 1 if it holds only column 0.
        for (qsizetype i = index + 1; i < all.size(); ++i)
            if (all[i].column == at->column)
                return all[i].widget;
        return nullptr;
    default:
        return nullptr;
    }
}

QGridLayout *gridHolding(const QWidget *widget)
{
    const QWidget *parent = widget ? widget->parentWidget() : nullptr;
    if (!parent)
        return nullptr;
    // The layouts of this parent only: a grid of a child widget holds its own children.
    QList<QLayout *> pending;
    if (parent->layout())
        pending.append(parent->layout());
    while (!pending.isEmpty()) {
        // Nested layouts are searched, but never a child widget's layout.
        QLayout *layout = pending.takeLast();
        auto *grid = qobject_cast<QGridLayout *>(layout);
        // indexOf takes a non-const widget; the cast only serves the lookup.
        if (grid && grid->indexOf(const_cast<QWidget *>(widget)) >= 0)
            return grid;
        for (int i = 0; i < layout->count(); ++i)
            if (QLayout *inner = layout->itemAt(i)->layout())
                pending.append(inner);
    }
    return nullptr;
}

void reveal(QWidget *widget, const QRect &rect)
{
    // An empty rect stands for the whole widget.
    const QRect area = rect.isEmpty() ? widget->rect() : rect;
    // Every enclosing scroll area is scrolled, so nested scrolled views each bring the widget into
    // their own viewport.
    for (QWidget *p = widget->parentWidget(); p; p = p->parentWidget()) {
        auto *scroll = qobject_cast<QScrollArea *>(p);
        if (!scroll || !scroll->widget() || !scroll->widget()->isAncestorOf(widget))
            continue;
        // In the scrolled content's coordinates: a 100 by 30 widget is centred with margins of 58
        // and 23.
        const QRect inContent(widget->mapTo(scroll->widget(), area.topLeft()), area.size());
        // A small margin keeps the focus ring clear of the edge.
        scroll->ensureVisible(
            inContent.center().x(), inContent.center().y(), inContent.width() / 2 + 8, inContent.height() / 2 + 8);
    }
}

void reveal(QWidget *widget)
{
    reveal(widget, {});
}

void revealFocusIn(QScrollArea *scroll)
{
    // The scroll area is the connection's context, so the connection ends when the scroll area is
    // destroyed.
    QObject::connect(qApp, &QApplication::focusChanged, scroll, [scroll](QWidget *, QWidget *now) {
        // A focus taken while a mouse button is held does not scroll, so a click never moves the
        // page under the pointer.
        if (!now || !scroll->widget() || !scroll->widget()->isAncestorOf(now)
            || QGuiApplication::mouseButtons() != Qt::NoButton)
            return;
        reveal(now);
        // A page just built is laid out in a later turn, which can move the
        // control again: it is brought into view once more then.
        QTimer::singleShot(0, now, [now] {
            if (now->hasFocus())
                reveal(now);
        });
    });
}

} // namespace KeyboardNavigation

namespace {

void collectLaidOut(const QLayout *layout, QList<QWidget *> &stops)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (QWidget *widget = item->widget()) {
            const auto *scroll = qobject_cast<const QScrollArea *>(widget);
            // A Tab stop is taken whole; its children are not searched. Only a widget that is not
            // a stop has its own layout walked.
            if (widget->focusPolicy() & Qt::TabFocus)
                stops.append(widget);
            else if (widget->layout())
                collectLaidOut(widget->layout(), stops);
            // A scrolling body's controls, in its place.
            else if (scroll && scroll->widget() && scroll->widget()->layout())
                collectLaidOut(scroll->widget()->layout(), stops);
        } else if (const QLayout *inner = item->layout()) {
            collectLaidOut(inner, stops);
        }
    }
}

} // namespace

namespace {

void orderStops(QWidget *root)
{
    if (!root->layout())
        return;
    QList<QWidget *> stops;
    collectLaidOut(root->layout(), stops);
    // Chaining each neighbouring pair makes Tab follow the list from its first stop to its last.
    for (qsizetype i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops.at(i - 1), stops.at(i));
}

// Qt rebuilds a widget's part of the Tab chain in the order its children
// were made when it moves into another window (a tab built on its own and
// then put into the dashboard's pane): the order is laid again after a move.
class KeepsTabsAsLaidOut : public QObject
{
public:
    // The name is what orderTabsAsLaidOut looks for, so repeated calls install one filter only.
    explicit KeepsTabsAsLaidOut(QWidget *root) : QObject(root) { setObjectName(QStringLiteral("keepsTabsAsLaidOut")); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The filter sits on the root, which is also its parent, so only the root's own moves
        // reorder the chain.
        if (event->type() == QEvent::ParentChange && watched == parent())
            orderStops(static_cast<QWidget *>(watched));
        return false;
    }
};

} // namespace

void KeyboardNavigation::orderTabsAsLaidOut(QWidget *root)
{
    orderStops(root);
    // Only direct children are searched, so a filter kept by a nested root does not stop this root
    // from getting its own.
    if (!root->findChild<KeepsTabsAsLaidOut *>(QStringLiteral("keepsTabsAsLaidOut"), Qt::FindDirectChildrenOnly))
        root->installEventFilter(new KeepsTabsAsLaidOut(root));
}

void KeyboardNavigation::currentOnlyWhileFocused(QAbstractItemView *view)
{
    // The filter is a child of the view and is destroyed with it.
    view->installEventFilter(new CurrentWhileFocused(view));
}
