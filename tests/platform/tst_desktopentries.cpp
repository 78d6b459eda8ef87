#include "platform/AppAliases.h"
#include "platform/DesktopEntries.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

void write(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

class TestDesktopEntries : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString m_user;
    QString m_system;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_user = m_dir.filePath(QStringLiteral("user/applications"));
        m_system = m_dir.filePath(QStringLiteral("system/applications"));
        write(m_system + "/debian-xterm.desktop",
            "[Desktop Entry]\nName=XTerm\nExec=xterm\nType=Application\nStartupWMClass=XTerm\n");
        write(m_system + "/firefox-esr.desktop",
            "# comment\n[Desktop Entry]\nType=Application\nName=Firefox ESR\nName[de]=Firefox ESR (de)\n"
            "Name[de_AT]=Firefox ESR (at)\n"
            "[Desktop Action new-window]\nName=New Window\n");
        write(m_system + "/org.gnome.TextEditor.desktop", "[Desktop Entry]\nType=Application\nName=Text\\sEditor\n");
        write(m_system + "/kde/org.kde.konsole.desktop",
            "[Desktop Entry]\nType=Application\nName=Konsole\nStartupWMClass=konsole\n");
        write(m_system + "/code.desktop",
            "[Desktop Entry]\nType=Application\nName=Visual Studio Code\n"
            "StartupWMClass=Code\n");
        write(m_system + "/link.desktop", "[Desktop Entry]\nType=Link\nName=A link\nURL=https://example.com\n");
        write(m_system + "/gone.desktop", "[Desktop Entry]\nType=Application\nName=Gone\n");
        // The user's own folder overrides the system's.
        write(m_user + "/code.desktop", "[Desktop Entry]\nType=Application\nName=My Code\nStartupWMClass=Code\n");
        write(m_user + "/gone.desktop", "[Desktop Entry]\nType=Application\nName=Gone\nHidden=true\n");
    }

    void identify_data()
    {
        QTest::addColumn<QString>("instance");
        QTest::addColumn<QString>("wmClass");
        QTest::addColumn<QString>("gtkId");
        QTest::addColumn<QString>("executable");
        QTest::addColumn<std::optional<QString>>("name");
        QTest::addColumn<std::optional<QString>>("identifier");
        using S = std::optional<QString>;
        QTest::newRow("StartupWMClass by class") << "xterm"
                                                 << "XTerm"
                                                 << ""
                                                 << "xterm" << S("XTerm") << S("debian-xterm");
        QTest::newRow("file name from class, lower-cased")
            << "Navigator"
            << "Firefox-esr"
            << ""
            << "firefox-esr" << S("Firefox ESR") << S("org.mozilla.firefox");
        QTest::newRow("GTK application id") << "gnome-text-editor"
                                            << "Gnome-text-editor"
                                            << "org.gnome.TextEditor"
                                            << "" << S("Text Editor") << S("org.gnome.TextEditor");
        QTest::newRow("id from a subfolder") << "org.kde.konsole"
                                             << "konsole"
                                             << ""
                                             << "" << S("Konsole") << S("kde-org.kde.konsole");
        QTest::newRow("user entry wins, then the alias") << "code"
                                                         << "Code"
                                                         << ""
                                                         << "code" << S("My Code") << S("com.microsoft.VSCode");
        QTest::newRow("no entry: instance and class") << "xclock"
                                                      << "XClock"
                                                      << ""
                                                      << "xclock" << S("XClock") << S("xclock");
        QTest::newRow("no entry, aliased id") << "spotify"
                                              << "Spotify"
                                              << ""
                                              << "spotify" << S("Spotify") << S("com.spotify.client");
        QTest::newRow("hidden entry is gone") << "gone"
                                              << "Gone"
                                              << ""
                                              << "" << S("Gone") << S("gone");
        QTest::newRow("only the executable") << ""
                                             << ""
                                             << ""
                                             << "mystery" << S() << S("mystery");
        QTest::newRow("nothing at all") << ""
                                        << ""
                                        << ""
                                        << "" << S() << S();
    }
    void identify()
    {
        QFETCH(QString, instance);
        QFETCH(QString, wmClass);
        QFETCH(QString, gtkId);
        QFETCH(QString, executable);
        QFETCH(std::optional<QString>, name);
        QFETCH(std::optional<QString>, identifier);
        const DesktopEntries entries({m_user, m_system}, QStringLiteral("C"));
        const ApplicationIdentity identity = entries.identify(WindowIdentity {instance, wmClass, gtkId, executable});
        QCOMPARE(identity.localizedName, name);
        QCOMPARE(identity.bundleIdentifier, identifier);
    }

    void localizedName_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("name");
        QTest::newRow("C") << "C"
                           << "Firefox ESR";
        QTest::newRow("language") << "de_DE.UTF-8"
                                  << "Firefox ESR (de)";
        QTest::newRow("country") << "de_AT.UTF-8"
                                 << "Firefox ESR (at)";
        QTest::newRow("other language") << "fr_FR.UTF-8"
                                        << "Firefox ESR";
    }
    void localizedName()
    {
        QFETCH(QString, locale);
        QFETCH(QString, name);
        const DesktopEntries entries({m_system}, locale);
        QCOMPARE(entries.match(WindowIdentity {"firefox-esr", "", "", ""})->name, name);
    }

    void linksAreNotApplications()
    {
        const DesktopEntries entries({m_system}, QStringLiteral("C"));
        QVERIFY(!entries.match(WindowIdentity {"link", "", "", ""}));
    }

    void jetbrainsIdesShareTheVendorPrefix()
    {
        QCOMPARE(bundleIdentifierForDesktopId(QStringLiteral("jetbrains-pycharm-ce")),
            QStringLiteral("com.jetbrains.pycharm-ce"));
        QCOMPARE(
            bundleIdentifierForDesktopId(QStringLiteral("org.gnome.Nautilus")), QStringLiteral("org.gnome.Nautilus"));
    }
};

TIDEWATCH_TEST_MAIN(TestDesktopEntries)
#include "tst_desktopentries.moc"
