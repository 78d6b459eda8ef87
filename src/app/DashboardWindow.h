#pragma once

#include <QSize>
#include <QTimer>
#include <QWidget>

#include "views/common/ScreenRoom.h"

class Preferences;

// The dashboard's window: built once around its root view and shown again on
// every later request; closing only hides it, so it comes back with the tab
// and the day the user left. Its frame is kept under "Dashboard" in the
// preferences and restored at the next start, so it reopens where the user left it.
class DashboardWindow final : public QWidget
{
    Q_OBJECT

public:
    static constexpr const char *FrameKey = "Dashboard";
    // The content's size on first opening, as far as the screen has room for it.
    static constexpr QSize OpeningSize {1100, 740};
    // The title bar and frame edges the window manager adds around the content.
    static constexpr int TitleBarAllowance = ScreenRoom::TitleBarAllowance;
    static constexpr int FrameEdge = ScreenRoom::FrameEdge;

    // The content size to open with on a screen whose free area (without
    // panels and docks) is `available`: the opening size, made smaller to fit
    // with the frame, never below the least size.
    static QSize openingSize(const QSize &available);

    DashboardWindow(QWidget *rootView, Preferences &preferences, QWidget *parent = nullptr);
    ~DashboardWindow() override;

    // Shows the window in front of the other applications' windows.
    void present();
    // Writes the frame now (it is also written shortly after every move or resize).
    void saveFrame();
    // While hidden: gives back the image the window is drawn into (megabytes
    // of memory shared with the X server); showing it again makes a new one.
    void releaseImage();

signals:
    // The user closed the window; it is hidden, not destroyed.
    void closed();

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void restoreFrame();

    Preferences &m_preferences;
    QTimer m_saveTimer;
    bool m_restoring = false;
};
