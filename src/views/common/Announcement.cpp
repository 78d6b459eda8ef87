#include "views/common/Announcement.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QWidget>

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

// Hands what is worth telling to the platform's bridge: Qt's public
// interface gives no other way to reach it than its own updateAccessibility
// with no handler installed.
void tellWhatShows(QAccessibleEvent *event)
{
    if (!Announcement::tellsTheBus(event))
        return;
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&tellWhatShows);
}

} // namespace

void Announcement::quietOffScreenChanges()
{
    QAccessible::installUpdateHandler(&tellWhatShows);
}

bool Announcement::tellsTheBus(QAccessibleEvent *event)
{
    if (event->type() != QAccessible::NameChanged && event->type() != QAccessible::DescriptionChanged)
        return true;
    const auto *widget = qobject_cast<const QWidget *>(event->object());
    return !widget || widget->isVisible();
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
