#include "views/popup/FloatingPanel.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLayout>
#include <QMouseEvent>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "platform/PanelWindowHints.h"
#include "views/common/MaterialCard.h"
#include "views/popup/PopupLook.h"
#include "views/popup/PopupRules.h"

namespace {
QPainterPath cardShape(const QRectF &bounds)
{
    QPainterPath path;
    path.addRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), kPopupCornerRadius, kPopupCornerRadius);
    return path;
}
} // namespace

FloatingPanel::FloatingPanel(QWidget *content, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      m_content(content),
      m_translucent(compositorRunning())
{
    setObjectName(QStringLiteral("floatingPanel"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    // Without a compositor the window cannot be see-through: the corners
    // outside the card are cut off with a mask instead.
    setAttribute(Qt::WA_TranslucentBackground, m_translucent);
    auto *card = new MaterialCard(this);
    card->setRadius(kPopupCornerRadius);
    auto *cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    cardLayout->addWidget(content);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
    setFixedWidth(kPopupWidth);
    content->installEventFilter(this);
}

bool FloatingPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_content && event->type() == QEvent::LayoutRequest && isVisible()) {
        const int bottom = geometry().bottom();
        fitToContent();
        const QPoint origin(x(), bottom - height() + 1);
        if (origin != pos()) {
            if (m_placement && !m_movedByUser)
                m_placement = origin;
            move(origin);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FloatingPanel::fitToContent()
{
    const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(kPopupWidth)
                                                     : layout()->totalSizeHint().height();
    setFixedSize(kPopupWidth, height);
}

void FloatingPanel::present()
{
    fitToContent();
    QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        m_placement = bottomRightPopupOrigin(screen->availableGeometry(), size());
        move(*m_placement);
    }
    if (!m_hintsApplied) {
        // The desktop states are read when the window is first mapped, so
        // the native window is made and marked before showing it.
        m_hintsApplied = true;
        winId();
        markAsFloatingPanel(windowHandle());
    }
    m_corrections = 0;
    show();
    // Under openbox Qt now and then keeps the frame's offset (0, 0) as the
    // panel's position although the panel sits where it was asked to; menus
    // and drags would then start from the wrong place. Asking again once the
    // window manager has settled puts Qt's idea and the screen back in step.
    for (int delay : {250, 1000})
        QTimer::singleShot(delay, this, &FloatingPanel::keepPlacement);
}

void FloatingPanel::keepPlacement()
{
    if (!m_placement || m_movedByUser || !isVisible() || pos() == *m_placement)
        return;
    // A window manager that places new windows itself may move the panel
    // after it is mapped, late on a busy machine. The panel goes back to its
    // corner, a few times at most so that it never fights the manager.
    if (m_corrections >= kMaxCorrections)
        return;
    ++m_corrections;
    move(*m_placement);
}

void FloatingPanel::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (m_placement && !m_movedByUser && isVisible() && pos() != *m_placement)
        QTimer::singleShot(0, this, &FloatingPanel::keepPlacement);
}

void FloatingPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_translucent)
        setMask(QRegion(cardShape(rect()).toFillPolygon().toPolygon()));
}

void FloatingPanel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // Let the window manager move the panel where it can; elsewhere move it by hand.
    m_movedByUser = true;
    if (windowHandle() && windowHandle()->startSystemMove())
        return;
    m_dragging = true;
    m_dragOffset = event->globalPosition().toPoint() - pos();
}

void FloatingPanel::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        move(event->globalPosition().toPoint() - m_dragOffset);
}

void FloatingPanel::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}
