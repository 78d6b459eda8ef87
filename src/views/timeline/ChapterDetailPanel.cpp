/*
 * Builds the side panel for one chapter from a copy taken at construction, so later reloads of the
 * timeline do not change what it shows. The constructor stacks the sections top to bottom in a
 * fixed order: the header with its close action, a title card coloured by the dominant category,
 * the detail rows, the optional category mix, the recategorize grid and the records list. A final
 * stretch then pushes them all to the top. Presses leave the panel only through the Actions
 * callbacks.
 */
#include "views/timeline/ChapterDetailPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "views/common/Colors.h"
#include "views/common/Dot.h"
#include "views/common/ElidedLabel.h"
#include "views/common/TextStyles.h"

using TextStyles::Style;

namespace {
// Size given to the Dot drawn before each category mix row.
constexpr int kMixDot = 7;
} // namespace

ChapterDetailPanel::ChapterDetailPanel(const TimelineChapter &chapter, const QList<Category> &categories,
    const QTimeZone &zone, Actions actions, QWidget *parent)
    : TimelineSidePanel(parent), m_chapter(chapter), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("chapterDetailPanel"));
    // Null when the dominant category is not in the list; the title card then falls back to system
    // grey, and categoryIcon is given the null.
    const Category *dominant = findCategory(categories, m_chapter.dominantCategoryID());
    addHeader(std::nullopt, m_actions.close);
    addTitleCard(categoryIcon(dominant), m_chapter.primaryActivity().displayTitle(),
        chapterSubtitle(m_chapter, categories), dominant ? dominant->color() : Colors::systemGray());
    addDetailRows(chapterDetailRows(m_chapter, zone));
    addMix(categories);
    addDivider();
    addHeading(QStringLiteral("Recategorize all"));
    // The dominant category is shown as the chosen one in the grid; choosing any category calls
    // recategorize.
    addCategoryGrid(categories, m_chapter.dominantCategoryID(), m_actions.recategorize);
    addRecords(categories, zone);
    column()->addStretch(1);
}

void ChapterDetailPanel::addMix(const QList<Category> &categories)
{
    const QList<MixEntry> mix = chapterCategoryMix(m_chapter, categories);
    // A chapter with an empty mix gets neither a divider nor a heading for it.
    if (mix.isEmpty())
        return;
    addDivider();
    addHeading(QStringLiteral("Category mix"));
    for (const MixEntry &entry : mix) {
        auto *row = new QHBoxLayout;
        row->setSpacing(6);
        auto *dot = new Dot(kMixDot, content());
        // An entry with no category, such as one whose category is missing from the list, is drawn
        // in the secondary label colour.
        dot->setColour(entry.category ? entry.category->color() : Colors::secondaryLabel());
        row->addWidget(dot, 0, Qt::AlignVCenter);
        auto *name = new ElidedLabel(entry.name, content());
        name->setFont(TextStyles::font(Style::caption));
        row->addWidget(name, 1);
        // The share is shown as the entry's whole-number percent with a percent sign.
        QLabel *share = TextStyles::makeLabel(QString::number(entry.percent) + u'%', TextStyles::font(Style::caption2),
            Colors::secondaryLabel(), content());
        share->setObjectName(QStringLiteral("mixShare"));
        row->addWidget(share);
        column()->addLayout(row);
    }
}

void ChapterDetailPanel::addRecords(const QList<Category> &categories, const QTimeZone &zone)
{
    addDivider();
    addHeading(chapterRecordsHeading(m_chapter))->setObjectName(QStringLiteral("recordsHeading"));
    // Each row's callback captures its own copy of the record, so edit is called with that record
    // rather than with a reference into m_chapter.activities.
    for (const ActivityRecord &record : m_chapter.activities)
        addRecordRow(categoryIcon(findCategory(categories, record.categoryID)), record, zone, false,
            [this, record] { m_actions.edit(record); });
}
