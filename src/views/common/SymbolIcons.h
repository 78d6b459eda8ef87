#pragma once

#include <QColor>
#include <QIcon>
#include <QString>
#include <QStringList>

// Symbol names as the views use them ("clock.fill", "timer", "gearshape.fill")
// mapped to icons in one colour, as symbol images are: the desktop icon
// theme's symbolic icon ("document-open-recent-symbolic") painted in the
// colour, or, where the theme has none, the symbol's own drawing (filled
// outlines, never an emoji font) in the colour. A
// theme's full-colour icon is never used: painted in one colour it turns into
// a blot, and left as it is it would clash with the text beside it. An unknown
// name gives a null icon.
QIcon tintedSymbolIcon(const QString &name, const QColor &colour);
// The symbol in the text colour.
QIcon symbolIcon(const QString &name);
// True when the icon theme has the symbol's symbolic icon (else the drawing
// stands in for it).
bool hasSymbolicThemeIcon(const QString &name);
// Forgets the icons made so far (the dashboard's, once it is closed); they
// are made again when next asked for.
void releaseSymbolIcons();

// The freedesktop theme icon name (without "-symbolic"; empty where only the
// drawing is used) for a symbol name; all empty for an unknown name.
struct SymbolEntry
{
    QString themeName;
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
