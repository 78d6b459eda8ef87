#pragma once

#include <QAccessibleWidget>
#include <utility>
#include <QHash>

class HourGridCanvas;

// The canvas on the accessibility bus: a list whose items are its painted
// chapter cards and idle bars (ChapterCardAccessible), so that a screen reader
// can read the day card by card and a card can be pressed from it.
class HourGridCanvasAccessible final : public QAccessibleWidget
{
public:
    explicit HourGridCanvasAccessible(HourGridCanvas *canvas);
    ~HourGridCanvasAccessible() override;

    // The factory Qt asks for the canvas's interface.
    static QAccessibleInterface *create(const QString &className, QObject *object);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

private:
    HourGridCanvas *canvas() const;
    void prune() const;

    // One interface per chapter id, made when first asked for and kept while
    // the canvas lives; an interface whose chapter is gone reports itself invalid.
    mutable QHash<qint64, QAccessible::Id> m_cards;
};
