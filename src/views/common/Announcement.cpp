#include "views/common/Announcement.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace {

const char *const noticeProperty = "tidewatchNotice";
const QString spokenName = QStringLiteral("spokenNotice");

class NoticeAccessible final : public QAccessibleWidget
{
public:
    explicit NoticeAccessible(QWidget *widget) : QAccessibleWidget(widget, QAccessible::Notification) { }

    QString text(QAccessible::Text t) const override
    {
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty())
            if (auto *label = qobject_cast<QLabel *>(widget()))
                text = label->text();
        return text;
    }
};

QAccessibleInterface *makeInterface(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    return widget && widget->property(noticeProperty).toBool() ? new NoticeAccessible(widget) : nullptr;
}

void tellWhatShows(QAccessibleEvent *event);

// Hands an event to the platform's bridge: Qt's public interface gives no
// other way to reach it than its own updateAccessibility with no handler
// installed.
void tellTheBridge(QAccessibleEvent *event)
{
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&tellWhatShows);
}

// Qt tells each widget that comes on screen, a whole page of them when a tab
// or a panel shows: the innermost first, the page itself last. A screen
// reader needs the page only (its contents show with it), and wading through
// a hundred of them it speaks the focus late or drops it. So a widget shown
// is held until the event loop turns or something else is told, and dropped
// when a widget around it shows in the meantime.
QList<QPointer<QWidget>> &heldShows()
{
    static QList<QPointer<QWidget>> held;
    return held;
}

void tellHeldShows()
{
    const QList<QPointer<QWidget>> held = std::exchange(heldShows(), {});
    for (const QPointer<QWidget> &widget : held) {
        if (!widget || !widget->isVisible())
            continue;
        QAccessibleEvent shown(widget.data(), QAccessible::ObjectShow);
        tellTheBridge(&shown);
    }
}

// The frame Qt keeps a scroll area's scroll bar in comes and goes as the
// content's height settles, a turn or more after the page showed, so after
// the focus the user moved there: nothing a screen reader speaks.
bool isScrollBarFrame(const QWidget *widget)
{
    return widget->objectName().startsWith(QLatin1String("qt_scrollarea_"));
}

bool isNotice(const QWidget *widget)
{
    return widget->property(noticeProperty).toBool();
}

// Whether the widget's coming on screen waits, for the widget around it.
bool holdsShow(QAccessibleEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(event->object());
    if (event->type() != QAccessible::ObjectShow || !widget || event->child() >= 0)
        return false;
    QList<QPointer<QWidget>> &held = heldShows();
    held.removeIf([widget](const QPointer<QWidget> &inner) { return !inner || widget->isAncestorOf(inner); });
    // A notice is spoken as it shows, and a window is what a page shows in.
    if (isNotice(widget) || widget->isWindow())
        return false;
    for (const QPointer<QWidget> &outer : std::as_const(held))
        if (outer->isAncestorOf(widget))
            return true;
    static bool turnQueued = false;
    if (!turnQueued) {
        turnQueued = true;
        QMetaObject::invokeMethod(
            qApp,
            [] {
                turnQueued = false;
                tellHeldShows();
            },
            Qt::QueuedConnection);
    }
    held.append(widget);
    return true;
}

void tellWhatShows(QAccessibleEvent *event)
{
    if (!Announcement::tellsTheBus(event))
        return;
    if (holdsShow(event))
        return;
    // A widget hidden before its showing was told never came on screen for the bus.
    if (event->type() == QAccessible::ObjectHide
        && heldShows().removeIf([event](const QPointer<QWidget> &held) { return held == event->object(); }) > 0)
        return;
    // What was held goes first: the focus a tab switch moves is told last.
    tellHeldShows();
    tellTheBridge(event);
}

} // namespace

void Announcement::quietOffScreenChanges()
{
    QAccessible::installUpdateHandler(&tellWhatShows);
}

bool Announcement::tellsTheBus(QAccessibleEvent *event)
{
    const auto *widget = qobject_cast<const QWidget *>(event->object());
    if (!widget)
        return true;
    switch (event->type()) {
    case QAccessible::NameChanged:
    case QAccessible::DescriptionChanged:
        return widget->isVisible();
    case QAccessible::StateChanged:
        // A window's activation is told as it hides too.
        return widget->isVisible() || widget->isWindow();
    case QAccessible::ObjectShow:
        return !isScrollBarFrame(widget);
    case QAccessible::ObjectHide:
        // Qt hides a page's widgets after the page: hidden with it, they are
        // told by its own hiding.
        return !isScrollBarFrame(widget)
            && (widget->isWindow() || !widget->parentWidget() || widget->parentWidget()->isVisible());
    default:
        return true;
    }
}

void Announcement::makeNotice(QWidget *notice)
{
    static const bool installed = [] {
        QAccessible::installFactory(&makeInterface);
        return true;
    }();
    Q_UNUSED(installed);
    notice->setProperty(noticeProperty, true);
    // An interface Qt made before the widget became a notice is dropped for one of ours.
    if (QAccessible::isActive()) {
        QAccessibleInterface *made = QAccessible::queryAccessibleInterface(notice);
        if (made && !dynamic_cast<NoticeAccessible *>(made))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
}

void Announcement::announce(QWidget *notice)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent shown(notice, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

void Announcement::say(QWidget *within, const QString &text)
{
    QWidget *window = within->window();
    auto *notice = window->findChild<QWidget *>(spokenName, Qt::FindDirectChildrenOnly);
    if (!notice) {
        // Never drawn: it lives on the bus only, as the window's last child.
        notice = new QWidget(window);
        notice->setObjectName(spokenName);
        notice->setFocusPolicy(Qt::NoFocus);
        notice->setAttribute(Qt::WA_TransparentForMouseEvents);
        notice->setFixedSize(0, 0);
        makeNotice(notice);
    }
    // Once what is queued has run: a focus the same action moved (a panel
    // that closed gives the keyboard back to the day) is told first.
    QMetaObject::invokeMethod(
        notice,
        [notice, text] {
            notice->setAccessibleName(text);
            announce(notice);
        },
        Qt::QueuedConnection);
}

void Announcement::focusItemAfterList(QWidget *list, std::function<int()> item)
{
    if (!QAccessible::isActive())
        return;
    QMetaObject::invokeMethod(
        list,
        [list, item = std::move(item)] {
            const int child = item();
            if (!list->hasFocus() || child < 0)
                return;
            QAccessibleEvent focus(list, QAccessible::Focus);
            focus.setChild(child);
            QAccessible::updateAccessibility(&focus);
        },
        Qt::QueuedConnection);
}
