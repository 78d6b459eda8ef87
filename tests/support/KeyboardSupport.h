#pragma once

// What the keyboard and accessibility view tests share: a day in Berlin with
// records on it, a window shown active so it can hold the focus, a key
// pressed where the focus is, grabs, and a walk over the accessibility tree.
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QTest>
#include <QWidget>

#include <functional>
#include <optional>

#include "data/models/ActivityRecord.h"
#include "platform/DayKey.h"

namespace KeyboardSupport {

// Wednesday 3 June 2026 in Berlin.
inline const QDate kToday(2026, 6, 3);

inline double at(const QDate &day, int hour, int minute = 0)
{
    return startOfDay(day) + hour * 3600.0 + minute * 60.0;
}

inline double at(int hour, int minute = 0)
{
    return at(kToday, hour, minute);
}

// A record of an app in use from `start` for `seconds`, filed under `category`.
inline ActivityRecord used(const QString &app, double start, int seconds, std::optional<qint64> category)
{
    ActivityRecord r;
    r.appName = app;
    r.bundleID = QStringLiteral("org.example.") + app.toLower();
    r.windowTitle = app + QStringLiteral(" window");
    r.categoryID = category;
    r.startTime = start;
    r.endTime = start + seconds;
    r.durationSeconds = seconds;
    return r;
}

// An approved record on `day`, from hour:minute for `seconds`.
inline ActivityRecord tracked(
    const QDate &day, int hour, int minute, int seconds, const QString &app, std::optional<qint64> category = 1)
{
    ActivityRecord r = used(app, at(day, hour, minute), seconds, category);
    r.isApproved = true;
    return r;
}

inline ActivityRecord tracked(int hour, int minute, int seconds, const QString &app, std::optional<qint64> category = 1)
{
    return tracked(kToday, hour, minute, seconds, app, category);
}

inline void shot(QWidget *widget, const QString &name)
{
    QDir().mkpath(QStringLiteral(TIDEWATCH_SCREENSHOTS));
    QVERIFY(widget->grab().save(QStringLiteral(TIDEWATCH_SCREENSHOTS "/") + name + QStringLiteral(".png")));
}

// Shows a widget as an active window, so that it can hold the keyboard focus.
inline void showActive(QWidget &window, QSize size)
{
    window.resize(size);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// A key pressed where the focus is, and what it queued handled.
inline void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *focus = QApplication::focusWidget();
    QVERIFY2(focus, "nothing has the focus");
    QTest::keyClick(focus, Qt::Key(key), modifiers);
    QCoreApplication::processEvents();
}

// Every accessible interface under `root`, depth first.
inline void walk(QAccessibleInterface *root, const std::function<void(QAccessibleInterface *)> &visit, int depth = 0)
{
    if (!root || depth > 30)
        return;
    visit(root);
    for (int i = 0; i < root->childCount(); ++i)
        walk(root->child(i), visit, depth + 1);
}

} // namespace KeyboardSupport
