#pragma once

#include <QAccessibleWidget>
#include <QLatin1StringView>
#include <QWidget>
#include <utility>

// A widget that paints its parts (day cells, chapter cards) on the
// accessibility bus: a list whose items are interfaces of its own making,
// registered with Qt when first asked for and kept in `Ids` (a QList by place
// or a QHash by key) until the list itself goes. `Self` is the interface made
// for a `Widget`.
template <typename Self, typename Widget, typename Ids> class PaintedListAccessible : public QAccessibleWidget
{
public:
    explicit PaintedListAccessible(Widget *widget) : QAccessibleWidget(widget, QAccessible::List) { }

    // The factory Qt asks for the widget's interface.
    static QAccessibleInterface *create(const QString &className, QObject *object)
    {
        if (className == QLatin1StringView(Widget::staticMetaObject.className()))
            if (auto *widget = qobject_cast<Widget *>(object))
                return new Self(widget);
        return nullptr;
    }

    ~PaintedListAccessible() override
    {
        for (QAccessible::Id id : std::as_const(m_items))
            QAccessible::deleteAccessibleInterface(id);
    }

    // The item under the point; the one drawn last wins where items overlap, as for a click.
    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (int i = childCount() - 1; i >= 0; --i)
            if (QAccessibleInterface *item = child(i); item && item->rect().contains(x, y))
                return item;
        return nullptr;
    }

    // The item the keyboard is on, while the widget has the focus.
    QAccessibleInterface *focusChild() const override { return widget()->hasFocus() ? child(focusedIndex()) : nullptr; }

protected:
    // The place of the item the keyboard is on; -1 for none (child() answers nothing for it).
    virtual int focusedIndex() const = 0;

    Widget *painted() const { return static_cast<Widget *>(widget()); }

    mutable Ids m_items;
};
