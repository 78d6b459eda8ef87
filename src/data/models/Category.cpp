/*
 * Parses hex colour text and holds the default category data. colorFromHex() trims white space and
 * line breaks, drops one "#", and hands the rest to scanHex(). scanHex() skips leading white space
 * and an optional "0x", reads hex digits up to the first other character, and saturates on
 * overflow. The colour then takes the lowest three bytes. seeded() builds the default list once,
 * numbering ids and sort orders from 1 in table order.
 */
#include "data/models/Category.h"

#include <cstdint>

#include "data/models/TextTrim.h"

namespace {

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Reads a hexadecimal number from the start of the text the way a text
// scanner does. QColor(QString) and strtoull both accept other forms (named
// colours, "#RGB" expansion, signs), so the rules are spelt out here.
quint64 scanHex(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && isSpaceOrLineBreak(text.at(i)))
        ++i;
    // The prefix is skipped only when both characters are there; a lone "0" is read as a digit.
    if (i + 1 < n && text.at(i) == u'0' && (text.at(i + 1) == u'x' || text.at(i + 1) == u'X'))
        i += 2;
    quint64 value = 0;
    bool overflow = false;
    for (; i < n; ++i) {
        const int digit = hexDigit(text.at(i));
        if (digit < 0)
            break;
        // Checked before the shift, since a value above UINT64_MAX >> 4 would lose its top bits.
        // Reading goes on past an overflow, and the result is UINT64_MAX, whose low bytes give
        // white.
        if (value > (UINT64_MAX >> 4))
            overflow = true;
        value = (value << 4) | quint64(digit);
    }
    return overflow ? UINT64_MAX : value;
}

} // namespace

QColor colorFromHex(const QString &hex)
{
    QString text = trimSpacesAndLineBreaks(hex);
    if (text.startsWith(u'#'))
        text.remove(0, 1);
    const quint64 value = scanHex(text);
    // "#AEAEB2" scans to 0xAEAEB2: red 0xAE, green 0xAE, blue 0xB2. A leading extra digit lies
    // above bit 23 and changes nothing. "#FFF" is not expanded; it gives red 0, green 0x0F, blue
    // 0xFF.
    return QColor(int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF));
}

std::optional<Category::Productivity> Category::productivityFromRaw(qint64 raw)
{
    // Any other number gives none, so an out-of-range stored value is not quietly mapped to
    // neutral.
    switch (raw) {
    case 1:
        return Productivity::productive;
    case 0:
        return Productivity::neutral;
    case -1:
        return Productivity::unproductive;
    default:
        return std::nullopt;
    }
}

const QList<Category> &Category::seeded()
{
    using P = Productivity;
    // Icons are written as escapes: four of them end in U+FE0F (emoji
    // presentation), which an editor would silently drop.
    struct Seed
    {
        const char16_t *name;
        const char16_t *color;
        const char16_t *icon;
        P productivity;
    };
    static const Seed seeds[] = {
        {u"Coding", u"#34C759", u"\U0001F4BB", P::productive},
        {u"Terminal", u"#30B0C7", u"\u2328\uFE0F", P::productive},
        {u"Writing", u"#AF52DE", u"\u270D\uFE0F", P::productive},
        {u"Learning", u"#FF9F0A", u"\U0001F4DA", P::productive},
        {u"Email", u"#007AFF", u"\U0001F4E7", P::productive},
        {u"Communication", u"#FFD60A", u"\U0001F4AC", P::productive},
        {u"Planning", u"#32ADE6", u"\U0001F4CB", P::productive},
        {u"Design", u"#FF375F", u"\U0001F3A8", P::productive},
        {u"AI Tools", u"#5E5CE6", u"\U0001F916", P::productive},
        {u"Reading", u"#A2845E", u"\U0001F4D6", P::productive},
        {u"Research", u"#6C6C70", u"\U0001F50D", P::productive},
        {u"Music", u"#FF2D55", u"\U0001F3B5", P::neutral},
        {u"System", u"#8E8E93", u"\u2699\uFE0F", P::neutral},
        {u"Files", u"#FF9500", u"\U0001F4C1", P::neutral},
        {u"Away / Break", u"#8E8E93", u"\u2615", P::neutral},
        {u"Entertainment", u"#FF3B30", u"\U0001F3AC", P::unproductive},
        {u"Social Media", u"#FF6B35", u"\U0001F4F1", P::unproductive},
        {u"Shopping", u"#FF3B30", u"\U0001F6CD\uFE0F", P::unproductive},
        {u"Gaming", u"#BF5AF2", u"\U0001F3AE", P::unproductive},
        {u"Timepass", u"#C7C7CC", u"\U0001F634", P::unproductive},
        {u"Other", u"#AEAEB2", u"\u2753", P::neutral},
    };
    // Ids start at 1 and follow table order, so awayID 15 and otherID 21 rely on it: Away / Break
    // is the 15th seed and Other the 21st.
    static const QList<Category> categories = [] {
        QList<Category> list;
        qint64 id = 0;
        for (const Seed &s : seeds) {
            ++id;
            // Each seed becomes a system category with no parent and a sort order equal to its id.
            list.append(Category {id, QString::fromUtf16(s.name), QString::fromUtf16(s.color),
                QString::fromUtf16(s.icon), s.productivity, std::nullopt, true, int(id)});
        }
        return list;
    }();
    return categories;
}
