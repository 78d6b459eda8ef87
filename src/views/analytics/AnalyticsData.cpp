#include "views/analytics/AnalyticsData.h"

#include <algorithm>

namespace {

std::string_view view(QByteArrayView bytes)
{
    return {bytes.data(), size_t(bytes.size())};
}

} // namespace

size_t AnalyticsCollector::NameHash::operator()(std::string_view name) const
{
    size_t hash = 1469598103934665603ull;
    for (char c : name)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
}

int AnalyticsCollector::appIndex(QByteArrayView name)
{
    const auto found = m_apps.find(view(name));
    if (found != m_apps.end())
        return found->second;
    const int index = int(m_data.appNames.size());
    m_data.appNames.append(QString::fromUtf8(name));
    m_appBytes.append(name.toByteArray());
    m_apps.emplace(view(m_appBytes.last()), index);
    return index;
}

void AnalyticsCollector::add(const ActivitySpanRow &row)
{
    if (!row.urlDomain.isEmpty()) {
        auto found = m_domains.find(view(row.urlDomain));
        if (found == m_domains.end()) {
            auto domain = std::make_unique<Domain>(Domain {row.urlDomain.toByteArray(), 0});
            found = m_domains.emplace(view(domain->name), std::move(domain)).first;
        }
        found->second->seconds += row.durationSeconds;
    }
    if (row.durationSeconds <= minimumSeconds)
        return;
    m_data.records.append({row.startTime, row.endTime, row.durationSeconds, appIndex(row.appName), row.categoryID});
}

AnalyticsData AnalyticsCollector::take(TimeRange range, const RangeBounds &bounds, int totalPomos)
{
    AnalyticsData data = std::move(m_data);
    data.range = range;
    data.bounds = bounds;
    // Ranked as the database ranks them: largest sum first, at most the
    // limit, each sum read as a 32-bit number as the top-domain query reads it.
    for (const auto &[name, domain] : m_domains)
        data.topDomains.append({QString::fromUtf8(domain->name), int(domain->seconds)});
    std::stable_sort(data.topDomains.begin(), data.topDomains.end(),
        [](const DomainTotal &a, const DomainTotal &b) { return a.seconds > b.seconds; });
    if (data.topDomains.size() > domainLimit)
        data.topDomains.resize(domainLimit);
    data.totalPomos = totalPomos;
    m_data = {};
    m_apps.clear();
    m_appBytes.clear();
    m_domains.clear();
    return data;
}

AnalyticsData loadAnalytics(Database &database, TimeRange range, const RangeBounds &bounds)
{
    AnalyticsCollector collector;
    database.scanActivitySpans(bounds.start, bounds.end, [&](const ActivitySpanRow &row) { collector.add(row); });
    const RangeBounds pomoDays = AnalyticsRange::pomodoroDays(range, bounds);
    int pomos = 0;
    const QMap<QString, int> counts = database.fetchDailyPomoCounts(pomoDays.start, pomoDays.end);
    for (int count : counts)
        pomos += count;
    return collector.take(range, bounds, pomos);
}

AnalyticsData analyticsData(
    const QList<ActivityRecord> &records, TimeRange range, const RangeBounds &bounds, int totalPomos)
{
    AnalyticsCollector collector;
    for (const ActivityRecord &record : records) {
        const QByteArray app = record.appName.toUtf8();
        const QByteArray domain = record.urlDomain.value_or(QString()).toUtf8();
        const double end = record.endTime.value_or(record.startTime + record.durationSeconds);
        collector.add({record.startTime, end, record.durationSeconds, record.categoryID, app, domain});
    }
    return collector.take(range, bounds, totalPomos);
}
