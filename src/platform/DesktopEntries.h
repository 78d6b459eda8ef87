#pragma once

#include <optional>

#include <QHash>
#include <QString>
#include <QStringList>

// What a window tells about the program that owns it.
struct WindowIdentity
{
    QString wmInstance; // first part of WM_CLASS
    QString wmClass; // second part of WM_CLASS
    QString gtkApplicationId; // _GTK_APPLICATION_ID
    QString executable; // base name of the process's executable
};

struct ApplicationIdentity
{
    std::optional<QString> localizedName;
    std::optional<QString> bundleIdentifier;
};

struct DesktopEntry
{
    QString id; // "org.gnome.Nautilus" for .../applications/org.gnome.Nautilus.desktop
    QString name;
    QString startupWMClass;
};

// The installed applications' desktop entries, read once, and the matching of
// a window to its entry in the order GNOME Shell uses.
class DesktopEntries
{
public:
    // The "applications" folders of XDG_DATA_HOME and XDG_DATA_DIRS, first wins.
    static QStringList defaultDirectories();

    explicit DesktopEntries(const QStringList &directories = defaultDirectories(), const QString &locale = {});

    // The entry for a window: by StartupWMClass (instance, then class), by the
    // file name "<class>.desktop", then by _GTK_APPLICATION_ID.
    std::optional<DesktopEntry> match(const WindowIdentity &window) const;

    // The identity the workspace reports: the desktop-file id (else the
    // instance, class or executable name) through the alias table, and the
    // entry's name in the user's language (else the class name, else none).
    static ApplicationIdentity identify(const std::optional<DesktopEntry> &entry, const WindowIdentity &window);
    ApplicationIdentity identify(const WindowIdentity &window) const { return identify(match(window), window); }

    // One entry's text; none when it is not an application to show.
    static std::optional<DesktopEntry> parse(const QString &id, const QByteArray &text, const QString &locale);

private:
    QHash<QString, DesktopEntry> m_byId;
    QHash<QString, QString> m_idByStartupWMClass;
};
