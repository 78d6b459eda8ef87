/*
 * Checks the to-do and daily pomodoro-count parts of Database in Berlin time. A TestClock is
 * handed to the scratch database, so advancing or rewinding the clock moves "today". Tasks belong
 * to the local day they were inserted on, and fetching and clearing act only on the clock's
 * current day. Edits through the id of a deleted task leave the list empty.
 */
#include "data/Database.h"
#include "fakes/TestClock.h"
#include "platform/DayKey.h"
#include "support/ScratchDatabase.h"
#include "support/TestMain.h"

namespace {

QStringList titlesOf(const QList<TodoItem> &items)
{
    QStringList titles;
    for (const TodoItem &t : items)
        titles << t.title;
    return titles;
}

} // namespace

class TestTasks : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { setTimeZone("Europe/Berlin"); }

    void tasksBelongToTheDayTheyWereAdded()
    {
        // One minute before midnight on 28 March; advancing 120 seconds crosses into 29 March,
        // which empties today's list.
        TestClock clock(startOfDay(QDate(2026, 3, 28)) + 23 * 3600 + 59 * 60); // 23:59
        ScratchDatabase s(clock);
        const qint64 first = s->insertTodo(QStringLiteral("Write the report"));
        const qint64 second = s->insertTodo(QStringLiteral("Don't forget the 'quotes'"));
        // Ids grow with each insert, and a title containing quotes is stored as given.
        QVERIFY(second > first);
        const QList<TodoItem> today = s->fetchTodayTodos();
        QCOMPARE(titlesOf(today), QStringList({"Write the report", "Don't forget the 'quotes'"}));
        QCOMPARE(today.first().createdDate, QStringLiteral("2026-03-28"));
        QCOMPARE(today.first().pomodoroCount, 0);
        QVERIFY(!today.first().isCompleted);
        QCOMPARE(today.first().sortOrder, 0);

        clock.advance(120); // past midnight
        QVERIFY(s->fetchTodayTodos().isEmpty());
        s->insertTodo(QStringLiteral("Tomorrow's task"));
        QCOMPARE(titlesOf(s->fetchTodayTodos()), QStringList({"Tomorrow's task"}));
    }

    void editsOfOneTask()
    {
        TestClock clock;
        ScratchDatabase s(clock);
        const qint64 id = s->insertTodo(QStringLiteral("Draft"));
        s->updateTodoTitle(id, QStringLiteral("Ann's \"final\" draft"));
        s->incrementTodoPomo(id);
        s->incrementTodoPomo(id);
        // toggleTodoComplete flips the completed flag, so the second call below reopens the task.
        s->toggleTodoComplete(id);
        TodoItem t = s->fetchTodayTodos().value(0);
        QCOMPARE(t.title, QStringLiteral("Ann's \"final\" draft"));
        QCOMPARE(t.pomodoroCount, 2);
        QVERIFY(t.isCompleted);
        s->toggleTodoComplete(id);
        QVERIFY(!s->fetchTodayTodos().value(0).isCompleted);

        s->deleteTodo(id);
        s->incrementTodoPomo(id); // deleted: nothing happens
        s->updateTodoTitle(id, QStringLiteral("Ghost"));
        QVERIFY(s->fetchTodayTodos().isEmpty());
    }

    void clearingDoneTouchesTodayOnly()
    {
        TestClock clock(startOfDay(QDate(2026, 7, 1)) + 9 * 3600);
        ScratchDatabase s(clock);
        s->toggleTodoComplete(s->insertTodo(QStringLiteral("yesterday, done")));
        clock.advance(86400);
        s->toggleTodoComplete(s->insertTodo(QStringLiteral("today, done")));
        s->insertTodo(QStringLiteral("today, open"));
        // Only the current day's done task is removed; yesterday's done task survives and shows
        // again once the clock steps back a day.
        s->deleteCompletedTodos();
        QCOMPARE(titlesOf(s->fetchTodayTodos()), QStringList({"today, open"}));
        clock.advance(-86400);
        QCOMPARE(titlesOf(s->fetchTodayTodos()), QStringList({"yesterday, done"}));
    }

    // Counts come back keyed by "yyyy-MM-dd" for each local day from the day of from through the
    // day of to. A from at 20:00 on the 24th still includes the 24th, and a to one second into the
    // 26th includes the 26th, while the 27th falls outside. The 25th, which had no increments, has
    // no entry at all.
    void dailyPomodoroCounts()
    {
        TestClock clock(startOfDay(QDate(2026, 10, 24)) + 12 * 3600);
        ScratchDatabase s(clock);
        s->incrementDailyPomoCount(); // 24 October
        clock.advance(2 * 86400);
        for (int i = 0; i < 3; ++i)
            s->incrementDailyPomoCount(); // 26 October
        clock.advance(86400);
        s->incrementDailyPomoCount(); // 27 October

        const double from = startOfDay(QDate(2026, 10, 24)) + 20 * 3600; // late on the first day
        const double to = startOfDay(QDate(2026, 10, 26)) + 1;
        QCOMPARE(s->fetchDailyPomoCounts(from, to), (QMap<QString, int> {{"2026-10-24", 1}, {"2026-10-26", 3}}));
        QCOMPARE(s->fetchDailyPomoCounts(to, to), (QMap<QString, int> {{"2026-10-26", 3}}));
        QVERIFY(s->fetchDailyPomoCounts(startOfDay(QDate(2026, 10, 25)), startOfDay(QDate(2026, 10, 25))).isEmpty());
    }
};

TIDEWATCH_TEST_MAIN(TestTasks)
#include "tst_tasks.moc"
