#pragma once

#include <QString>

// Trimming as the records need it. QString::trimmed() also removes line breaks,
// which window titles keep, and misses no-break and other Unicode spaces.

// True for the tab and every Unicode space separator (category Zs).
bool isSpaceOrTab(QChar c);
// isSpaceOrTab, plus the line and paragraph breaks (LF, VT, FF, CR, NEL, LS, PS).
bool isSpaceOrLineBreak(QChar c);

// Removes spaces and tabs from both ends; line breaks stay.
QString trimSpaces(const QString &text);
// Removes spaces, tabs and line breaks from both ends.
QString trimSpacesAndLineBreaks(const QString &text);
