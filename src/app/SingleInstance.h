#pragma once

#include <memory>

#include <QObject>
#include <QString>

class QLocalServer;
class QLockFile;

// Keeps one Tidewatch per user session: two would track the same time twice.
// The first instance holds a lock file and listens on a local socket beside it;
// a later one finds the lock taken, asks the first to open the dashboard and
// quits.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    // folder: where the lock and the socket live (the user's runtime folder).
    explicit SingleInstance(const QString &folder, QObject *parent = nullptr);
    ~SingleInstance() override;

    // The user's runtime folder ($XDG_RUNTIME_DIR), or the temporary folder.
    static QString defaultFolder();

    // True when this process is the first: it then owns the lock and listens.
    // False when another instance runs; it has been asked to open its dashboard
    // (as far as it could be reached).
    bool claim();

    QString lockPath() const;
    QString socketPath() const;

signals:
    // A later instance asked this one to open the dashboard.
    void dashboardRequested();

private:
    void readRequest();
    bool notifyPrimary() const;

    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
};
