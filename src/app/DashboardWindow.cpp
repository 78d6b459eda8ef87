#include "app/DashboardWindow.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/Preferences.h"
#include "views/dashboard/DashboardView.h"

DashboardWindow::DashboardWindow(QWidget *rootView, Preferences &preferences, QWidget *parent)
    : QWidget(parent, Qt::Window), m_preferences(preferences)
{
    setObjectName(QStringLiteral("dashboardWindow"));
    setWindowTitle(QStringLiteral("Tidewatch"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    rootView->setParent(this);
    layout->addWidget(rootView);

    setMinimumSize(DashboardView::MinimumSize);
    resize(OpeningSize);
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        resize(openingSize(available.size()));
        QRect frame(QPoint(), size());
        frame.moveCenter(available.center());
        move(frame.topLeft());
    }
    // A frame saved before replaces the centred one.
    restoreFrame();

    // Moves and resizes come in bursts while the user drags; write once it settles.
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(500);
    connect(&m_saveTimer, &QTimer::timeout, this, &DashboardWindow::saveFrame);
}

QSize DashboardWindow::openingSize(const QSize &available)
{
    return OpeningSize.boundedTo(ScreenRoom::forContent(available)).expandedTo(DashboardView::MinimumSize);
}

DashboardWindow::~DashboardWindow()
{
    if (m_saveTimer.isActive())
        saveFrame();
}

void DashboardWindow::present()
{
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void DashboardWindow::saveFrame()
{
    m_saveTimer.stop();
    m_preferences.setValue(QString::fromLatin1(FrameKey), saveGeometry());
}

void DashboardWindow::releaseImage()
{
    if (isVisible())
        return;
    // The next paint, when shown again, sizes it to the window first.
    if (QBackingStore *store = backingStore())
        store->resize(QSize(1, 1));
}

void DashboardWindow::restoreFrame()
{
    const QVariant saved = m_preferences.value(QString::fromLatin1(FrameKey));
    if (!saved.isValid())
        return;
    m_restoring = true;
    // restoreGeometry keeps the window on a screen that still exists.
    restoreGeometry(saved.toByteArray());
    m_restoring = false;
}

void DashboardWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (isVisible() && !m_restoring)
        m_saveTimer.start();
}

void DashboardWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (isVisible() && !m_restoring)
        m_saveTimer.start();
}

void DashboardWindow::closeEvent(QCloseEvent *event)
{
    // Closing only hides the window; the program keeps tracking in the tray.
    saveFrame();
    QWidget::closeEvent(event);
    emit closed();
}
