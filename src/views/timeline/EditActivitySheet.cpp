/*
 * Builds the sheet that edits one stored activity record and writes the edits back through
 * Database. The constructor lays out the header, summary, times, category grid, notes and buttons.
 * It then wires the time and category widgets so the Save button and the summary icon follow what
 * is chosen, and the two show calls at its end bring both in line with the initial values. save
 * reads the widgets and writes through SheetValues::writeFilingUnderOther. Only on success does it
 * call onSaved, announce the update and call onDone; a DBError leaves the sheet open with the
 * failure shown.
 */
#include "views/timeline/EditActivitySheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/Database.h"
#include "views/common/Announcement.h"
#include "views/common/CategoryLook.h"
#include "views/common/Colors.h"
#include "views/common/ElidedLabel.h"
#include "views/common/TextStyles.h"
#include "views/common/TintedRow.h"
#include "views/timeline/NotesField.h"
#include "views/timeline/SheetCategoryGrid.h"
#include "views/timeline/SheetTimeSection.h"
#include "views/timeline/SheetValues.h"

using TextStyles::Style;

namespace {
// Opacity of the secondary label colour that tints the summary box behind the icon and title.
constexpr double kSummaryFillOpacity = 0.08;
// Opacity of the accent colour that tints the "Manual" badge.
constexpr double kBadgeFillOpacity = 0.15;

// Smaller than the manual sheet's, without an outline: this sheet shows more.
const CategoryChip::Look kChipLook {.fillOpacity = 0.3,
    .borderOpacity = 0.0,
    .radius = 6,
    .verticalPadding = 6,
    .iconLabelGap = 2,
    .iconPointSize = TextStyles::pointSize(Style::subheadline),
    .labelPointSize = 8,
    .unchosenFillOpacity = 0.08};
} // namespace

EditActivitySheet::EditActivitySheet(
    const ActivityRecord &activity, const QList<Category> &categories, Database &database, QWidget *parent)
    : TimelineSheet(QStringLiteral("Edit Activity"), parent),
      m_activity(activity),
      m_categories(categories),
      m_database(database)
{
    setObjectName(QStringLiteral("editActivitySheet"));
    // The starting times, category and notes come from SheetValues::initialEdit rather than
    // straight from the record's fields.
    const EditActivityValues initial = SheetValues::initialEdit(activity);

    sections()->addWidget(makeHeader());
    sections()->addWidget(makeSummary());
    // The section's duration, end minus start as the section reports it, later decides whether
    // Save is enabled and whether save writes at all.
    m_times = new SheetTimeSection(initial.start, initial.end, false, this);
    sections()->addWidget(m_times);

    // Every category, the idle one too: a record may be moved into it.
    m_grid = new SheetCategoryGrid(m_categories, kChipLook, 5, initial.categoryID, this);
    addSection(QStringLiteral("Category"), 6, m_grid);

    m_notes = new NotesField(QStringLiteral("Add notes\u2026"), initial.notes, this);
    addSection(QStringLiteral("Notes"), 4, m_notes);

    // cancel is handed in before save; the returned button is kept so showTimes can enable or
    // disable it.
    m_save = addButtonRow(
        QStringLiteral("Save Changes"), [this] { cancel(); }, [this] { save(); });
    connect(m_times, &SheetTimeSection::timesChanged, this, &EditActivitySheet::showTimes);
    connect(m_grid, &SheetCategoryGrid::chosen, this, &EditActivitySheet::showCategory);
    // Called once here because the connected signals fire only on later changes, not for the
    // initial values.
    showTimes();
    showCategory();
}

QWidget *EditActivitySheet::makeHeader()
{
    auto *box = new QWidget(this);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(TextStyles::makeLabel(
        QStringLiteral("Edit Activity"), TextStyles::font(Style::title2, QFont::Bold), Colors::label(), box));
    row->addStretch(1);
    // Only manual records carry the badge.
    if (m_activity.isManual) {
        auto *badge = new TintedRow(box);
        badge->setObjectName(QStringLiteral("manualBadge"));
        badge->setTint(Colors::withOpacity(Colors::accent(), kBadgeFillOpacity));
        auto *inside = new QHBoxLayout(badge);
        inside->setContentsMargins(6, 2, 6, 2);
        QLabel *text = TextStyles::makeLabel(
            QStringLiteral("Manual"), TextStyles::font(Style::caption2), Colors::label(), badge);
        inside->addWidget(text);
        // A capsule: rounded by half its height.
        badge->setRadius((text->sizeHint().height() + 4) / 2.0);
        row->addWidget(badge, 0, Qt::AlignVCenter);
    }
    return box;
}

QWidget *EditActivitySheet::makeSummary()
{
    auto *summary = new TintedRow(this);
    summary->setObjectName(QStringLiteral("summary"));
    summary->setTint(Colors::withOpacity(Colors::secondaryLabel(), kSummaryFillOpacity));
    summary->setRadius(8);
    auto *row = new QHBoxLayout(summary);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(8);
    // The icon label starts empty; showCategory fills it from the chosen category.
    m_summaryIcon = TextStyles::makeLabel(QString(), TextStyles::emoji(Style::title2), Colors::label(), summary);
    m_summaryIcon->setObjectName(QStringLiteral("summaryIcon"));
    row->addWidget(m_summaryIcon, 0, Qt::AlignVCenter);

    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    auto *title = new ElidedLabel(m_activity.displayTitle(), summary);
    title->setObjectName(QStringLiteral("summaryTitle"));
    title->setFont(TextStyles::font(Style::subheadline, QFont::Medium));
    column->addWidget(title);
    // Manual records have no app name, so their summary shows the title alone.
    if (!m_activity.isManual) {
        auto *app = new ElidedLabel(m_activity.appName, summary);
        app->setObjectName(QStringLiteral("summaryApp"));
        app->setFont(TextStyles::font(Style::caption));
        TextStyles::setTextColour(app, Colors::secondaryLabel());
        column->addWidget(app);
    }
    row->addLayout(column, 1);
    return summary;
}

void EditActivitySheet::showTimes()
{
    // A zero or negative duration disables Save.
    m_save->setEnabled(m_times->duration() > 0);
}

void EditActivitySheet::showCategory()
{
    m_summaryIcon->setText(CategoryLook::icon(m_categories, m_grid->chosenID()));
}

void EditActivitySheet::save()
{
    // The same check as showTimes, so a save reached while the times are invalid writes nothing.
    if (m_times->duration() <= 0)
        return;
    EditActivityValues values;
    values.start = m_times->start();
    values.end = m_times->end();
    values.categoryID = m_grid->chosenID();
    values.notes = m_notes->toPlainText();
    // Saving always approves the record, also when its category stays: the
    // user has looked at it. An emptied field leaves the stored notes as they
    // were. All of it lands or none: a sheet that stays open must not have
    // stored half of what it shows. A category deleted while the sheet was
    // open files the record under "Other", as a manual entry is.
    try {
        // The id handed back is the category actually written, possibly the "Other" fallback, and
        // it replaces the chosen one so that onSaved reports what was stored.
        values.categoryID = SheetValues::writeFilingUnderOther(values.categoryID, [&](qint64 categoryID) {
            m_database.saveActivityEdit(m_activity.id, categoryID, values.start, values.end,
                values.notes.isEmpty() ? std::nullopt : std::optional<QString>(values.notes));
        });
    } catch (const DBError &error) {
        // Returning here keeps the sheet open, with neither onSaved nor onDone called.
        showSaveFailure(error);
        return;
    }
    // Both callbacks are optional; each one unset is skipped.
    if (onSaved)
        onSaved(values);
    // Told from the window below: this one closes on it.
    Announcement::say(parentWidget() ? parentWidget() : this, QStringLiteral("Activity updated"));
    if (onDone)
        onDone();
}

// Cancel writes nothing and only hands control back through onDone.
void EditActivitySheet::cancel()
{
    if (onDone)
        onDone();
}
