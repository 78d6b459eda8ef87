#pragma once

#include <QColor>
#include <QIcon>
#include <QString>
#include <QStringList>

// Symbol names as the views use them ("clock.fill", "timer", "gearshape.fill")
// mapped to an icon of the desktop's freedesktop theme, or to a drawn glyph
// where the theme has none. An unknown name gives a null icon.
QIcon symbolIcon(const QString &name);
// The symbol's drawn glyph in a colour (a mode's accent, a secondary tone),
// for the places where the colour carries meaning; a theme icon could not
// take it.
QIcon tintedSymbolIcon(const QString &name, const QColor &colour);
// The symbol as a one-colour silhouette, `size` pixels square, for the
// controls whose symbol is drawn in a colour of its own (a red "trash").
QIcon tintedSymbolIcon(const QString &name, const QColor &colour, int size);
// Forgets the icons made so far (the dashboard's, once it is closed); they
// are made again when next asked for.
void releaseSymbolIcons();

// The freedesktop theme icon name and the fallback glyph for a symbol name;
// all empty for an unknown name.
struct SymbolEntry
{
    QString themeName;
    QString glyph;
    // What the symbol means, the accessible name of a control that shows only it.
    QString meaning;
};
SymbolEntry symbolEntry(const QString &name);

// Every symbol name the table knows.
QStringList symbolNames();

class QToolButton;
class QWidget;
// A flat button showing only a symbol, its tooltip and accessible name saying
// what it does.
QToolButton *makeSymbolButton(const QString &symbol, const QString &name, QWidget *parent = nullptr);
