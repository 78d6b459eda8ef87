#include "views/menubar/StatusPopover.h"

#include <QVBoxLayout>

#include "views/common/MaterialCard.h"

namespace {
// Longer than the press-release of one click, shorter than a deliberate second click.
constexpr qint64 ReopenGuardMs = 300;
} // namespace

StatusPopover::StatusPopover(QWidget *parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint), m_card(new MaterialCard(this))
{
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

void StatusPopover::hideEvent(QHideEvent *event)
{
    if (m_dismissing)
        m_closedAt.invalidate();
    else
        m_closedAt.start();
    QWidget::hideEvent(event);
}

void StatusPopover::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_place && isVisible())
        move(m_place(size()));
}
