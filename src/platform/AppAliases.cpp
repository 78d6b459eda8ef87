/*
 * Maps Linux desktop-file ids to the identifiers the rest of the program keys on. desktopIdAliases
 * builds the ordered list once, on first call, from literal pairs. bundleIdentifierForDesktopId
 * builds a hash from that list once, looks ids up there, then falls back to a prefix rewrite and
 * finally to the id unchanged. Lookups are exact and case-sensitive, which is why some ids appear
 * in two capitalisations as separate rows.
 */
#include "platform/AppAliases.h"

#include <QHash>

const QList<std::pair<QString, QString>> &desktopIdAliases()
{
    // A function-local static set by an immediately invoked lambda: the language guarantees a
    // single thread-safe initialisation, and every caller gets a reference to the same list in the
    // same order.
    static const QList<std::pair<QString, QString>> aliases = [] {
        const QList<std::pair<const char *, const char *>> rows {
            // Browsers. Chromium and the Chrome channels read as Chrome.
            {"firefox", "org.mozilla.firefox"},
            {"firefox-esr", "org.mozilla.firefox"},
            {"firefox_firefox", "org.mozilla.firefox"},
            {"firefox-developer-edition", "org.mozilla.firefox"},
            {"org.mozilla.firefox", "org.mozilla.firefox"},
            {"google-chrome", "com.google.Chrome"},
            {"google-chrome-beta", "com.google.Chrome"},
            {"google-chrome-unstable", "com.google.Chrome.canary"},
            {"com.google.Chrome", "com.google.Chrome"},
            {"chromium", "com.google.Chrome"},
            {"chromium-browser", "com.google.Chrome"},
            {"chromium_chromium", "com.google.Chrome"},
            {"org.chromium.Chromium", "com.google.Chrome"},
            {"brave-browser", "com.brave.Browser"},
            {"brave-browser-beta", "com.brave.Browser.beta"},
            {"com.brave.Browser", "com.brave.Browser"},
            {"brave_brave", "com.brave.Browser"},
            {"microsoft-edge", "com.microsoft.edgemac"},
            {"microsoft-edge-beta", "com.microsoft.edgemac.Beta"},
            {"com.microsoft.Edge", "com.microsoft.edgemac"},
            {"vivaldi-stable", "com.vivaldi.Vivaldi"},
            {"com.vivaldi.Vivaldi", "com.vivaldi.Vivaldi"},
            {"opera", "com.operasoftware.Opera"},
            {"com.opera.Opera", "com.operasoftware.Opera"},
            // Editors and IDEs.
            {"code", "com.microsoft.VSCode"},
            {"code-oss", "com.microsoft.VSCode"},
            {"code_code", "com.microsoft.VSCode"},
            {"visual-studio-code", "com.microsoft.VSCode"},
            {"com.visualstudio.code", "com.microsoft.VSCode"},
            {"com.visualstudio.code-oss", "com.microsoft.VSCode"},
            {"cursor", "com.cursor.Cursor"},
            {"dev.zed.Zed", "io.zed.zed"},
            {"sublime_text", "com.sublimetext.4"},
            {"com.sublimetext.three", "com.sublimetext.3"},
            // Terminals.
            {"kitty", "net.kovidgoyal.kitty"},
            {"com.mitchellh.ghostty", "com.mitchellh.ghostty"},
            // Writing.
            {"obsidian", "md.obsidian"},
            {"md.obsidian.Obsidian", "md.obsidian"},
            // Communication.
            {"slack", "com.tinyspeck.slackmacgap"},
            {"com.slack.Slack", "com.tinyspeck.slackmacgap"},
            {"slack_slack", "com.tinyspeck.slackmacgap"},
            {"discord", "com.hnc.Discord"},
            {"com.discordapp.Discord", "com.hnc.Discord"},
            {"telegramdesktop", "ru.keepcoder.Telegram"},
            {"org.telegram.desktop", "ru.keepcoder.Telegram"},
            {"telegram-desktop_telegram-desktop", "ru.keepcoder.Telegram"},
            {"Zoom", "us.zoom.xos"},
            {"zoom", "us.zoom.xos"},
            {"us.zoom.Zoom", "us.zoom.xos"},
            // Media.
            {"spotify", "com.spotify.client"},
            {"com.spotify.Client", "com.spotify.client"},
            {"spotify_spotify", "com.spotify.client"},
            {"vlc", "org.videolan.vlc"},
            {"org.videolan.VLC", "org.videolan.vlc"},
            {"vlc_vlc", "org.videolan.vlc"},
            {"mpv", "io.mpv.mpv"},
            {"io.mpv.Mpv", "io.mpv.mpv"},
            // Games.
            {"steam", "com.valvesoftware.steam"},
            {"com.valvesoftware.Steam", "com.valvesoftware.steam"},
        };
        // The literals are read as Latin-1 bytes, so rows must keep to that range for the texts to
        // match window ids exactly.
        QList<std::pair<QString, QString>> list;
        for (const auto &[from, to] : rows)
            list.append({QString::fromLatin1(from), QString::fromLatin1(to)});
        return list;
    }();
    return aliases;
}

QString bundleIdentifierForDesktopId(const QString &desktopId)
{
    // Built once from the list; insert replaces an existing key, so if an id were listed twice the
    // later row would win.
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> hash;
        for (const auto &[from, to] : desktopIdAliases())
            hash.insert(from, to);
        return hash;
    }();
    // The exact table is consulted before the prefix rule, so a listed id never reaches the
    // rewrite below.
    if (const auto it = table.constFind(desktopId); it != table.constEnd())
        return *it;
    // JetBrains ships one desktop file per IDE ("jetbrains-pycharm-ce"); the
    // rule tables know the vendor's whole family by one prefix.
    static const QString jetbrains = QStringLiteral("jetbrains-");
    if (desktopId.startsWith(jetbrains))
        return QStringLiteral("com.jetbrains.") + desktopId.mid(jetbrains.size());
    // Any other id, including an empty one, comes back unchanged.
    return desktopId;
}
