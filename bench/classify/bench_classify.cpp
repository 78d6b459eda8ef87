// classify() over a mix of the samples a working day produces, with a user
// who has answered 200 times.
#include <optional>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/CategoryEngine.h"
#include "core/RawActivity.h"

using namespace Qt::StringLiterals;

namespace {


// Builds 200 learned rules that cycle through the five types in order, so each type gets 40 rules
// with distinct numbered keys and a third value that cycles from 1 to 20; for example i = 17 gives
// type "app_name", key "Tool 17" and third value 18, and i = 5 gives the domain key
// "intranet5.example.org".
QList<LearnedRule> learnedRules()
{
    QList<LearnedRule> rules;
    const char *types[] = {"domain", "bundle_id", "app_name", "url", "title"};
    for (int i = 0; i < 200; ++i) {
        const QString type = QString::fromLatin1(types[i % 5]);
        QString key;
        if (type == "domain"_L1)
            key = u"intranet%1.example.org"_s.arg(i);
        else if (type == "bundle_id"_L1)
            key = u"org.example.tool%1"_s.arg(i);
        else if (type == "app_name"_L1)
            key = u"Tool %1"_s.arg(i);
        else if (type == "url"_L1)
            key = u"https://www.youtube.com/watch?v=video%1"_s.arg(i);
        else
            key = u"Thread number %1 about something"_s.arg(i);
        rules.append({type, key, 1 + i % 20});
    }
    return rules;
}

// Sixteen samples, two of which reuse keys that the learned rules also hold: the "Tool 17"
// application name and the "intranet5.example.org" domain.
std::vector<RawActivity> samples()
{
    const QString longTitle
        = u"Quarterly planning notes – revised draft with comments from the whole team and the appendix on hiring"_s;
    // Samples without a page leave URL and domain empty ({}), and "Some Game" has no bundle ID
    // either, so classify() also sees samples with missing fields.
    return {
        {u"Firefox"_s, u"firefox"_s, u"Pull request #42 · tidewatch"_s, u"https://github.com/o/r/pull/42"_s,
            u"github.com"_s},
        {u"Google Chrome"_s, u"google-chrome"_s, u"How to bind parameters - Stack Overflow"_s,
            u"https://stackoverflow.com/q/1"_s, u"stackoverflow.com"_s},
        {u"Firefox"_s, u"firefox"_s, u"Rust tutorial for beginners - YouTube"_s, u"https://www.youtube.com/watch?v=x"_s,
            u"www.youtube.com"_s},
        {u"Firefox"_s, u"firefox"_s, u"r/linux"_s, u"https://www.reddit.com/r/linux"_s, u"reddit.com"_s},
        {u"Firefox"_s, u"firefox"_s, longTitle, u"https://intranet7.example.net/page"_s, u"intranet7.example.net"_s},
        {u"Chromium"_s, u"chromium"_s, u"Dashboard"_s, u"https://intranet5.example.org/"_s, u"intranet5.example.org"_s},
        {u"Code"_s, u"com.microsoft.VSCode"_s, u"CategoryEngine.cpp - tidewatch - Visual Studio Code"_s, {}, {}},
        {u"CLion"_s, u"com.jetbrains.clion"_s, u"tidewatch – main.cpp"_s, {}, {}},
        {u"GNOME Terminal"_s, u"org.gnome.Terminal"_s, u"user@host: ~/src/tidewatch"_s, {}, {}},
        {u"kitty"_s, u"net.kovidgoyal.kitty"_s, u"vim README.md"_s, {}, {}},
        {u"Gedit"_s, u"org.gnome.gedit"_s, u"config.toml (~/.config) - gedit"_s, {}, {}},
        {u"Thunderbird"_s, u"org.mozilla.Thunderbird"_s, u"Inbox - Thunderbird"_s, {}, {}},
        {u"Tool 17"_s, u"org.example.unknown"_s, longTitle, {}, {}},
        {u"LibreOffice Writer"_s, u"libreoffice-writer"_s, longTitle, {}, {}},
        {u"Some Game"_s, {}, u"Level 3"_s, {}, {}},
        {u"Unknown App"_s, u"org.example.other"_s, u"Untitled"_s, {}, {}},
    };
}

void BM_Classify(benchmark::State &state)
{
    // The engine and its rules are set up once, outside the timed loop, so only classify() itself
    // is measured.
    CategoryEngine engine;
    engine.setLearnedRules(learnedRules());
    const std::vector<RawActivity> mix = samples();
    // Runs on across iterations, so the samples are taken in order and wrap around after the
    // sixteenth.
    size_t i = 0;
    for (auto _ : state) {
        const RawActivity &s = mix[i++ % mix.size()];
        benchmark::DoNotOptimize(engine.classify(s.appName, s.bundleID, s.windowTitle, s.url, s.urlDomain));
    }
    // One classification per iteration, so the report shows classifications per second.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Classify);

} // namespace

BENCHMARK_MAIN();
