/*
 * Builds the Add Activity sheet under a heading from four sections in order: times, title,
 * category and notes, seeded from SheetValues' initial manual entry for `now`. The Add button is
 * enabled only while the time section's duration is positive, and it is re-checked on each
 * timesChanged. save() checks the duration again before passing the typed values to onSave.
 */
#include "views/timeline/ManualEntrySheet.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "views/common/Colors.h"
#include "views/common/TextStyles.h"
#include "views/timeline/NotesField.h"
#include "views/timeline/SheetCategoryGrid.h"
#include "views/timeline/SheetTimeSection.h"
#include "views/timeline/SheetValues.h"

using TextStyles::Style;

namespace {
// The chosen chip tinted and outlined in its colour, the others barely tinted.
const CategoryChip::Look kChipLook {.fillOpacity = 0.3,
    .radius = 8,
    .chosenBorderWidth = 1.5,
    .verticalPadding = 7,
    .iconLabelGap = 3,
    .labelPointSize = 8,
    .unchosenFillOpacity = 0.08};
} // namespace

ManualEntrySheet::ManualEntrySheet(const QList<Category> &categories, double now, QWidget *parent)
    : TimelineSheet(QStringLiteral("Add Activity"), parent)
{
    setObjectName(QStringLiteral("manualEntrySheet"));
    const ManualEntryValues initial = SheetValues::initialManualEntry(now);

    sections()->addWidget(TextStyles::makeLabel(
        QStringLiteral("Add Activity"), TextStyles::font(Style::title2, QFont::Bold), Colors::label(), this));

    m_times = new SheetTimeSection(initial.start, initial.end, true, this);
    sections()->addWidget(m_times);

    m_title = new QLineEdit(this);
    m_title->setObjectName(QStringLiteral("titleField"));
    m_title->setAccessibleName(QStringLiteral("What were you doing?"));
    m_title->setPlaceholderText(QStringLiteral("e.g. Reading: Clean Code, Meeting with team\u2026"));
    addSection(QStringLiteral("What were you doing?"), 4, m_title);

    // Only the categories that offeredManualCategories returns become chips, spaced 6 apart, with
    // the initial category preselected.
    m_categories = new SheetCategoryGrid(
        SheetValues::offeredManualCategories(categories), kChipLook, 6, initial.categoryID, this);
    addSection(QStringLiteral("Category"), 8, m_categories);

    m_notes = new NotesField(QStringLiteral("Additional context\u2026"), initial.notes, this);
    addSection(QStringLiteral("Notes (optional)"), 4, m_notes);

    m_add = addButtonRow(
        QStringLiteral("Add Activity"),
        [this] {
            // With no onCancel handler set, Cancel does nothing.
            if (onCancel)
                onCancel();
        },
        [this] { save(); });
    connect(m_times, &SheetTimeSection::timesChanged, this, &ManualEntrySheet::showTimes);
    showTimes();
    // Focus starts in the title field, so the user can type at once.
    m_title->setFocus();
}

void ManualEntrySheet::showTimes()
{
    m_add->setEnabled(m_times->duration() > 0);
}

void ManualEntrySheet::save()
{
    // Guarded here as well as by the disabled button: a duration of 0, where start equals end,
    // saves nothing.
    if (m_times->duration() <= 0 || !onSave)
        return;
    // The raw field text passes through savedTitle and savedNotes before it reaches the handler.
    onSave(m_times->start(), m_times->end(), m_categories->chosenID(), SheetValues::savedTitle(m_title->text()),
        SheetValues::savedNotes(m_notes->toPlainText()));
}
