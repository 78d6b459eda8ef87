#pragma once

#include <QString>

// One task of a day's list in the focus tab; one row of `todo_items`.
struct TodoItem
{
    qint64 id = 0;
    QString title;
    int pomodoroCount = 0;
    bool isCompleted = false;
    QString createdDate; // day key "yyyy-MM-dd" of the day the task belongs to
    int sortOrder = 0;
};
