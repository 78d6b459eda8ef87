#include "app/StartupFailure.h"

#include <cstdio>

#include <unistd.h>

#include <QGuiApplication>
#include <QMessageBox>

#include "app/QuitSignals.h"

namespace StartupFailure {

bool wantsDialog(bool stdinIsTerminal, bool stderrIsTerminal, const QString &platformName)
{
    if (stdinIsTerminal || stderrIsTerminal)
        return false;
    return platformName != QLatin1String("offscreen") && platformName != QLatin1String("minimal");
}

void report(const QString &message, QuitSignals *quitSignals)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
    std::fflush(stderr);
    if (!wantsDialog(::isatty(STDIN_FILENO) == 1, ::isatty(STDERR_FILENO) == 1, QGuiApplication::platformName()))
        return;
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), message, QMessageBox::Ok);
    box.setObjectName(QStringLiteral("startupFailureDialog"));
    // A message box with only "OK" refuses the application's own quit, so the
    // signal closes the box itself; the caller then ends with the failure's status.
    if (quitSignals)
        QObject::connect(quitSignals, &QuitSignals::quitRequested, &box, [&box] { box.done(QMessageBox::Ok); });
    box.exec();
}

} // namespace StartupFailure
