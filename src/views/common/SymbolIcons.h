#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>

// Symbol names as the views use them ("clock.fill", "timer", "gearshape.fill")
// mapped to an icon of the desktop's freedesktop theme, or to a drawn glyph
// where the theme has none. An unknown name gives a null icon.
QIcon symbolIcon(const QString &name);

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
