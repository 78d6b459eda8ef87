#include "views/menubar/StatusPopover.h"

#include <QAccessibleWidget>
#include <QVBoxLayout>

#include "views/common/MaterialCard.h"

namespace {
// Longer than the press-release of one click, shorter than a deliberate second click.
constexpr qint64 ReopenGuardMs = 300;

// A popup takes the keyboard without the window system making it the active
// window, so Qt never tells the bus it is: a screen reader, which follows the
// focus only in the window it was told is active, stays silent in it. On the
// bus the popover is a window, active while it shows.
class PopoverAccessible final : public QAccessibleWidget
{
public:
    explicit PopoverAccessible(QWidget *popover) : QAccessibleWidget(popover, QAccessible::Window) { }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.active = widget()->isVisible();
        return state;
    }
};

QAccessibleInterface *makePopoverInterface(const QString &, QObject *object)
{
    auto *popover = qobject_cast<StatusPopover *>(object);
    return popover ? new PopoverAccessible(popover) : nullptr;
}

// As Qt tells a window's activation and deactivation: the window's state
// changed in "active".
void tellActivation(QObject *window)
{
    if (!QAccessible::isActive() || !window)
        return;
    QAccessible::State changed;
    changed.active = true;
    QAccessibleStateChangeEvent event(window, changed);
    QAccessible::updateAccessibility(&event);
}
} // namespace

StatusPopover::StatusPopover(QWidget *parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint), m_card(new MaterialCard(this))
{
    static const bool installed = [] {
        QAccessible::installFactory(&makePopoverInterface);
        return true;
    }();
    Q_UNUSED(installed);
    setObjectName(QStringLiteral("statusPopover"));
    setAccessibleName(QStringLiteral("Today's summary"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedWidth(Width);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Grows and shrinks with the content (a review banner, the day's rows).
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_card);
    new QVBoxLayout(m_card);
    m_card->layout()->setContentsMargins(0, 0, 0, 0);
}

void StatusPopover::setContent(QWidget *content)
{
    delete m_content;
    m_content = content;
    if (content)
        m_card->layout()->addWidget(content);
    // Sized now, so that the first placement already knows the height.
    layout()->activate();
}

void StatusPopover::showPlaced(Placement place)
{
    m_place = std::move(place);
    move(m_place(size()));
    show();
    raise();
}

void StatusPopover::dismiss()
{
    m_dismissing = true;
    close();
    m_dismissing = false;
}

bool StatusPopover::justClosed() const
{
    return m_closedAt.isValid() && m_closedAt.elapsed() < ReopenGuardMs;
}

void StatusPopover::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    tellActivation(this);
}

void StatusPopover::hideEvent(QHideEvent *event)
{
    if (m_dismissing)
        m_closedAt.invalidate();
    else
        m_closedAt.start();
    QWidget::hideEvent(event);
    tellActivation(this);
}

void StatusPopover::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_place && isVisible())
        move(m_place(size()));
}
