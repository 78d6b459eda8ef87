#pragma once

class QLineEdit;
class QString;
class QWidget;

// The borderless one-line field a task title is typed into, drawn on its
// row's own background rather than on a field of its own.
QLineEdit *makeTaskField(const QString &placeholder, const QString &accessibleName, QWidget *parent);
