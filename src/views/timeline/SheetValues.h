#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QString>

#include "data/models/ActivityRecord.h"
#include "data/models/Category.h"

// What the manual-entry and edit sheets start from and what they hand on:
// plain values, tested without a window.

// The manual-entry sheet's fields.
struct ManualEntryValues
{
    double start = 0.0;
    double end = 0.0;
    qint64 categoryID = 0;
    QString title;
    QString notes;
};

// The edit sheet's fields.
struct EditActivityValues
{
    double start = 0.0;
    double end = 0.0;
    qint64 categoryID = 0;
    QString notes;
};

// A start preset: the start moved this many minutes from the end.
struct StartPreset
{
    QString label;
    int minutes = 0;
};

namespace SheetValues {

// "Learning", the category a manual entry starts in.
inline constexpr qint64 manualDefaultCategoryID = 4;
// The idle category's name: idle time is the tracker's to record, not the
// user's, so the manual sheet does not offer it (a renamed one is offered).
inline const QString awayBreakName = QStringLiteral("Away / Break");
// What an untitled manual entry is called.
inline const QString untitledManualEntry = QStringLiteral("Manual Activity");

// "−2h", "−1h", "−30m", "−15m" (with the minus sign, not a hyphen).
const QList<StartPreset> &startPresets();

// Ending now and starting one hour earlier, in "Learning", untitled.
ManualEntryValues initialManualEntry(double now);
// Every category but the one named exactly "Away / Break", in the given order.
QList<Category> offeredManualCategories(const QList<Category> &categories);
// The title as typed, or "Manual Activity" when empty; never trimmed.
QString savedTitle(const QString &title);
// The notes as typed, or none when empty; never trimmed.
std::optional<QString> savedNotes(const QString &notes);
// Runs `write` with the chosen category, and once more with "Other" when
// that category was deleted while the sheet was open: what the user entered
// is kept, filed as tracked time is. Returns the category stored; throws
// the write's DBError otherwise.
qint64 writeFilingUnderOther(qint64 categoryID, const std::function<void(qint64 categoryID)> &write);

// The record's times, category ("Other" when it has none) and notes. A record
// whose end was never written ends its stored duration after its start.
EditActivityValues initialEdit(const ActivityRecord &record);

} // namespace SheetValues
