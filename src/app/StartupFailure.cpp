#include "app/StartupFailure.h"

#include <cstdio>

#include <unistd.h>

#include <QGuiApplication>
#include <QMessageBox>

namespace StartupFailure {

bool wantsDialog(bool stdinIsTerminal, bool stderrIsTerminal, const QString &platformName)
{
    if (stdinIsTerminal || stderrIsTerminal)
        return false;
    return platformName != QLatin1String("offscreen") && platformName != QLatin1String("minimal");
}

void report(const QString &message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
    std::fflush(stderr);
    if (!wantsDialog(::isatty(STDIN_FILENO) == 1, ::isatty(STDERR_FILENO) == 1, QGuiApplication::platformName()))
        return;
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), message, QMessageBox::Ok);
    box.setObjectName(QStringLiteral("startupFailureDialog"));
    box.exec();
}

} // namespace StartupFailure
