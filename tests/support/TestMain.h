#pragma once

#include <QApplication>
#include <QFont>
#include <QLocale>
#include <QStandardPaths>
#include <QTest>

#include <cstdlib>
#include <ctime>

// A QTRY wait ends as soon as its condition holds, so its limit only counts
// when a test is failing; Qt's 5 s is too short for a loaded or 2-core
// machine running the suite side by side, so every plain QTRY waits 30 s.
#undef QTRY_VERIFY
#undef QTRY_VERIFY2
#undef QTRY_COMPARE
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, 30000)
#define QTRY_VERIFY2(expr, messageExpression) QTRY_VERIFY2_WITH_TIMEOUT(expr, messageExpression, 30000)
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, 30000)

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
