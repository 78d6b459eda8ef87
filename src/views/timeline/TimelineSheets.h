#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QString>

#include "data/models/ActivityRecord.h"
#include "data/models/Category.h"

class Clock;
class Database;
class EditActivitySheet;
class ManualEntrySheet;
class QWidget;
class SessionManager;

// How the timeline opens its sheets: one call each, over the window of
// `parent`. The sheet is shown at once, closed by these handlers after its
// callback ran, and deleted when it closes. Esc or the window's close button
// dismiss it without saving and without onSaved or onDone.

// A save stores the entry, calls onSaved with whether it landed (the screen
// reloads only then) and closes the sheet. Cancel and a dismissal call onClosed.
ManualEntrySheet *presentManualEntry(QWidget *parent, Database &database, const QList<Category> &categories,
    const Clock &clock, std::function<void(bool inserted)> onSaved, std::function<void()> onClosed = {});

// Save (after the sheet's writes) and Cancel call onDone, then close the
// sheet; a dismissal calls onDismissed. When the record is the one being
// tracked, `sessionManager` (may be null) takes over the saved times so that
// its next heartbeat does not undo them.
EditActivitySheet *presentEditActivity(QWidget *parent, Database &database, const QList<Category> &categories,
    const ActivityRecord &record, SessionManager *sessionManager, std::function<void()> onDone,
    std::function<void()> onDismissed = {});

// Stores a manual entry; true when it landed. A category deleted while the
// sheet was open files the entry under "Other", as tracked time is, rather
// than losing it.
bool storeManualEntry(Database &database, double start, double end, qint64 categoryID, const QString &title,
    const std::optional<QString> &notes);
