#pragma once

class QWidget;

// A one-pixel horizontal line in the separator colour between sections.
QWidget *makeDivider(QWidget *parent = nullptr);
