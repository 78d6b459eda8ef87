#pragma once

#include <QList>
#include <QObject>

class QSocketNotifier;

// SIGTERM (the session ending), SIGINT and SIGHUP are how a Linux session
// asks a program to quit. While this object lives they no longer end the
// process where it stands: each becomes quitRequested() on the main thread,
// where it can leave the event loop as "Quit Tidewatch" does. A signal handler
// may call almost nothing, so it only writes the signal's number into a socket
// pair whose other end a QSocketNotifier reads. A signal the process was
// started with ignored (nohup, a script's background job) is left ignored.
// One instance at a time.
class QuitSignals final : public QObject
{
    Q_OBJECT

public:
    explicit QuitSignals(QObject *parent = nullptr);
    // Gives the signals back their default action.
    ~QuitSignals() override;

    static QList<int> signalNumbers();

signals:
    void quitRequested(int signalNumber);

private:
    static void handle(int signalNumber);
    void readSignals();

    QSocketNotifier *m_notifier = nullptr;
    QList<int> m_handled;
};
