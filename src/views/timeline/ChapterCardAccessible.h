#pragma once

#include <QAccessibleInterface>
#include <QPointer>

class HourGridCanvas;

// One painted chapter card (or idle bar) of the canvas on the accessibility
// bus: named with its title, time span and duration, selectable and
// focusable like a list item, and pressed as a click on it would be. It
// follows its chapter by id across the canvas's reloads.
class ChapterCardAccessible final : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    ChapterCardAccessible(HourGridCanvas *canvas, qint64 chapterID);

    qint64 chapterID() const { return m_id; }

    bool isValid() const override;
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString &) override { }
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    // The card's place on the canvas; -1 when its chapter is gone.
    qsizetype index() const;
    bool isIdle() const;

    QPointer<HourGridCanvas> m_canvas;
    qint64 m_id;
};
