#pragma once

#include <QString>

class QuitSignals;

// How a failure that stops the program at start-up reaches the user. Started
// from a terminal, standard error is where they look. Started from a menu or
// the session's autostart, nobody reads standard error: without a dialog the
// program would just fail to appear.
namespace StartupFailure {

// Whether the message needs a dialog as well: neither standard input nor
// standard error is a terminal, and the platform shows windows to a person.
// Under the offscreen and minimal platforms (tests, headless runs) nobody
// could see the dialog, and a modal one would only keep the process waiting.
bool wantsDialog(bool stdinIsTerminal, bool stderrIsTerminal, const QString &platformName);

// Prints the message on standard error and, when this process wants one, also
// shows it in a critical message box and waits until it is closed, or until
// one of `quitSignals` comes: the session asking the program to end must not
// wait for someone to answer a dialog.
void report(const QString &message, QuitSignals *quitSignals = nullptr);

} // namespace StartupFailure
