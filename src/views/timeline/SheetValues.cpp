/*
 * Builds the plain values the manual-entry and edit sheets start from, and turns their typed
 * fields into what gets stored. The functions share no state; only the preset list is kept, built
 * once and handed out by reference.
 */
#include "views/timeline/SheetValues.h"

#include "data/DBError.h"
#include "views/timeline/SheetTimes.h"

namespace SheetValues {

const QList<StartPreset> &startPresets()
{
    static const QList<StartPreset> presets = {
        {QStringLiteral("\u22122h"), -120},
        {QStringLiteral("\u22121h"), -60},
        {QStringLiteral("\u221230m"), -30},
        {QStringLiteral("\u221215m"), -15},
    };
    return presets;
}

ManualEntryValues initialManualEntry(double now)
{
    ManualEntryValues values;
    values.end = now;
    // Elapsed time: exactly 3600 seconds before now, so across a change of the clocks the start
    // shown may read two hours or no hours earlier.
    values.start = SheetTimes::addMinutes(now, -60);
    values.categoryID = manualDefaultCategoryID;
    return values;
}

QList<Category> offeredManualCategories(const QList<Category> &categories)
{
    QList<Category> offered;
    for (const Category &category : categories) {
        // The match is exact and case-sensitive, so "away / break" or a renamed idle category
        // stays on offer.
        if (category.name != awayBreakName)
            offered.append(category);
    }
    return offered;
}

QString savedTitle(const QString &title)
{
    return title.isEmpty() ? untitledManualEntry : title;
}

std::optional<QString> savedNotes(const QString &notes)
{
    if (notes.isEmpty())
        return std::nullopt;
    return notes;
}

qint64 writeFilingUnderOther(qint64 categoryID, const std::function<void(qint64)> &write)
{
    try {
        write(categoryID);
        return categoryID;
    } catch (const DBError &error) {
        // A failure while writing "Other" itself is rethrown, so there is at most one retry, and
        // errors from that retry reach the caller.
        if (!error.isForeignKeyFailure() || categoryID == Category::otherID)
            throw;
    }
    write(Category::otherID);
    return Category::otherID;
}

EditActivityValues initialEdit(const ActivityRecord &record)
{
    EditActivityValues values;
    values.start = record.startTime;
    // For example, start 1000 with a stored duration of 90 and no end gives an end of 1090.
    values.end = record.endTime.value_or(record.startTime + record.durationSeconds);
    values.categoryID = record.categoryID.value_or(Category::otherID);
    values.notes = record.notes.value_or(QString());
    return values;
}

} // namespace SheetValues
