#include "views/timeline/TimelineSheets.h"

#include "core/SessionManager.h"
#include "data/DBError.h"
#include "data/Database.h"
#include "platform/Clock.h"
#include "views/timeline/EditActivitySheet.h"
#include "views/timeline/ManualEntrySheet.h"
#include "views/timeline/SheetValues.h"

namespace {

void show(TimelineSheet *sheet, const std::function<void()> &onDismissed)
{
    QObject::connect(sheet, &QDialog::rejected, sheet, [onDismissed] {
        if (onDismissed)
            onDismissed();
    });
    QObject::connect(sheet, &QDialog::finished, sheet, &QObject::deleteLater);
    sheet->open();
}

} // namespace

bool storeManualEntry(Database &database, double start, double end, qint64 categoryID, const QString &title,
    const std::optional<QString> &notes)
{
    ActivityRecord record = ActivityRecord::manual(start, end, categoryID, title, notes);
    try {
        database.insertActivity(record);
        return true;
    } catch (const DBError &error) {
        if (!error.isForeignKeyFailure() || categoryID == Category::otherID)
            return false;
    }
    record.categoryID = Category::otherID;
    try {
        database.insertActivity(record);
        return true;
    } catch (const DBError &) {
        return false;
    }
}

ManualEntrySheet *presentManualEntry(QWidget *parent, Database &database, const QList<Category> &categories,
    const Clock &clock, std::function<void(bool inserted)> onSaved, std::function<void()> onClosed)
{
    auto *sheet = new ManualEntrySheet(categories, clock.now(), parent);
    sheet->onSave = [sheet, &database, onSaved](double start, double end, qint64 categoryID, const QString &title,
                        const std::optional<QString> &notes) {
        const bool inserted = storeManualEntry(database, start, end, categoryID, title, notes);
        if (onSaved)
            onSaved(inserted);
        sheet->closeSheet();
    };
    sheet->onCancel = [sheet, onClosed] {
        if (onClosed)
            onClosed();
        sheet->closeSheet();
    };
    show(sheet, onClosed);
    return sheet;
}

EditActivitySheet *presentEditActivity(QWidget *parent, Database &database, const QList<Category> &categories,
    const ActivityRecord &record, SessionManager *sessionManager, std::function<void()> onDone,
    std::function<void()> onDismissed)
{
    auto *sheet = new EditActivitySheet(record, categories, database, parent);
    if (sessionManager) {
        const EditActivityValues before = SheetValues::initialEdit(record);
        sheet->onSaved = [sessionManager, before, id = record.id](const EditActivityValues &after) {
            std::optional<double> start;
            std::optional<double> end;
            if (after.start != before.start)
                start = after.start;
            if (after.end != before.end)
                end = after.end;
            sessionManager->adoptEdit(id, start, end);
        };
    }
    sheet->onDone = [sheet, onDone] {
        if (onDone)
            onDone();
        sheet->closeSheet();
    };
    show(sheet, onDismissed);
    return sheet;
}
