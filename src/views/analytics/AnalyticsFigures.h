#pragma once

#include <optional>

#include <QColor>
#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include "data/models/Category.h"
#include "views/analytics/AnalyticsData.h"

// The analytics tab's figures: plain functions of a load's records and the
// category list, and the one snapshot the sections paint. The snapshot is
// built once per load (and again for a new category list) off the main
// thread; nothing in it changes afterwards.

// The categories by id. A record's category is the entry under its id, or
// under "Other" (21) when it has none; an id the list lacks finds nothing.
class CategoryMap
{
public:
    explicit CategoryMap(const QList<Category> &categories);
    const Category *find(qint64 id) const;
    const Category *of(std::optional<qint64> categoryID) const { return find(categoryID.value_or(Category::otherID)); }
    // Productive only when the category is found and rated productive.
    bool isProductive(std::optional<qint64> categoryID) const;

private:
    // Ids are small row ids: the productive test, made for every record by
    // four figures, reads a flag by index rather than hashing.
    static constexpr qint64 maxIndexedID = 4096;
    QHash<qint64, Category> m_byID;
    QList<bool> m_productive;
};

// The local calendar day and hour of moments, remembering the last day asked
// about: records come in start order, so most moments fall in the same day as
// the one before and need no time-zone conversion.
class LocalDays
{
public:
    QDate date(double moment);
    int hour(double moment);

private:
    void locate(double moment);

    double m_start = 0.0;
    double m_end = 0.0;
    QDate m_date;
    // True when the day has no clock change, so the hour is the time since midnight.
    bool m_even = false;
};

// An uninterrupted productive stretch. Its duration is the sum of its records'
// durations, not the time from its start to its end.
struct FocusSession
{
    double startTime = 0.0;
    double endTime = 0.0;
    qint64 duration = 0;

    bool operator==(const FocusSession &) const = default;
};

// One bar of the daily chart: a "MM/dd" key (no year) and the day's seconds.
struct DayBar
{
    QString key;
    qint64 total = 0;
    qint64 productive = 0;

    bool operator==(const DayBar &) const = default;
};

struct CategoryShareRow
{
    qint64 id = 0;
    qint64 seconds = 0;
    // Of the time of every category, the unlisted ones too.
    double share = 0.0;
    QString icon;
    QString name;
    // None for an id the category list lacks, drawn in gray.
    std::optional<QColor> colour;
};

struct CategoryBreakdown
{
    QList<CategoryShareRow> rows; // at most 8, largest first
    qint64 total = 0;
};

struct AppRow
{
    QString app;
    qint64 seconds = 0;
    // The category icon of the application's earliest record.
    QString icon;

    bool operator==(const AppRow &) const = default;
};

// Everything the sections show for one load.
struct AnalyticsFigures
{
    static constexpr int listedSessions = 5;
    static constexpr int listedCategories = 8;
    static constexpr int listedWebsites = 8;
    static constexpr int listedApps = 10;

    TimeRange range = TimeRange::week;
    qint64 totalSeconds = 0;
    qint64 productiveSeconds = 0;
    int productivePercent = 0;
    int totalPomos = 0;
    int activeDays = 0;
    QList<FocusSession> sessions; // all of them, longest first
    QList<DayBar> days;
    QMap<int, double> hourlyMinutes;
    CategoryBreakdown categories;
    QList<DomainTotal> websites; // the first 8 of the top domains
    QList<AppRow> apps; // the first 10
};

// Duration text of the tab: "0m", "45s", "-5s", "59m", "1h 0m", "25h 0m".
QString formatTime(qint64 seconds);

// Distinct local calendar days on which the records start.
int uniqueDays(const QList<AnalyticsRecord> &records);

// Productive records joined across gaps of at most 300 s (measured from the
// last joined record's end), kept from 1500 s, longest first.
QList<FocusSession> focusSessions(const QList<AnalyticsRecord> &records, const CategoryMap &categories);

// Productive minutes by start hour, divided by the number of active days.
// Hours without productive time have no entry.
QMap<int, double> hourlyProductiveMinutes(const QList<AnalyticsRecord> &records, const CategoryMap &categories);

// The days with records, ordered by their "MM/dd" key as text: in a range
// across New Year, January's days come before December's.
QList<DayBar> dailyBars(const QList<AnalyticsRecord> &records, const CategoryMap &categories);
// The day of the month of a "MM/dd" key: its last non-empty piece.
QString dayLabel(const QString &key);

CategoryBreakdown categoryBreakdown(const QList<AnalyticsRecord> &records, const CategoryMap &categories);
// Every application, largest first.
QList<AppRow> appBreakdown(
    const QList<AnalyticsRecord> &records, const QStringList &appNames, const CategoryMap &categories);

AnalyticsFigures computeFigures(const AnalyticsData &data, const QList<Category> &categories);

// The statistics row's and the focus card's texts.
QString productiveText(qint64 productiveSeconds, int percent); // "1m · 1%"
QString pomodoroText(int count); // "🍅 3"
QString sessionCountText(int count); // "7 sessions"
QString moreSessionsText(int count); // "+ 2 more sessions"
