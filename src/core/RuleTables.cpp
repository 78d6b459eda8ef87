/*
 * Holds the built-in classification data. Each table is built once, on its function's first call,
 * as a function-local static and returned by const reference, so every caller shares one copy that
 * lives until program exit. Entries are QLatin1StringView over string literals, so building a
 * table copies no text. Row tables pair patterns, or one prefix, with a category number and a
 * confidence; the flat lists hold keywords, hosts and file extensions. Everything is lower case
 * except the prefix identifiers and the bare title.
 */
#include "core/RuleTables.h"

using namespace Qt::StringLiterals;

namespace RuleTables {

// Eight hosts: every one but the first also sits in the social row of domainTable(), and the first
// is in no domainTable() row.
const std::vector<QLatin1StringView> &mixedContentDomains()
{
    static const std::vector<QLatin1StringView> domains {
        "youtube.com"_L1, // the video site
        "reddit.com"_L1, // discussion forum
        "twitter.com"_L1, // microblogging, former domain
        "x.com"_L1, // microblogging, current domain
        "instagram.com"_L1, // photo sharing
        "tiktok.com"_L1, // short video
        "facebook.com"_L1, // social network
        "threads.com"_L1, // text posts
    };
    return domains;
}

QLatin1StringView videoSiteMainDomain()
{
    // The same literal is spelled out again as the first entry of videoSiteHosts() and of
    // mixedContentDomains(); changing one leaves the others as they were.
    return "youtube.com"_L1;
}

const std::vector<QLatin1StringView> &videoSiteHosts()
{
    static const std::vector<QLatin1StringView> hosts {"youtube.com"_L1, "m.youtube.com"_L1, "youtu.be"_L1};
    return hosts;
}

QLatin1StringView videoSiteBareTitle()
{
    // Mixed case, unlike every host above, so comparing it with lower-cased text needs one side's
    // case folded.
    return "YouTube"_L1;
}

// Some keywords carry a space on purpose ("learn " is not "learning").
const std::vector<QLatin1StringView> &educationalKeywords()
{
    // All lower case. Spaces also sit in front: ' review' and ' tips' need a character before
    // them, so a text that starts with 'review' does not hold ' review'. 'crash course' and 'full
    // course' both contain 'course', so any text holding either already holds 'course'.
    static const std::vector<QLatin1StringView> keywords {
        "tutorial"_L1,
        "course"_L1,
        "learn "_L1,
        "how to"_L1,
        "guide"_L1,
        "explained"_L1,
        "introduction to"_L1,
        "crash course"_L1,
        "beginner"_L1,
        "advanced "_L1,
        "lecture"_L1,
        "university"_L1,
        "professor"_L1,
        "conference"_L1,
        "talk"_L1,
        "keynote"_L1,
        "workshop"_L1,
        "bootcamp"_L1,
        "full course"_L1,
        "in depth"_L1,
        " review"_L1,
        "breakdown"_L1,
        "analysis"_L1,
        "documentary"_L1,
        "ted"_L1,
        " tips"_L1,
        "coding"_L1,
        "programming"_L1,
        "development"_L1,
        "engineering"_L1,
        "math"_L1,
        "science"_L1,
        "history"_L1,
        "language"_L1,
        "lesson"_L1,
        "masterclass"_L1,
    };
    return keywords;
}

const std::vector<QLatin1StringView> &entertainmentKeywords()
{
    // No entry here equals one in educationalKeywords(), but a single title can contain words from
    // both lists. 'let's play' uses the plain ASCII apostrophe, which is not the same character as
    // a typographic one.
    static const std::vector<QLatin1StringView> keywords {
        "funny"_L1,
        "meme"_L1,
        "prank"_L1,
        "vlog"_L1,
        "reaction"_L1,
        "trailer"_L1,
        "music video"_L1,
        "highlights"_L1,
        "fails"_L1,
        "shorts"_L1,
        "podcast"_L1,
        "interview"_L1,
        "gaming"_L1,
        "gameplay"_L1,
        "let's play"_L1,
        "unboxing"_L1,
    };
    return keywords;
}

// Hosts without "www.". An entry with a path, or ending in a full stop, can
// only match a domain text that itself contains those characters.
const std::vector<DomainRow> &domainTable()
{
    // Each row lists hosts, then a category number and a confidence between 0.72 and 0.97; the
    // vector keeps rows in the order written. Some entries lie inside entries of other rows: the
    // one-letter host in the social row ends two hosts in the video row, the bare office host is
    // part of one mail host, and the last row's single host begins the path entry in the learning
    // row.
    static const std::vector<DomainRow> rows {
        // Code hosting, online editors, playgrounds.
        {{"github.com"_L1, "gitlab.com"_L1, "bitbucket.org"_L1, "codepen.io"_L1, "codesandbox.io"_L1, "replit.com"_L1,
             "jsfiddle.net"_L1, "stackblitz.com"_L1},
            1, 0.92},
        // Programming Q&A, documentation, package registries, code screenshots.
        {{"stackoverflow.com"_L1, "stackexchange.com"_L1, "developer.mozilla.org"_L1, "docs.python.org"_L1,
             "developer.apple.com"_L1, "learn.microsoft.com"_L1, "devdocs.io"_L1, "npmjs.com"_L1, "pypi.org"_L1,
             "crates.io"_L1, "pkg.go.dev"_L1, "carbon.now.sh"_L1},
            1, 0.88},
        // AI assistants and AI coding tools.
        {{"chatgpt.com"_L1, "claude.ai"_L1, "gemini.google.com"_L1, "perplexity.ai"_L1, "copilot.microsoft.com"_L1,
             "chat.mistral.ai"_L1, "cursor.com"_L1, "v0.dev"_L1},
            9, 0.88},
        // Courses and learning platforms.
        {{"coursera.org"_L1, "udemy.com"_L1, "edx.org"_L1, "khanacademy.org"_L1, "pluralsight.com"_L1,
             "skillshare.com"_L1, "codecademy.com"_L1, "freecodecamp.org"_L1, "egghead.io"_L1, "frontendmasters.com"_L1,
             "brilliant.org"_L1, "linkedin.com/learning"_L1},
            4, 0.95},
        // Blogs, tech news, encyclopedia, preprints.
        {{"medium.com"_L1, "substack.com"_L1, "dev.to"_L1, "hashnode.com"_L1, "news.ycombinator.com"_L1, "lobste.rs"_L1,
             "techmeme.com"_L1, "wikipedia.org"_L1, "arxiv.org"_L1},
            10, 0.80},
        // Web mail.
        {{"mail.google.com"_L1, "outlook.live.com"_L1, "outlook.office.com"_L1, "webmail."_L1}, 5, 0.95},
        // Web chat.
        {{"web.whatsapp.com"_L1, "web.telegram.org"_L1, "app.slack.com"_L1, "discord.com"_L1}, 6, 0.92},
        // Calendars, notes, project management, issue tracking.
        {{"calendar.google.com"_L1, "notion.so"_L1, "trello.com"_L1, "asana.com"_L1, "linear.app"_L1,
             "atlassian.net"_L1, "monday.com"_L1, "clickup.com"_L1, "todoist.com"_L1},
            7, 0.90},
        // Office documents.
        {{"docs.google.com"_L1, "sheets.google.com"_L1, "slides.google.com"_L1, "office.com"_L1, "coda.io"_L1,
             "icloud.com/pages"_L1},
            3, 0.85},
        // Design tools, portfolios, site builders.
        {{"figma.com"_L1, "canva.com"_L1, "dribbble.com"_L1, "behance.net"_L1, "framer.com"_L1, "webflow.com"_L1,
             "wix.com"_L1},
            8, 0.90},
        // Video streaming and live streaming.
        {{"netflix.com"_L1, "hulu.com"_L1, "disneyplus.com"_L1, "primevideo.com"_L1, "max.com"_L1, "twitch.tv"_L1,
             "vimeo.com"_L1, "dailymotion.com"_L1, "crunchyroll.com"_L1, "peacocktv.com"_L1, "kick.com"_L1,
             "apple.com/tv"_L1},
            16, 0.97},
        // Social networks, microblogging, forums.
        {{"reddit.com"_L1, "twitter.com"_L1, "x.com"_L1, "instagram.com"_L1, "tiktok.com"_L1, "facebook.com"_L1,
             "threads.com"_L1, "bsky.app"_L1, "mastodon.social"_L1, "pinterest.com"_L1, "quora.com"_L1},
            17, 0.88},
        // Shops and marketplaces.
        {{"amazon.com"_L1, "ebay.com"_L1, "etsy.com"_L1, "aliexpress.com"_L1, "walmart.com"_L1, "target.com"_L1,
             "bestbuy.com"_L1, "temu.com"_L1, "shein.com"_L1, "ikea.com"_L1},
            18, 0.88},
        // The professional network.
        {{"linkedin.com"_L1}, 11, 0.72},
    };
    return rows;
}

// Prefixes ending in a full stop cover every application of one vendor.
const std::vector<PrefixRow> &prefixTable()
{
    // Identifiers keep their own capitals, unlike the lower-case domain and keyword tables. An
    // entry without a final full stop is still the start of any longer identifier that extends it.
    // The highest confidence here, 0.99, equals CategoryEngine::learnedConfidence.
    static const std::vector<PrefixRow> rows {
        {"com.apple.dt.Xcode"_L1, 1, 0.99},
        {"com.microsoft.VSCode"_L1, 1, 0.99},
        {"com.jetbrains."_L1, 1, 0.97},
        {"com.cursor."_L1, 1, 0.99},
        {"io.zed.zed"_L1, 1, 0.99},
        {"com.sublimetext."_L1, 1, 0.95},
        {"com.barebones.bbedit"_L1, 1, 0.90},
        {"com.panic.Nova"_L1, 1, 0.95},
        {"com.microsoft.rdc.macos"_L1, 1, 0.75},
        {"dev.warp.Warp-1"_L1, 2, 0.99},
        {"com.apple.Terminal"_L1, 2, 0.99},
        {"com.googlecode.iterm2"_L1, 2, 0.99},
        {"net.kovidgoyal.kitty"_L1, 2, 0.99},
        {"com.mitchellh.ghostty"_L1, 2, 0.99},
        {"com.apple.Notes"_L1, 3, 0.90},
        {"md.obsidian"_L1, 3, 0.90},
        {"net.shinyfrog.bear"_L1, 3, 0.90},
        {"com.microsoft.Word"_L1, 3, 0.85},
        {"com.apple.iWork.Pages"_L1, 3, 0.85},
        {"com.adobe.Reader"_L1, 10, 0.85},
        {"com.readdle.PDFExpert-Mac"_L1, 10, 0.88},
        {"com.tinyspeck.slackmacgap"_L1, 6, 0.97},
        {"com.hnc.Discord"_L1, 6, 0.90},
        {"ru.keepcoder.Telegram"_L1, 6, 0.90},
        {"com.apple.MobileSMS"_L1, 6, 0.97},
        {"com.apple.FaceTime"_L1, 6, 0.99},
        {"us.zoom.xos"_L1, 6, 0.97},
        {"com.microsoft.teams2"_L1, 6, 0.97},
        {"com.google.meet"_L1, 6, 0.97},
        {"com.apple.mail"_L1, 5, 0.99},
        {"com.google.Gmail"_L1, 5, 0.99},
        {"com.mimestream.Mimestream"_L1, 5, 0.99},
        {"com.apple.iCal"_L1, 7, 0.97},
        {"com.apple.reminders"_L1, 7, 0.92},
        {"com.culturedcode.ThingsMac"_L1, 7, 0.95},
        {"com.omnigroup.OmniFocus3"_L1, 7, 0.97},
        {"com.linear.Linear"_L1, 7, 0.92},
        {"com.figma.Desktop"_L1, 8, 0.97},
        {"com.sketch.SketchMac"_L1, 8, 0.97},
        {"com.adobe.Photoshop"_L1, 8, 0.90},
        {"com.adobe.Illustrator"_L1, 8, 0.90},
        {"com.pixelmator.pro"_L1, 8, 0.88},
        {"com.canva.CanvaDesktop"_L1, 8, 0.85},
        {"com.apple.TV"_L1, 16, 0.99},
        {"com.netflix.Netflix"_L1, 16, 0.99},
        {"io.mpv.mpv"_L1, 16, 0.85},
        {"org.videolan.vlc"_L1, 16, 0.80},
        {"com.spotify.client"_L1, 12, 0.95},
        {"com.apple.Music"_L1, 12, 0.95},
        {"com.apple.systempreferences"_L1, 13, 0.99},
        {"com.apple.ActivityMonitor"_L1, 13, 0.99},
        {"com.apple.Console"_L1, 13, 0.99},
        {"com.apple.finder"_L1, 14, 0.95},
        {"com.apple.Photos"_L1, 14, 0.85},
        {"com.valvesoftware.steam"_L1, 19, 0.92},
    };
    return rows;
}

const std::vector<KeywordRow> &keywordTable()
{
    // All lower case; each row lists words, then a category number and a confidence. Within a row
    // some words contain others, such as the longer mail word holding 'mail' and the two-word
    // music entry holding 'music', so a text with the longer word also has the shorter one from
    // the same row. The browser row's 0.40 is below approvalThreshold (0.65), so a
    // ClassificationResult carrying it unchanged reports needsApproval(); every other row across
    // these tables is at least 0.72.
    static const std::vector<KeywordRow> rows {
        {{"xcode"_L1, "android studio"_L1, "intellij"_L1, "pycharm"_L1, "webstorm"_L1, "clion"_L1, "rider"_L1,
             "goland"_L1, "rubymine"_L1},
            1, 0.90},
        {{"terminal"_L1, "iterm"_L1, "warp"_L1, "kitty"_L1, "ghostty"_L1, "alacritty"_L1, "hyper"_L1}, 2, 0.90},
        {{"slack"_L1, "discord"_L1, "telegram"_L1, "teams"_L1, "zoom"_L1, "webex"_L1, "meet"_L1, "skype"_L1}, 6, 0.85},
        {{"mail"_L1, "gmail"_L1, "mimestream"_L1, "spark"_L1, "airmail"_L1, "outlook"_L1}, 5, 0.85},
        {{"calendar"_L1, "fantastical"_L1, "cron"_L1, "things"_L1, "omnifocus"_L1, "todoist"_L1, "notion"_L1}, 7, 0.80},
        {{"figma"_L1, "sketch"_L1, "photoshop"_L1, "illustrator"_L1, "canva"_L1, "affinity"_L1}, 8, 0.85},
        {{"notes"_L1, "bear"_L1, "obsidian"_L1, "craft"_L1, "logseq"_L1, "roam"_L1}, 3, 0.80},
        {{"spotify"_L1, "music"_L1, "deezer"_L1, "tidal"_L1, "youtube music"_L1}, 12, 0.85},
        {{"vlc"_L1, "iina"_L1, "mpv"_L1, "quicktime"_L1, "infuse"_L1}, 16, 0.80},
        {{"finder"_L1}, 14, 0.90},
        {{"steam"_L1, "epic games"_L1}, 19, 0.88},
        // Web browsers: a page no earlier stage knew is left to the user.
        {{"safari"_L1, "chrome"_L1, "firefox"_L1, "arc"_L1, "brave"_L1, "edge"_L1, "opera"_L1}, 21, 0.40},
    };
    return rows;
}

// Substrings, not endings: ".c" is also found in ".cpp" and in "example.com".
const std::vector<QLatin1StringView> &codeFileExtensions()
{
    // More overlaps of the same kind: every text with '.jsx' or '.json' already holds '.js', one
    // with '.tsx' holds '.ts', and one with '.cs' holds '.c'.
    static const std::vector<QLatin1StringView> extensions {
        ".swift"_L1,
        ".py"_L1,
        ".js"_L1,
        ".ts"_L1,
        ".go"_L1,
        ".rs"_L1,
        ".java"_L1,
        ".kt"_L1,
        ".cpp"_L1,
        ".c"_L1,
        ".h"_L1,
        ".rb"_L1,
        ".php"_L1,
        ".cs"_L1,
        ".vue"_L1,
        ".jsx"_L1,
        ".tsx"_L1,
        ".sh"_L1,
        ".yaml"_L1,
        ".json"_L1,
        ".toml"_L1,
    };
    return extensions;
}

} // namespace RuleTables
