/*
 * Wires the timeline's two sheets to their data. Builders construct a sheet and fill its
 * callbacks. Presenters call a builder with empty callbacks, replace them with ones that do the
 * work and then call closeSheet, and open the sheet with show(). Because closeSheet accepts the
 * dialog, the rejected() hook that show() installs fires only for Esc or the window's close
 * button, so each closing path reports through one callback. A sheet opened by show() deletes
 * itself once it finishes.
 */
#include "views/timeline/TimelineSheets.h"

#include "core/SessionManager.h"
#include "data/DBError.h"
#include "data/Database.h"
#include "platform/Clock.h"
#include "views/timeline/EditActivitySheet.h"
#include "views/timeline/ManualEntrySheet.h"
#include "views/timeline/SheetValues.h"

namespace {

// Lets callbacks be optional: an empty std::function is skipped rather than invoked.
void call(const std::function<void()> &callback)
{
    if (callback)
        callback();
}

void show(TimelineSheet *sheet, const std::function<void()> &onDismissed)
{
    QObject::connect(sheet, &QDialog::rejected, sheet, [onDismissed] { call(onDismissed); });
    // finished is emitted on both accept and reject, so the sheet is freed however it ends.
    // deleteLater defers the deletion until control returns to the event loop, not inside the
    // emitting slot chain.
    QObject::connect(sheet, &QDialog::finished, sheet, &QObject::deleteLater);
    // open() shows the window-modal dialog and returns at once, unlike exec().
    sheet->open();
}

} // namespace

ManualEntrySheet *makeManualEntrySheet(QWidget *parent, const Clock &clock, const QList<Category> &categories,
    ManualEntrySave onSave, std::function<void()> onCancel)
{
    // The clock's now is read once, here, and handed to the sheet's constructor.
    auto *sheet = new ManualEntrySheet(categories, clock.now(), parent);
    sheet->onSave = std::move(onSave);
    sheet->onCancel = std::move(onCancel);
    return sheet;
}

EditActivitySheet *makeEditActivitySheet(QWidget *parent, const ActivityRecord &record,
    const QList<Category> &categories, Database &database, SessionManager *sessionManager, std::function<void()> onDone)
{
    auto *sheet = new EditActivitySheet(record, categories, database, parent);
    sheet->onDone = std::move(onDone);
    // Without a session manager, onSaved stays unset and the saved times go to no one.
    if (sessionManager) {
        // Only the times the user moved count as edited: an end left as the
        // last heartbeat wrote it lies before now and must not close the record.
        const EditActivityValues before = SheetValues::initialEdit(record);
        // before and the record id are captured by value, so the lambda does not depend on record
        // outliving this call.
        sheet->onSaved = [sessionManager, before, id = record.id](const EditActivityValues &after) {
            std::optional<double> start;
            std::optional<double> end;
            // For example, when the user moves only the start, adoptEdit receives the new start
            // and an empty end.
            if (after.start != before.start)
                start = after.start;
            if (after.end != before.end)
                end = after.end;
            sessionManager->adoptEdit(id, start, end);
        };
    }
    return sheet;
}

// The clock is captured by reference, so it must outlive every call of the returned factory.
ManualEntryFactory manualEntrySheetFactory(const Clock &clock)
{
    return [&clock](QWidget *parent, double, const QList<Category> &categories, ManualEntrySave onSave,
               std::function<void()> onCancel) -> QDialog * {
        return makeManualEntrySheet(parent, clock, categories, std::move(onSave), std::move(onCancel));
    };
}

EditSheetFactory editActivitySheetFactory(SessionManager *sessionManager)
{
    return [sessionManager](QWidget *parent, const ActivityRecord &record, const QList<Category> &categories,
               Database &database, std::function<void()> onDone) -> QDialog * {
        return makeEditActivitySheet(parent, record, categories, database, sessionManager, std::move(onDone));
    };
}

bool storeManualEntry(Database &database, double start, double end, qint64 categoryID, const QString &title,
    const std::optional<QString> &notes, std::optional<DBError> *failure)
{
    try {
        // writeFilingUnderOther is given the chosen id and calls back with the id to store under.
        // Any DBError thrown there or by the insert is caught below.
        SheetValues::writeFilingUnderOther(categoryID,
            [&](qint64 stored) { database.insertActivity(ActivityRecord::manual(start, end, stored, title, notes)); });
        return true;
    } catch (const DBError &error) {
        // failure is optional: when it is null, the reason is dropped and only the false result
        // reports the failure.
        if (failure)
            *failure = error;
        return false;
    }
}

ManualEntrySheet *presentManualEntry(QWidget *parent, Database &database, const QList<Category> &categories,
    const Clock &clock, std::function<void(bool inserted)> onSaved, std::function<void()> onClosed)
{
    // The callbacks start empty. Both are replaced below with ones that capture the sheet itself.
    ManualEntrySheet *sheet = makeManualEntrySheet(parent, clock, categories, {}, {});
    // The sheet is held as a raw pointer, which stays valid because deletion waits for finished.
    // The database is captured by reference and must outlive the sheet.
    sheet->onSave = [sheet, &database, onSaved](double start, double end, qint64 categoryID, const QString &title,
                        const std::optional<QString> &notes) {
        std::optional<DBError> failure;
        const bool inserted = storeManualEntry(database, start, end, categoryID, title, notes, &failure);
        // onSaved runs before the sheet reacts, for a failed save as well as a successful one.
        if (onSaved)
            onSaved(inserted);
        if (inserted)
            sheet->closeSheet();
        else
            sheet->showSaveFailure(failure);
    };
    // onClosed runs first, then closeSheet. Because closeSheet accepts, the rejected() hook in
    // show() does not call onClosed a second time.
    sheet->onCancel = [sheet, onClosed] {
        call(onClosed);
        sheet->closeSheet();
    };
    // A dismissal runs onClosed through show(), the same callback Cancel runs.
    show(sheet, onClosed);
    return sheet;
}

EditActivitySheet *presentEditActivity(QWidget *parent, Database &database, const QList<Category> &categories,
    const ActivityRecord &record, SessionManager *sessionManager, std::function<void()> onDone,
    std::function<void()> onDismissed)
{
    EditActivitySheet *sheet = makeEditActivitySheet(parent, record, categories, database, sessionManager, {});
    // The builder's empty onDone is replaced, so the sheet closes after the caller's callback
    // whichever button triggered it.
    sheet->onDone = [sheet, onDone] {
        call(onDone);
        sheet->closeSheet();
    };
    show(sheet, onDismissed);
    return sheet;
}
