#include "views/common/SymbolIcons.h"

#include <QToolButton>

#include <QHash>
#include <QPainter>
#include <QPixmap>

#include "views/common/Colors.h"
#include "views/common/TextStyles.h"
#include "views/common/TintedIconEngine.h"

namespace {

const QHash<QString, SymbolEntry> &table()
{
    // Every symbol the views name; the glyph is what shows when the icon theme lacks the icon.
    static const QHash<QString, SymbolEntry> entries = {
        {QStringLiteral("clock.fill"),
            {QStringLiteral("appointment-soon"), QStringLiteral("🕒"), QStringLiteral("Clock")}},
        {QStringLiteral("clock"), {QStringLiteral("appointment-soon"), QStringLiteral("🕒"), QStringLiteral("Clock")}},
        {QStringLiteral("clock.badge.questionmark"),
            {QStringLiteral("appointment-missed"), QStringLiteral("🕒"), QStringLiteral("Unknown time")}},
        {QStringLiteral("timer"), {QStringLiteral("chronometer"), QStringLiteral("⏱"), QStringLiteral("Timer")}},
        {QStringLiteral("calendar"),
            {QStringLiteral("x-office-calendar"), QStringLiteral("📅"), QStringLiteral("Calendar")}},
        {QStringLiteral("chart.bar.fill"),
            {QStringLiteral("office-chart-bar"), QStringLiteral("📊"), QStringLiteral("Chart")}},
        {QStringLiteral("chart.bar.xaxis"),
            {QStringLiteral("office-chart-bar"), QStringLiteral("📊"), QStringLiteral("Chart")}},
        {QStringLiteral("gearshape.fill"),
            {QStringLiteral("preferences-system"), QStringLiteral("⚙"), QStringLiteral("Settings")}},
        {QStringLiteral("gearshape"),
            {QStringLiteral("preferences-system"), QStringLiteral("⚙"), QStringLiteral("Settings")}},
        {QStringLiteral("tray.full.fill"),
            {QStringLiteral("mail-mark-important"), QStringLiteral("📥"), QStringLiteral("Inbox")}},
        {QStringLiteral("play.fill"),
            {QStringLiteral("media-playback-start"), QStringLiteral("▶"), QStringLiteral("Start")}},
        {QStringLiteral("pause.fill"),
            {QStringLiteral("media-playback-pause"), QStringLiteral("⏸"), QStringLiteral("Pause")}},
        {QStringLiteral("stop.fill"),
            {QStringLiteral("media-playback-stop"), QStringLiteral("⏹"), QStringLiteral("Stop")}},
        {QStringLiteral("forward.fill"),
            {QStringLiteral("media-skip-forward"), QStringLiteral("⏭"), QStringLiteral("Skip")}},
        {QStringLiteral("forward.end"),
            {QStringLiteral("media-skip-forward"), QStringLiteral("⏭"), QStringLiteral("Skip")}},
        {QStringLiteral("xmark"), {QStringLiteral("window-close"), QStringLiteral("✕"), QStringLiteral("Close")}},
        {QStringLiteral("xmark.circle.fill"),
            {QStringLiteral("window-close"), QStringLiteral("✕"), QStringLiteral("Remove")}},
        {QStringLiteral("plus"), {QStringLiteral("list-add"), QStringLiteral("+"), QStringLiteral("Add")}},
        {QStringLiteral("plus.circle.fill"), {QStringLiteral("list-add"), QStringLiteral("+"), QStringLiteral("Add")}},
        {QStringLiteral("trash"), {QStringLiteral("user-trash"), QStringLiteral("🗑"), QStringLiteral("Delete")}},
        {QStringLiteral("pencil"), {QStringLiteral("document-edit"), QStringLiteral("✎"), QStringLiteral("Edit")}},
        {QStringLiteral("pencil.circle.fill"),
            {QStringLiteral("document-edit"), QStringLiteral("✎"), QStringLiteral("Edit")}},
        {QStringLiteral("checkmark"), {QStringLiteral("object-select"), QStringLiteral("✓"), QStringLiteral("Done")}},
        {QStringLiteral("checkmark.circle"),
            {QStringLiteral("object-select"), QStringLiteral("✓"), QStringLiteral("Done")}},
        {QStringLiteral("checkmark.circle.fill"),
            {QStringLiteral("object-select"), QStringLiteral("✓"), QStringLiteral("Done")}},
        {QStringLiteral("circle"), {QStringLiteral(""), QStringLiteral("○"), QStringLiteral("Not done")}},
        {QStringLiteral("circle.fill"), {QStringLiteral(""), QStringLiteral("●"), QStringLiteral("Selected")}},
        {QStringLiteral("exclamationmark.circle.fill"),
            {QStringLiteral("dialog-warning"), QStringLiteral("❗"), QStringLiteral("Needs attention")}},
        {QStringLiteral("questionmark.circle.fill"),
            {QStringLiteral("dialog-question"), QStringLiteral("?"), QStringLiteral("Question")}},
        {QStringLiteral("moon.zzz.fill"),
            {QStringLiteral("weather-clear-night"), QStringLiteral("☾"), QStringLiteral("Away")}},
        {QStringLiteral("chevron.left"),
            {QStringLiteral("go-previous"), QStringLiteral("‹"), QStringLiteral("Previous")}},
        {QStringLiteral("chevron.right"), {QStringLiteral("go-next"), QStringLiteral("›"), QStringLiteral("Next")}},
        {QStringLiteral("arrow.right"), {QStringLiteral("go-next"), QStringLiteral("→"), QStringLiteral("Go")}},
        {QStringLiteral("arrow.counterclockwise.circle"),
            {QStringLiteral("edit-undo"), QStringLiteral("↺"), QStringLiteral("Reset")}},
        {QStringLiteral("checklist"),
            {QStringLiteral("view-list-details"), QStringLiteral("☑"), QStringLiteral("Tasks")}},
        {QStringLiteral("list.bullet"),
            {QStringLiteral("view-list-text"), QStringLiteral("☰"), QStringLiteral("List view")}},
        {QStringLiteral("timeline.selection"),
            {QStringLiteral("view-calendar-timeline"), QStringLiteral("▤"), QStringLiteral("Timeline view")}},
        {QStringLiteral("scope"), {QStringLiteral("zoom-fit-best"), QStringLiteral("◎"), QStringLiteral("Focus")}},
        {QStringLiteral("globe"),
            {QStringLiteral("applications-internet"), QStringLiteral("🌐"), QStringLiteral("Websites")}},
        {QStringLiteral("app.badge"),
            {QStringLiteral("applications-other"), QStringLiteral("▣"), QStringLiteral("Applications")}},
        {QStringLiteral("brain.head.profile"),
            {QStringLiteral("applications-science"), QStringLiteral("🧠"), QStringLiteral("Focus sessions")}},
    };
    return entries;
}

QIcon renderGlyph(const QString &glyph, const QColor &colour)
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // Sized in pixels, so the glyph fills the icon whatever the screen's dots per inch.
        QFont font = TextStyles::emoji(TextStyles::Style::body);
        font.setPixelSize(qRound(size * 0.9));
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawText(pixmap.rect(), Qt::AlignCenter, glyph);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// Rendering a glyph decodes the emoji font's bitmaps at five sizes, and views
// ask for the same few symbols each time they are built; icons are made on
// the main thread only.
QHash<QString, QIcon> &drawnGlyphs()
{
    static QHash<QString, QIcon> cache;
    return cache;
}

QHash<QString, QIcon> &tintedIcons()
{
    static QHash<QString, QIcon> cache;
    return cache;
}

QIcon drawnGlyph(const QString &glyph, const QColor &colour)
{
    QHash<QString, QIcon> &cache = drawnGlyphs();
    const QString key = glyph + QLatin1Char('|') + QString::number(colour.rgba(), 16);
    auto it = cache.constFind(key);
    if (it == cache.constEnd())
        it = cache.insert(key, renderGlyph(glyph, colour));
    return *it;
}

// The theme's symbolic icon of the entry, null when the theme has none. Icon
// themes fall back from "x-symbolic" to "x"; a full-colour "x" must not pass.
QIcon symbolicThemeIcon(const SymbolEntry &entry)
{
    if (entry.themeName.isEmpty())
        return {};
    const QString name = entry.themeName + QStringLiteral("-symbolic");
    if (!QIcon::hasThemeIcon(name))
        return {};
    QIcon icon = QIcon::fromTheme(name);
    return icon.name() == name ? icon : QIcon();
}

} // namespace

void releaseSymbolIcons()
{
    drawnGlyphs().clear();
    tintedIcons().clear();
}

SymbolEntry symbolEntry(const QString &name)
{
    return table().value(name);
}

bool hasSymbolicThemeIcon(const QString &name)
{
    return !symbolicThemeIcon(symbolEntry(name)).isNull();
}

QIcon symbolIcon(const QString &name)
{
    return tintedSymbolIcon(name, Colors::label());
}

QIcon tintedSymbolIcon(const QString &name, const QColor &colour)
{
    const SymbolEntry entry = symbolEntry(name);
    if (entry.glyph.isEmpty())
        return {};
    // Views ask for the same few symbols and colours each time they are built.
    // The theme is part of the key: the desktop's theme may change while the
    // program runs.
    QHash<QString, QIcon> &cache = tintedIcons();
    const QString key
        = QIcon::themeName() + QLatin1Char('|') + name + QLatin1Char('|') + QString::number(colour.rgba(), 16);
    auto it = cache.constFind(key);
    if (it == cache.constEnd()) {
        const QIcon symbolic = symbolicThemeIcon(entry);
        it = cache.insert(
            key, symbolic.isNull() ? drawnGlyph(entry.glyph, colour) : QIcon(new TintedIconEngine(symbolic, colour)));
    }
    return *it;
}

QStringList symbolNames()
{
    return table().keys();
}

QToolButton *makeSymbolButton(const QString &symbol, const QString &name, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setIcon(symbolIcon(symbol));
    button->setAutoRaise(true);
    button->setAccessibleName(name);
    button->setToolTip(name);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}
