#pragma once

#include <QAccessibleWidget>
#include <QList>

class MonthGrid;

// The month grid on the accessibility bus: a list of its day cells, each an
// item named with its date, the time tracked and what its colour shows, so
// that a screen reader hears the day the keyboard is on and can open it.
class MonthGridAccessible final : public QAccessibleWidget
{
public:
    explicit MonthGridAccessible(MonthGrid *grid);
    ~MonthGridAccessible() override;

    // The factory Qt asks for the grid's interface.
    static QAccessibleInterface *create(const QString &className, QObject *object);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

private:
    MonthGrid *grid() const;

    // One interface per cell place, made when first asked for; a cell reads
    // its day from the grid each time, so it follows the shown month.
    mutable QList<QAccessible::Id> m_cells;
};
