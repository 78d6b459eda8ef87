#pragma once

#include <QByteArrayView>
#include <QString>

// The text of a window property of type COMPOUND_TEXT, the ISO 2022 based
// encoding Xlib writes for any text that is not pure Latin-1 (xterm's and
// other older clients' window titles). Segments in ISO 8859 parts, the
// Chinese, Japanese and Korean national sets, UTF-8 and the named extended
// segments are decoded through the C library's converters, which do not
// depend on the process's locale; a character that cannot be decoded becomes
// U+FFFD. Stops at the first NUL, wherever it is (also inside a segment), as
// the NUL separates the items of a list.
QString decodeCompoundText(QByteArrayView bytes);
