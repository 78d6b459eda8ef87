// Shows what Tidewatch's X11 layer sees, for the X11 integration script:
//   x11probe front                  the front application and its window title, once
//   x11probe idle                   seconds since the last input
//   x11probe watch SECONDS          a line at start, on every activation, and
//                                   "NONE" when no application is in front
//   x11probe own-window SECONDS     the same, while showing a window of its own
// Lines are tab-separated: KIND, name, identifier, process id, title.
#include <cstdio>
#include <memory>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QRasterWindow>
#include <QTimer>

#include "platform/x11/X11Accessibility.h"
#include "platform/x11/X11InputIdle.h"
#include "platform/x11/X11Workspace.h"

namespace {

void printFront(const char *kind, const std::optional<RunningApplication> &app, const Accessibility &accessibility)
{
    if (!app) {
        std::printf("NONE\n");
    } else {
        const QString line
            = QStringLiteral("%1\t%2\t%3\t%4\t%5")
                  .arg(QLatin1String(kind), app->localizedName.value_or(QStringLiteral("-")),
                      app->bundleIdentifier.value_or(QStringLiteral("-")))
                  .arg(app->processIdentifier)
                  .arg(accessibility.focusedWindowTitle(app->processIdentifier).value_or(QStringLiteral("-")));
        std::printf("%s\n", line.toUtf8().constData());
    }
    std::fflush(stdout);
}

int watch(X11Workspace &workspace, const Accessibility &accessibility, int seconds)
{
    printFront("FRONT", workspace.frontmostApplication(), accessibility);
    QObject::connect(&workspace, &Workspace::applicationActivated,
        [&] { printFront("ACTIVATED", workspace.frontmostApplication(), accessibility); });
    // "No application in front" has no signal of its own; look for it.
    bool hadFront = workspace.frontmostApplication().has_value();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const bool hasFront = workspace.frontmostApplication().has_value();
        if (hadFront && !hasFront)
            printFront("NONE", std::nullopt, accessibility);
        hadFront = hasFront;
    });
    poll.start(20);
    QTimer::singleShot(seconds * 1000, qApp, &QCoreApplication::quit);
    return qApp->exec();
}

} // namespace

int main(int argc, char **argv)
{
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const int seconds = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 30;
    std::unique_ptr<QCoreApplication> app;
    if (mode == QLatin1String("own-window"))
        app = std::make_unique<QGuiApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);

    if (mode == QLatin1String("idle")) {
        std::printf("%.3f\n", X11InputIdle().secondsSinceLastInput());
        return 0;
    }
    X11Workspace workspace;
    X11Accessibility accessibility;
    if (!workspace.isConnected()) {
        std::fprintf(stderr, "x11probe: no X server\n");
        return 2;
    }
    if (mode == QLatin1String("front")) {
        printFront("FRONT", workspace.frontmostApplication(), accessibility);
        return 0;
    }
    if (mode == QLatin1String("watch"))
        return watch(workspace, accessibility, seconds);
    if (mode == QLatin1String("own-window")) {
        QRasterWindow window;
        window.setTitle(QStringLiteral("tidewatch-probe-window"));
        window.resize(200, 100);
        window.show();
        return watch(workspace, accessibility, seconds);
    }
    std::fprintf(stderr, "usage: x11probe front|idle|watch SECONDS|own-window SECONDS\n");
    return 1;
}
