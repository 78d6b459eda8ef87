#pragma once

#include <QApplication>
#include <QFont>
#include <QLocale>
#include <QStandardPaths>
#include <QTest>

#include <cstdlib>
#include <ctime>

#include "platform/LocalZone.h"

// Sets the time zone for the rest of the test program (and for Qt's cache of it).
inline void setTimeZone(const char *tz)
{
    qputenv("TZ", tz);
    tzset();
    LocalZone::reset();
}

// Like QTEST_MAIN, with the environment every Tidewatch test expects: the C
// locale, test-mode standard paths (so nothing touches the user's files) and
// one fixed text font so grabbed views look the same on every machine.
#define TIDEWATCH_TEST_MAIN(TestClass)                                                                                 \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        QLocale::setDefault(QLocale::c());                                                                             \
        QStandardPaths::setTestModeEnabled(true);                                                                      \
        QApplication app(argc, argv);                                                                                  \
        app.setApplicationName(QStringLiteral("tidewatch-tests"));                                                     \
        app.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));                                                         \
        TestClass tc;                                                                                                  \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }
