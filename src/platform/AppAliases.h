#pragma once

#include <optional>
#include <utility>

#include <QList>
#include <QString>

// Linux names the same products differently from the identifiers the rule
// tables, the browser list and the idle thresholds know (Firefox is
// "firefox", "firefox-esr", "org.mozilla.firefox" or "firefox_firefox"
// depending on how it was packaged). One table maps the desktop-file id of
// such a product to that identifier; every other application keeps its id.
QString bundleIdentifierForDesktopId(const QString &desktopId);

// The table itself, desktop-file id to identifier, for the tests.
const QList<std::pair<QString, QString>> &desktopIdAliases();
