#pragma once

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
