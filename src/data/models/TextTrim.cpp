/*
 * Trims text at both ends by a character test; the two public trims share trimBy and differ only
 * in whether line breaks may be dropped.
 */
#include "data/models/TextTrim.h"

bool isSpaceOrTab(QChar c)
{
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

bool isSpaceOrLineBreak(QChar c)
{
    const char16_t u = c.unicode();
    return isSpaceOrTab(c) || (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
}

template <typename Pred> static QString trimBy(const QString &text, Pred drop)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && drop(text.at(begin)))
        ++begin;
    // Stops at begin, so a text made only of dropped characters yields an empty result.
    while (end > begin && drop(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

QString trimSpaces(const QString &text)
{
    return trimBy(text, isSpaceOrTab);
}

QString trimSpacesAndLineBreaks(const QString &text)
{
    return trimBy(text, isSpaceOrLineBreak);
}
