#pragma once

#include <QColor>

#include "views/menubar/QuickSummaryFigures.h"

// The colour of a productive share's tone: green, orange or red.
QColor toneColour(ProductiveTone tone);
