#include "views/popup/FloatingPanel.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLayout>
#include <QMouseEvent>
#include <QPainterPath>
#include <QScreen>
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
    if (screen)
        move(bottomRightPopupOrigin(screen->availableGeometry(), size()));
    if (!m_hintsApplied) {
        // The desktop states are read when the window is first mapped, so
        // the native window is made and marked before showing it.
        m_hintsApplied = true;
        winId();
        markAsFloatingPanel(windowHandle());
    }
    show();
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
