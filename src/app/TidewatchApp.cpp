#include "app/TidewatchApp.h"

#include <cstdio>
#include <memory>

#include <QApplication>
#include <QTimer>

#include "app/AppDelegate.h"
#include "app/DesktopAppFactory.h"
#include "app/QuitSignals.h"
#include "app/SingleInstance.h"
#include "app/StartupFailure.h"
#include "data/Database.h"
#include "platform/LocalZone.h"
#include "views/common/Announcement.h"
#include "views/common/TextFieldAccessible.h"

int TidewatchApp::run(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tidewatch"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tidewatch"));
    QApplication::setDesktopFileName(QStringLiteral("tidewatch"));
    // The program lives in the tray: closing the dashboard never ends it.
    QApplication::setQuitOnLastWindowClosed(false);
    LocalZone::followSystemChanges(&app);
    Announcement::quietOffScreenChanges();
    TextFieldAccessible::install();
    // The session's "please quit" (logout's SIGTERM, Ctrl+C, a closed
    // terminal) is "Quit Tidewatch": the event loop ends, nothing more is
    // written, and the exit status is 0. One that comes during start-up waits
    // for the event loop.
    QuitSignals quitSignals;
    QObject::connect(&quitSignals, &QuitSignals::quitRequested, &app, &QCoreApplication::quit);

    // A second Tidewatch would track the same time twice: it shows the running
    // one's dashboard instead.
    SingleInstance instance(SingleInstance::defaultFolder());
    if (!instance.claim()) {
        std::fprintf(stderr, "Tidewatch is already running; its dashboard has been opened.\n");
        return 0;
    }

    DesktopAppFactory factory;
    std::unique_ptr<AppDelegate> delegate;
    try {
        delegate = std::make_unique<AppDelegate>(factory);
    } catch (const DBError &error) {
        // Nothing works without the database: say why and stop.
        StartupFailure::report(QStringLiteral("Database init failed: ") + error.description(), &quitSignals);
        return 1;
    }
    std::printf("Tidewatch is tracking into %s\n", qPrintable(delegate->database().path()));
    std::fflush(stdout);

    QObject::connect(&instance, &SingleInstance::dashboardRequested, delegate.get(), &AppDelegate::openDashboard);
    QTimer::singleShot(0, delegate.get(), &AppDelegate::applicationDidFinishLaunching);
    const int status = QApplication::exec();
    delegate.reset();
    return status;
}
