#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QTimeZone>

#include "data/models/Category.h"
#include "views/timeline/TimelineBlock.h"
#include "views/timeline/TimelineChapter.h"

// What the chapter cards, the two side panels and the list rows say, apart
// from how they look.

// The category with that id in the list; none for no id or an id not there.
const Category *findCategory(const QList<Category> &categories, const std::optional<qint64> &id);
// A category's icon, "❓" for none.
QString categoryIcon(const Category *category);

// The categories a panel's grid offers: the first 12 of the list.
constexpr int kCategoryGridSize = 12;
QList<Category> gridCategories(const QList<Category> &categories);

// A card's line under its title: "3 visits · 12m 34s", or the engaged time
// alone for a chapter of one record.
QString chapterCardSecondLine(const TimelineChapter &chapter);

// A card's name for accessibility: its title, time span and engaged time,
// and the number of visits of a merged chapter ("Planning, 09:00 – 10:15,
// 1h 2m, 3 visits"); an idle bar's: "Away / Break", its span and wall time.
QString chapterCardAccessibleName(const TimelineChapter &chapter, const QTimeZone &zone);

// The chapter panel's title card subtitle: the dominant category's name, else
// "Uncategorized"; for a merged chapter "4 activities · " and the name, else "Mixed".
QString chapterSubtitle(const TimelineChapter &chapter, const QList<Category> &categories);

struct DetailRow
{
    QString label;
    QString value;
};
// Start, End, Span, Engaged.
QList<DetailRow> chapterDetailRows(const TimelineChapter &chapter, const QTimeZone &zone);

// The chapter panel's category mix: the first five breakdown entries, only
// when there are two or more.
struct MixEntry
{
    std::optional<qint64> categoryID;
    const Category *category = nullptr; // none: drawn in the secondary colour
    QString name; // "Other" when there is no category
    int percent = 0;
};
constexpr int kCategoryMixSize = 5;
QList<MixEntry> chapterCategoryMix(const TimelineChapter &chapter, const QList<Category> &categories);

// "12 activities": the heading of the chapter panel's record list.
QString chapterRecordsHeading(const TimelineChapter &chapter);

// The activity panel's rows: Category, App (not for a manual record), Start,
// End (only with an end time), Duration (of the whole block), Sessions (only
// for a merged block). Start and End are the primary record's own times.
QList<DetailRow> activityDetailRows(
    const TimelineBlock &block, const QList<Category> &categories, const QTimeZone &zone);

// "3 visits · 12m 4s engaged": the heading of a merged block's visits.
QString blockVisitsHeading(const TimelineBlock &block);

// One list row's texts and marks; title and marks speak for the primary
// record, the time range, duration and visits for the whole block.
struct ListRowContent
{
    QString icon;
    QString title;
    QString timeRange;
    std::optional<QString> subtitle;
    bool manualMark = false;
    bool approvalDot = false; // waiting for a category
    std::optional<QString> visitsBadge; // "3 visits"
    QString duration;
};
ListRowContent listRowContent(const TimelineBlock &block, const QList<Category> &categories, const QTimeZone &zone);
