#pragma once

#include <QIcon>
#include <QString>

// Symbol names as the views use them ("clock.fill", "timer", "gearshape.fill")
// mapped to an icon of the desktop's freedesktop theme, or to a drawn glyph
// where the theme has none. An unknown name gives a null icon.
QIcon symbolIcon(const QString &name);

// The freedesktop theme icon name and the fallback glyph for a symbol name;
// both empty for an unknown name.
struct SymbolEntry
{
    QString themeName;
    QString glyph;
};
SymbolEntry symbolEntry(const QString &name);
