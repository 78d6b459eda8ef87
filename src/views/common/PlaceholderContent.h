#pragma once

class QLabel;
class QString;
class QWidget;

// The content of a tab that is not built yet: its symbol, its title and a
// line below them, centred. Returns the line, which the tab may fill.
QLabel *fillPlaceholder(QWidget *tab, const QString &title, const QString &symbol);
