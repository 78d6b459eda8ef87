#include "views/common/SymbolIcons.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>

#include "views/common/Colors.h"
#include "views/common/TextStyles.h"

namespace {

const QHash<QString, SymbolEntry> &table()
{
    // Grows as views arrive; the glyph is what shows when the icon theme lacks the icon.
    static const QHash<QString, SymbolEntry> entries = {
        {QStringLiteral("clock.fill"), {QStringLiteral("appointment-soon"), QStringLiteral("🕒")}},
        {QStringLiteral("timer"), {QStringLiteral("chronometer"), QStringLiteral("⏱")}},
        {QStringLiteral("calendar"), {QStringLiteral("x-office-calendar"), QStringLiteral("📅")}},
        {QStringLiteral("chart.bar.fill"), {QStringLiteral("office-chart-bar"), QStringLiteral("📊")}},
        {QStringLiteral("chart.bar.xaxis"), {QStringLiteral("office-chart-bar"), QStringLiteral("📊")}},
        {QStringLiteral("gearshape.fill"), {QStringLiteral("preferences-system"), QStringLiteral("⚙")}},
        {QStringLiteral("tray.full.fill"), {QStringLiteral("mail-mark-important"), QStringLiteral("📥")}},
        {QStringLiteral("play.fill"), {QStringLiteral("media-playback-start"), QStringLiteral("▶")}},
        {QStringLiteral("pause.fill"), {QStringLiteral("media-playback-pause"), QStringLiteral("⏸")}},
        {QStringLiteral("stop.fill"), {QStringLiteral("media-playback-stop"), QStringLiteral("⏹")}},
        {QStringLiteral("forward.fill"), {QStringLiteral("media-skip-forward"), QStringLiteral("⏭")}},
        {QStringLiteral("xmark"), {QStringLiteral("window-close"), QStringLiteral("✕")}},
        {QStringLiteral("plus"), {QStringLiteral("list-add"), QStringLiteral("+")}},
        {QStringLiteral("trash"), {QStringLiteral("edit-delete"), QStringLiteral("🗑")}},
        {QStringLiteral("pencil"), {QStringLiteral("document-edit"), QStringLiteral("✎")}},
        {QStringLiteral("checkmark"), {QStringLiteral("object-select"), QStringLiteral("✓")}},
        {QStringLiteral("exclamationmark.circle.fill"), {QStringLiteral("dialog-warning"), QStringLiteral("❗")}},
    };
    return entries;
}

QIcon drawnGlyph(const QString &glyph)
{
    QIcon icon;
    for (int size : {16, 24, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(TextStyles::emoji(size * 0.55));
        painter.setPen(Colors::secondaryLabel());
        painter.drawText(pixmap.rect(), Qt::AlignCenter, glyph);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

SymbolEntry symbolEntry(const QString &name)
{
    return table().value(name);
}

QIcon symbolIcon(const QString &name)
{
    const SymbolEntry entry = symbolEntry(name);
    if (entry.themeName.isEmpty())
        return {};
    if (QIcon::hasThemeIcon(entry.themeName))
        return QIcon::fromTheme(entry.themeName);
    return drawnGlyph(entry.glyph);
}
