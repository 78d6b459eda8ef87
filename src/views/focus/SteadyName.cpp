/*
 * Gives a widget a fixed accessible name and serves what it shows now as its description. make
 * stores the widget's role in a dynamic property and, on its first call, installs a factory. From
 * then on the factory builds a SteadyAccessible for any widget that carries that property.
 * setReading only stores the text that the interface returns when the description is asked for.
 */
#include "views/focus/SteadyName.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace {

const char *const roleProperty = "tidewatchSteadyRole";
const char *const readingProperty = "tidewatchReading";

class SteadyAccessible final : public QAccessibleWidget
{
public:
    SteadyAccessible(QWidget *widget, QAccessible::Role role) : QAccessibleWidget(widget, role) { }

    QString text(QAccessible::Text t) const override
    {
        // Only the description is replaced; the name, role and everything else come from
        // QAccessibleWidget.
        if (t == QAccessible::Description)
            return widget()->property(readingProperty).toString();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *makeInterface(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    const QVariant role = widget->property(roleProperty);
    // A widget without the role property gets null, so Qt builds its usual interface for it.
    return role.isValid() ? new SteadyAccessible(widget, QAccessible::Role(role.toInt())) : nullptr;
}

} // namespace

void SteadyName::make(QWidget *widget, const QString &name)
{
    // The static initialiser runs once, on the first call, so the factory is installed only once.
    static const bool installed = [] {
        QAccessible::installFactory(&makeInterface);
        return true;
    }();
    Q_UNUSED(installed);
    // The interface Qt made for the widget gives the role, then makes way for ours.
    QAccessibleInterface *made = QAccessible::queryAccessibleInterface(widget);
    widget->setProperty(roleProperty, int(made ? made->role() : QAccessible::Client));
    // Dropping Qt's interface makes the next query go through the factory, which now finds the
    // role property. One of ours is kept as it is.
    if (made && !dynamic_cast<SteadyAccessible *>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    // A set name also keeps a label's change of text off the bus.
    widget->setAccessibleName(name);
}

void SteadyName::setReading(QWidget *widget, const QString &reading)
{
    widget->setProperty(readingProperty, reading);
}
