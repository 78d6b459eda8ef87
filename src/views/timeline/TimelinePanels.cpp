/*
 * Turns chapters and blocks into the strings and small structs the cards, panels and list rows
 * show, without drawing anything. Every category lookup goes through findCategory, a linear search
 * by id. Each caller picks its own text for a missing category: Uncategorized, Mixed, Other, or
 * the question-mark icon. Counts come from the activities lists and times from formatDuration or
 * formatCompactDuration, so a chapter reads alike wherever it appears.
 */
#include "views/timeline/TimelinePanels.h"

#include "views/common/TextStyles.h"
#include "views/timeline/TimelineChapters.h"
#include "views/timeline/TimelineTexts.h"

namespace {

QString countOf(qsizetype count, const char *what)
{
    // `what` carries its own leading space and any separator: countOf(3, " visits · ") gives "3
    // visits · ".
    return QString::number(count) + QString::fromUtf8(what);
}

} // namespace

const Category *findCategory(const QList<Category> &categories, const std::optional<qint64> &id)
{
    if (!id)
        return nullptr;
    // If ids repeat, the first match wins.
    for (const Category &category : categories) {
        if (category.id == *id)
            return &category;
    }
    return nullptr;
}

QString categoryIcon(const Category *category)
{
    return category ? category->icon : QStringLiteral("\u2753");
}

QList<Category> gridCategories(const QList<Category> &categories)
{
    // A list shorter than 12 comes back whole.
    return categories.mid(0, kCategoryGridSize);
}

QString chapterCardAccessibleName(const TimelineChapter &chapter, const QTimeZone &zone)
{
    const QString span = timeRangeText(chapter.startTime, chapter.endTime, zone);
    // An idle bar reports its wall span, while a card reports its summed engaged seconds, which
    // can be less than its span when pauses are bridged.
    if (isIdleChapter(chapter))
        return QStringLiteral("Away / Break, ") + span + QStringLiteral(", ") + formatDuration(chapter.wallSeconds());
    QString name = TextStyles::bounded(chapter.primaryActivity().displayTitle()) + QStringLiteral(", ") + span
        + QStringLiteral(", ") + formatDuration(chapter.engagedSeconds());
    if (chapter.isMerged())
        name += QStringLiteral(", ") + countOf(chapter.activities.size(), " visits");
    return name;
}

QString chapterCardSecondLine(const TimelineChapter &chapter)
{
    const QString engaged = formatDuration(chapter.engagedSeconds());
    return chapter.isMerged() ? countOf(chapter.activities.size(), " visits \u00B7 ") + engaged : engaged;
}

QString chapterSubtitle(const TimelineChapter &chapter, const QList<Category> &categories)
{
    const Category *dominant = findCategory(categories, chapter.dominantCategoryID());
    // A single-record chapter names its category or Uncategorized; a merged one adds the count and
    // falls back on Mixed.
    if (!chapter.isMerged())
        return dominant ? dominant->name : QStringLiteral("Uncategorized");
    return countOf(chapter.activities.size(), " activities \u00B7 ")
        + (dominant ? dominant->name : QStringLiteral("Mixed"));
}

QList<DetailRow> chapterDetailRows(const TimelineChapter &chapter, const QTimeZone &zone)
{
    return {
        {QStringLiteral("Start"), timeOfDayText(chapter.startTime, zone)},
        {QStringLiteral("End"), timeOfDayText(chapter.endTime, zone)},
        {QStringLiteral("Span"), formatDuration(chapter.wallSeconds())},
        {QStringLiteral("Engaged"), formatDuration(chapter.engagedSeconds())},
    };
}

QList<MixEntry> chapterCategoryMix(const TimelineChapter &chapter, const QList<Category> &categories)
{
    const QList<CategoryShare> shares = chapter.categoryBreakdown();
    // With one category, the mix would be a single 100% entry, so none is shown.
    if (shares.size() < 2)
        return {};
    const qint64 engaged = chapter.engagedSeconds();
    QList<MixEntry> mix;
    // The shares come largest first, so this keeps the five biggest; any dropped ones make the
    // shown percents sum to less than 100.
    for (const CategoryShare &share : shares.mid(0, kCategoryMixSize)) {
        const Category *category = findCategory(categories, share.categoryID);
        mix.append({share.categoryID, category, category ? category->name : QStringLiteral("Other"),
            sharePercent(share.seconds, engaged)});
    }
    return mix;
}

QString chapterRecordsHeading(const TimelineChapter &chapter)
{
    return countOf(chapter.activities.size(), " activities");
}

QList<DetailRow> activityDetailRows(
    const TimelineBlock &block, const QList<Category> &categories, const QTimeZone &zone)
{
    const ActivityRecord &primary = block.primary();
    const Category *category = findCategory(categories, block.categoryID);
    QList<DetailRow> rows;
    rows.append({QStringLiteral("Category"), category ? category->name : QStringLiteral("Uncategorized")});
    if (!primary.isManual)
        rows.append({QStringLiteral("App"), primary.appName});
    rows.append({QStringLiteral("Start"), timeOfDayText(primary.startTime, zone)});
    // An open record has no endTime, so its panel shows no End row.
    if (primary.endTime)
        rows.append({QStringLiteral("End"), timeOfDayText(*primary.endTime, zone)});
    rows.append({QStringLiteral("Duration"), formatDuration(block.durationSeconds())});
    if (block.isMerged())
        rows.append({QStringLiteral("Sessions"), countOf(block.activities.size(), " visits stitched")});
    return rows;
}

QString blockVisitsHeading(const TimelineBlock &block)
{
    return countOf(block.activities.size(), " visits \u00B7 ") + formatDuration(block.durationSeconds())
        + QStringLiteral(" engaged");
}

ListRowContent listRowContent(const TimelineBlock &block, const QList<Category> &categories, const QTimeZone &zone)
{
    const ActivityRecord &primary = block.primary();
    const Category *category = findCategory(categories, block.categoryID);
    ListRowContent row;
    row.icon = categoryIcon(category);
    row.title = primary.displayTitle();
    row.timeRange = timeRangeText(block.startTime, block.endTime, zone);
    row.subtitle = primary.displaySubtitle();
    // Only a tracked record falls back on its category's name: a manual one
    // is titled by its user already.
    if (!row.subtitle && !primary.isManual && category)
        row.subtitle = category->name;
    row.manualMark = primary.isManual;
    // The dot shows only while a record that needs approval has not yet been approved.
    row.approvalDot = primary.needsApproval && !primary.isApproved;
    if (block.isMerged())
        row.visitsBadge = countOf(block.activities.size(), " visits");
    // The row uses the compact duration format, while the panels use formatDuration.
    row.duration = formatCompactDuration(block.durationSeconds());
    return row;
}
