#pragma once

#include <optional>
#include <string_view>
#include <unordered_map>

#include <memory>

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringList>

#include "data/Database.h"
#include "views/analytics/AnalyticsRange.h"

// One record as the figures read it: no texts but an index into the load's
// list of application names, so a long range holds tens of thousands of them
// cheaply and groups them by application without comparing strings.
struct AnalyticsRecord
{
    double startTime = 0.0;
    // A record still open ends at its start plus its duration.
    double endTime = 0.0;
    int durationSeconds = 0;
    int app = 0;
    std::optional<qint64> categoryID;
};

// What one load read for a range: its records longer than 5 seconds in
// ascending start, its top web domains and its pomodoro total. Immutable once
// built; the figures are computed from it again when the categories change.
struct AnalyticsData
{
    TimeRange range = TimeRange::week;
    RangeBounds bounds;
    QList<AnalyticsRecord> records;
    // Exact names, case included: "Safari" and "safari" are two applications.
    QStringList appNames;
    // At most 10, largest first.
    QList<DomainTotal> topDomains;
    int totalPomos = 0;
};

// Builds the load's records from the rows of the range, in the order given.
class AnalyticsCollector
{
public:
    static constexpr int minimumSeconds = 5; // records of up to 5 s are left out
    static constexpr int domainLimit = 10;

    void add(const ActivitySpanRow &row);
    // Hands the data over; the collector is empty afterwards.
    AnalyticsData take(TimeRange range, const RangeBounds &bounds, int totalPomos);

private:
    int appIndex(QByteArrayView name);

    // A few dozen distinct names over tens of thousands of rows: a plain FNV
    // hash of a short name costs a fraction of QHash's seeded one.
    struct NameHash
    {
        size_t operator()(std::string_view name) const;
    };
    struct Domain
    {
        QByteArray name;
        qint64 seconds = 0;
    };

    AnalyticsData m_data;
    // Keys view the bytes held in m_appBytes and in each Domain.
    std::unordered_map<std::string_view, int, NameHash> m_apps;
    QList<QByteArray> m_appBytes;
    // Summed over every record of the range, the short ones too.
    std::unordered_map<std::string_view, std::unique_ptr<Domain>, NameHash> m_domains;
};

// Reads a range: its records, its top domains and its pomodoro count, in one
// pass over its records. Runs on a worker thread.
AnalyticsData loadAnalytics(Database &database, TimeRange range, const RangeBounds &bounds);

// The same data built from whole records (tests, the benchmark's checks).
AnalyticsData analyticsData(const QList<ActivityRecord> &records, TimeRange range = TimeRange::week,
    const RangeBounds &bounds = {}, int totalPomos = 0);
