#pragma once

#include <QSize>
#include <QTimer>
#include <QWidget>

class Preferences;

// The dashboard's window around its root view: built when asked for, shown in
// front on a later request while open, destroyed when closed. Its frame is kept under "Dashboard" in the preferences
// and restored the next time, so it reopens where the user left it.
class DashboardWindow final : public QWidget
{
    Q_OBJECT

public:
    static constexpr const char *FrameKey = "Dashboard";
    // The content's size on first opening, as far as the screen has room for it.
    static constexpr QSize OpeningSize {1100, 740};
    // The window manager's title bar and frame edges lie outside the content
    // and are known only once the window is on screen: room is kept for the
    // tallest title bar of the common desktops and a thin edge on each side.
    static constexpr int TitleBarAllowance = 48;
    static constexpr int FrameEdge = 2;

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
