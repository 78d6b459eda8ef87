#include "views/common/SymbolIcons.h"

#include <QToolButton>

#include <QHash>
#include <QPainter>
#include <QPixmap>

#include "views/common/Colors.h"
#include "views/common/DrawnSymbols.h"
#include "views/common/TextStyles.h"
#include "views/common/TintedIconEngine.h"
#include "views/common/RingedButton.h"

namespace {

const QHash<QString, SymbolEntry> &table()
{
    // Every symbol the views name, with the icon theme's name of a picture
    // that means the same, where the themes have one (without "-symbolic").
    // An empty theme name: the themes' pictures mean something else (a
    // circled symbol drawn as a bare one, a flask for the mind), so the
    // drawing is used under every theme.
    static const QHash<QString, SymbolEntry> entries = {
        {QStringLiteral("clock.fill"), {QStringLiteral("document-open-recent"), QStringLiteral("Clock")}},
        {QStringLiteral("clock"), {QStringLiteral("document-open-recent"), QStringLiteral("Clock")}},
        {QStringLiteral("clock.badge.questionmark"), {QString(), QStringLiteral("Unknown time")}},
        {QStringLiteral("timer"), {QStringLiteral("chronometer"), QStringLiteral("Timer")}},
        {QStringLiteral("calendar"), {QStringLiteral("x-office-calendar"), QStringLiteral("Calendar")}},
        {QStringLiteral("chart.bar.fill"), {QStringLiteral("office-chart-bar"), QStringLiteral("Chart")}},
        {QStringLiteral("chart.bar.xaxis"), {QStringLiteral("office-chart-bar"), QStringLiteral("Chart")}},
        {QStringLiteral("gearshape.fill"), {QStringLiteral("emblem-system"), QStringLiteral("Settings")}},
        {QStringLiteral("gearshape"), {QStringLiteral("emblem-system"), QStringLiteral("Settings")}},
        {QStringLiteral("tray.full.fill"), {QStringLiteral("mail-inbox"), QStringLiteral("Inbox")}},
        {QStringLiteral("play.fill"), {QStringLiteral("media-playback-start"), QStringLiteral("Start")}},
        {QStringLiteral("pause.fill"), {QStringLiteral("media-playback-pause"), QStringLiteral("Pause")}},
        {QStringLiteral("stop.fill"), {QStringLiteral("media-playback-stop"), QStringLiteral("Stop")}},
        {QStringLiteral("forward.fill"), {QStringLiteral("media-seek-forward"), QStringLiteral("Skip")}},
        {QStringLiteral("forward.end"), {QStringLiteral("media-skip-forward"), QStringLiteral("Skip")}},
        {QStringLiteral("xmark"), {QStringLiteral("window-close"), QStringLiteral("Close")}},
        {QStringLiteral("xmark.circle.fill"), {QString(), QStringLiteral("Remove")}},
        {QStringLiteral("plus"), {QStringLiteral("list-add"), QStringLiteral("Add")}},
        {QStringLiteral("plus.circle.fill"), {QString(), QStringLiteral("Add")}},
        {QStringLiteral("trash"), {QStringLiteral("user-trash"), QStringLiteral("Delete")}},
        {QStringLiteral("pencil"), {QStringLiteral("document-edit"), QStringLiteral("Edit")}},
        {QStringLiteral("pencil.circle.fill"), {QString(), QStringLiteral("Edit")}},
        {QStringLiteral("checkmark"), {QStringLiteral("object-select"), QStringLiteral("Done")}},
        {QStringLiteral("checkmark.circle"), {QString(), QStringLiteral("Done")}},
        {QStringLiteral("checkmark.circle.fill"), {QString(), QStringLiteral("Done")}},
        {QStringLiteral("circle"), {QString(), QStringLiteral("Not done")}},
        {QStringLiteral("circle.fill"), {QString(), QStringLiteral("Selected")}},
        {QStringLiteral("exclamationmark.circle.fill"),
            {QStringLiteral("emblem-important"), QStringLiteral("Needs attention")}},
        {QStringLiteral("questionmark.circle.fill"), {QString(), QStringLiteral("Question")}},
        {QStringLiteral("moon.zzz.fill"), {QString(), QStringLiteral("Away")}},
        {QStringLiteral("chevron.left"), {QStringLiteral("go-previous"), QStringLiteral("Previous")}},
        {QStringLiteral("chevron.right"), {QStringLiteral("go-next"), QStringLiteral("Next")}},
        {QStringLiteral("arrow.right"), {QStringLiteral("go-next"), QStringLiteral("Go")}},
        {QStringLiteral("arrow.counterclockwise.circle"), {QStringLiteral("edit-undo"), QStringLiteral("Reset")}},
        {QStringLiteral("checklist"), {QString(), QStringLiteral("Tasks")}},
        {QStringLiteral("list.bullet"), {QStringLiteral("view-list-bullet"), QStringLiteral("List view")}},
        {QStringLiteral("timeline.selection"), {QString(), QStringLiteral("Timeline view")}},
        {QStringLiteral("scope"), {QString(), QStringLiteral("Focus")}},
        {QStringLiteral("globe"), {QString(), QStringLiteral("Websites")}},
        {QStringLiteral("app.badge"), {QString(), QStringLiteral("Applications")}},
        {QStringLiteral("brain.head.profile"), {QString(), QStringLiteral("Focus sessions")}},
    };
    return entries;
}

QIcon renderDrawn(const QPainterPath &shape, const QColor &colour)
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / DrawnSymbolBox, size / DrawnSymbolBox);
        painter.fillPath(shape, colour);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// Drawn icons are made on the main thread only, and views ask for the same
// few symbols each time they are built.
QHash<QString, QIcon> &tintedIcons()
{
    static QHash<QString, QIcon> cache;
    return cache;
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
    if (!table().contains(name))
        return {};
    const SymbolEntry entry = symbolEntry(name);
    // Views ask for the same few symbols and colours each time they are built.
    // The theme is part of the key: the desktop's theme may change while the
    // program runs.
    QHash<QString, QIcon> &cache = tintedIcons();
    const QString key
        = QIcon::themeName() + QLatin1Char('|') + name + QLatin1Char('|') + QString::number(colour.rgba(), 16);
    auto it = cache.constFind(key);
    if (it == cache.constEnd()) {
        const QIcon symbolic = symbolicThemeIcon(entry);
        it = cache.insert(key,
            symbolic.isNull() ? renderDrawn(drawnSymbol(name), colour) : QIcon(new TintedIconEngine(symbolic, colour)));
    }
    return *it;
}

QStringList symbolNames()
{
    return table().keys();
}

QToolButton *makeSymbolButton(const QString &symbol, const QString &name, QWidget *parent)
{
    auto *button = new RingedToolButton(parent);
    button->setIcon(symbolIcon(symbol));
    button->setAutoRaise(true);
    button->setAccessibleName(name);
    button->setToolTip(name);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}
