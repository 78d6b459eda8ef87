/*
 * Generates a deterministic year of records from a seeded generator, one working day after
 * another, and stores them in a single transaction. Each day starts 8 to 10 hours after local
 * midnight and runs for another 8 to 10 hours, with records placed back to back. Each record is
 * idle, a Firefox page from the site table, or an application from the app table.
 */
#include "common/YearOfUse.h"

#include <cmath>
#include <random>

#include "data/Database.h"
#include "platform/DayKey.h"

namespace {

struct App
{
    // The category ID given to every record drawn from this entry.
    const char *name;
    const char *bundleID;
    qint64 category;
};

struct Site
{
    const char *domain;
    const char *title;
    qint64 category;
};

const App apps[] = {
    {"Code", "com.visualstudio.code", 1},
    {"Kate", "org.kde.kate", 1},
    {"Terminal", "org.gnome.Terminal", 2},
    {"Konsole", "org.kde.konsole", 2},
    {"LibreOffice Writer", "libreoffice-writer", 3},
    {"Obsidian", "md.obsidian", 3},
    {"Thunderbird", "org.mozilla.Thunderbird", 5},
    {"Slack", "com.slack.Slack", 6},
    {"Signal", "org.signal.Signal", 6},
    {"Zoom", "us.zoom.Zoom", 6},
    {"Calendar", "org.gnome.Calendar", 7},
    {"Inkscape", "org.inkscape.Inkscape", 8},
    {"GIMP", "org.gimp.GIMP", 8},
    {"Evince", "org.gnome.Evince", 10},
    {"Zotero", "org.zotero.Zotero", 11},
    {"Spotify", "com.spotify.Client", 12},
    {"Settings", "org.gnome.Settings", 13},
    {"Files", "org.gnome.Nautilus", 14},
    {"Steam", "com.valvesoftware.Steam", 19},
    {"VLC", "org.videolan.VLC", 16},
};

const Site sites[] = {
    {"github.com", "pulls \u00B7 GitHub", 1},
    {"stackoverflow.com", "How to bind a value - Stack Overflow", 1},
    {"docs.qt.io", "QString Class | Qt Core", 4},
    {"en.cppreference.com", "std::optional - cppreference.com", 4},
    {"mail.google.com", "Inbox (3)", 5},
    {"app.slack.com", "general - Slack", 6},
    {"calendar.google.com", "Week of 14 December", 7},
    {"linear.app", "Issue TW-12", 7},
    {"figma.com", "Onboarding - Figma", 8},
    {"chat.openai.com", "ChatGPT", 9},
    {"arxiv.org", "Attention Is All You Need", 10},
    {"medium.com", "On time tracking \u2014 Medium", 10},
    {"scholar.google.com", "Google Scholar", 11},
    {"en.wikipedia.org", "Time tracking - Wikipedia", 11},
    {"www.youtube.com", "Lecture 7 - YouTube", 16},
    {"www.netflix.com", "Netflix", 16},
    {"www.reddit.com", "r/cpp", 17},
    {"twitter.com", "Home / X", 17},
    {"www.amazon.com", "Amazon.com: Keyboards", 18},
    {"news.ycombinator.com", "Hacker News", 20},
    {"docs.google.com", "Quarterly plan - Google Docs", 3},
    {"notion.so", "Team wiki", 7},
    {"team.atlassian.net", "TW-101 Sync issue", 7},
    {"www.bbc.com", "BBC News", 20},
};

} // namespace

YearOfUse generateYearOfUse(double lastDay, int days, unsigned seed)
{
    // The same seed on the same standard library gives the same sequence of records.
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Returns lo·(hi/lo)^u for u in [0, 1), which spreads values evenly by ratio: with lo = 5, hi
    // = 60 and u = 0.5 it gives 5·√12 ≈ 17.3.
    const auto logUniform = [&](double lo, double hi) { return lo * std::pow(hi / lo, unit(rng)); };

    YearOfUse use;
    use.days = days;
    const QDate last = localDate(lastDay);
    // With days = 365 the range is the last day and the 364 days before it.
    const QDate first = last.addDays(-(days - 1));
    use.firstDay = startOfDay(first);
    // Room for 420 records a day, 153,300 for a year.
    use.records.reserve(size_t(days) * 420);

    for (QDate day = first; day <= last; day = day.addDays(1)) {
        double t = startOfDay(day) + 3600.0 * (8.0 + 2.0 * unit(rng));
        const double end = t + 3600.0 * (8.0 + 2.0 * unit(rng));
        while (t < end) {
            // Mostly quick switches, now and then a long stretch of work.
            const int duration = int(unit(rng) < 0.9 ? logUniform(5, 60) : logUniform(60, 2400));
            ActivityRecord r;
            const double kind = unit(rng);
            // Kinds by share: below 0.02 idle (2 %), below 0.42 a web page (40 %), otherwise an
            // application (58 %).
            if (kind < 0.02) {
                r = ActivityRecord::idle(t);
            } else if (kind < 0.42) {
                const Site &site = sites[rng() % std::size(sites)];
                r.appName = QStringLiteral("Firefox");
                r.bundleID = QStringLiteral("org.mozilla.firefox");
                r.urlDomain = QString::fromUtf8(site.domain);
                r.url = QStringLiteral("https://%1/page/%2").arg(r.urlDomain.value()).arg(rng() % 500);
                r.windowTitle = QString::fromUtf8(site.title);
                r.categoryID = site.category;
            } else {
                const App &app = apps[rng() % std::size(apps)];
                r.appName = QString::fromUtf8(app.name);
                r.bundleID = QString::fromUtf8(app.bundleID);
                r.windowTitle = QStringLiteral("%1 \u2014 document %2").arg(r.appName).arg(rng() % 200);
                r.categoryID = app.category;
            }
            // Set after the branch, so idle records get the same start, end and duration fields
            // too.
            r.startTime = t;
            r.endTime = t + duration;
            r.durationSeconds = duration;
            // Only records that are not idle get approval fields: about one in ten needs approval,
            // with confidence from 0.3 to 0.6; the rest are approved, with confidence from 0.7 to
            // 1.0.
            if (!r.isIdle()) {
                r.needsApproval = unit(rng) < 0.1;
                r.isApproved = !r.needsApproval;
                r.confidence = r.needsApproval ? 0.3 + 0.3 * unit(rng) : 0.7 + 0.3 * unit(rng);
            }
            use.records.push_back(r);
            // The next record starts where this one ends, and the last one of a day may pass `end`
            // because its duration is not cut short.
            t += duration;
        }
    }
    return use;
}

void storeYearOfUse(Database &db, const YearOfUse &use)
{
    db.exec(QStringLiteral("BEGIN"));
    for (const ActivityRecord &r : use.records)
        db.insertActivity(r);
    db.exec(QStringLiteral("COMMIT"));
}
