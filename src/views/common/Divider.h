#pragma once

class QWidget;

// A one-pixel horizontal line in the separator colour between sections.
QWidget *makeDivider(QWidget *parent = nullptr);
// The same line standing upright, between a column and a side panel.
QWidget *makeVerticalDivider(QWidget *parent = nullptr);
