#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QString>

#include "data/DBError.h"
#include "data/models/ActivityRecord.h"
#include "data/models/Category.h"
#include "views/timeline/ManualEntrySheet.h"

class Clock;
class Database;
class EditActivitySheet;
class QDialog;
class QWidget;
class SessionManager;

// How the timeline opens its sheets. Two shapes: a builder that hands the
// dialog back for the screen to open and close itself, or a presenter that
// does all of it in one call. Either way the sheet never closes itself, and
// Esc or the window's close button dismiss it without a save and without
// onDone (the dialog is rejected).

using ManualEntrySave = ManualEntrySheet::SaveHandler;

// The builders. The manual-entry sheet proposes times around the clock's
// now. When the edited record is the one being tracked, `sessionManager`
// (may be null) takes over the saved times, so that its next heartbeat does
// not undo them.
ManualEntrySheet *makeManualEntrySheet(QWidget *parent, const Clock &clock, const QList<Category> &categories,
    ManualEntrySave onSave, std::function<void()> onCancel);
EditActivitySheet *makeEditActivitySheet(QWidget *parent, const ActivityRecord &record,
    const QList<Category> &categories, Database &database, SessionManager *sessionManager,
    std::function<void()> onDone);

// The builders in the shape of the screen's setManualEntryFactory() and
// setEditSheetFactory(). The day the screen passes is not used: the sheet's
// times start around now, whichever day is shown.
using ManualEntryFactory = std::function<QDialog *(QWidget *parent, double date, const QList<Category> &categories,
    ManualEntrySave onSave, std::function<void()> onCancel)>;
using EditSheetFactory = std::function<QDialog *(QWidget *parent, const ActivityRecord &record,
    const QList<Category> &categories, Database &database, std::function<void()> onDone)>;
ManualEntryFactory manualEntrySheetFactory(const Clock &clock);
EditSheetFactory editActivitySheetFactory(SessionManager *sessionManager);

// The presenters: shown at once over the window of `parent`, closed after
// the callback ran, deleted when closed. A manual save stores the entry (see
// storeManualEntry) and calls onSaved with whether it landed; one that landed
// closes the sheet, one that did not leaves it open with everything entered
// and the reason shown. Cancel and a dismissal call onClosed. The edit sheet's Save (after its writes) and
// Cancel call onDone, a dismissal onDismissed.
ManualEntrySheet *presentManualEntry(QWidget *parent, Database &database, const QList<Category> &categories,
    const Clock &clock, std::function<void(bool inserted)> onSaved, std::function<void()> onClosed = {});
EditActivitySheet *presentEditActivity(QWidget *parent, Database &database, const QList<Category> &categories,
    const ActivityRecord &record, SessionManager *sessionManager, std::function<void()> onDone,
    std::function<void()> onDismissed = {});

// Stores a manual entry; true when it landed, otherwise `failure` (if given)
// says why. A category deleted while the sheet was open files the entry
// under "Other", as tracked time is, rather than losing it.
bool storeManualEntry(Database &database, double start, double end, qint64 categoryID, const QString &title,
    const std::optional<QString> &notes, std::optional<DBError> *failure = nullptr);
