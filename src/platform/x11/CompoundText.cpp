#include "platform/x11/CompoundText.h"

#include <algorithm>
#include <cerrno>

#include <iconv.h>

#include <QByteArray>

namespace {

constexpr unsigned char Nul = 0x00;
constexpr unsigned char Stx = 0x02;
constexpr unsigned char Esc = 0x1b;
constexpr unsigned char Csi = 0x9b;

// A character set designated into GL or GR: how its characters become text.
struct Charset
{
    enum class Kind
    {
        Ascii,
        JisRoman,
        JisKatakana,
        Converted,
        Unknown
    };
    Kind kind = Kind::Unknown;
    // Kind::Converted: the C library's name of an encoding whose bytes are the
    // set's bytes with the high bit set, each character after `prefix`.
    const char *encoding = nullptr;
    QByteArray prefix;
    int width = 1;

    bool operator==(const Charset &other) const
    {
        return kind == other.kind && encoding == other.encoding && prefix == other.prefix && width == other.width;
    }
};

Charset ascii()
{
    return {Charset::Kind::Ascii};
}

Charset converted(const char *encoding, int width = 1, QByteArray prefix = {})
{
    return {Charset::Kind::Converted, encoding, std::move(prefix), width};
}

// ESC ( F, ESC ) F: sets of 94 characters.
Charset single94(unsigned char final)
{
    switch (final) {
    case 'B':
        return ascii();
    case 'J':
        return {Charset::Kind::JisRoman};
    case 'I':
        return {Charset::Kind::JisKatakana};
    default:
        return {};
    }
}

// ESC - F: the upper halves of the ISO 8859 parts.
Charset single96(unsigned char final)
{
    switch (final) {
    case 'A':
        return converted("ISO-8859-1");
    case 'B':
        return converted("ISO-8859-2");
    case 'C':
        return converted("ISO-8859-3");
    case 'D':
        return converted("ISO-8859-4");
    case 'L':
        return converted("ISO-8859-5");
    case 'G':
        return converted("ISO-8859-6");
    case 'F':
        return converted("ISO-8859-7");
    case 'H':
        return converted("ISO-8859-8");
    case 'M':
        return converted("ISO-8859-9");
    case 'V':
        return converted("ISO-8859-10");
    case 'T':
        return converted("ISO-8859-11");
    case 'Y':
        return converted("ISO-8859-13");
    case '_':
        return converted("ISO-8859-14");
    case 'b':
        return converted("ISO-8859-15");
    case 'f':
        return converted("ISO-8859-16");
    default:
        return {};
    }
}

// ESC $ ( F, ESC $ ) F: sets of 94 × 94 characters, through the EUC encoding
// that holds each.
Charset multi94(unsigned char final)
{
    switch (final) {
    case 'A':
        return converted("EUC-CN", 2);
    case 'B':
        return converted("EUC-JP", 2);
    case 'C':
        return converted("EUC-KR", 2);
    case 'D':
        return converted("EUC-JP", 2, QByteArray("\x8f"));
    case 'G':
        return converted("EUC-TW", 2);
    case 'H':
    case 'I':
    case 'J':
    case 'K':
    case 'L':
    case 'M': {
        // The higher planes of CNS 11643 follow a single shift and the plane's number in EUC-TW.
        QByteArray prefix("\x8e");
        prefix.append(char(0xa0 + 2 + (final - 'H')));
        return converted("EUC-TW", 2, prefix);
    }
    default: {
        Charset unknown;
        unknown.width = final < 0x60 ? 2 : final < 0x70 ? 3 : 4;
        return unknown;
    }
    }
}

// The C library's name for the character set an extended segment names
// ("big5-0", "koi8-r", "iso8859-15").
QByteArray encodingOfSegment(QByteArray name)
{
    name = name.toUpper();
    if (name.endsWith("-0"))
        name.chop(2);
    if (name.startsWith("ISO8859-"))
        name.insert(3, '-');
    else if (name == "BIG5HKSCS")
        name = "BIG5-HKSCS";
    else if (name.startsWith("MICROSOFT-"))
        name.remove(0, 10);
    return name;
}

// Appends bytes converted from an encoding; what the converter rejects becomes
// U+FFFD, and the next `unit` bytes are skipped.
void appendConverted(QString &out, const char *encoding, QByteArray bytes, int unit)
{
    if (bytes.isEmpty())
        return;
    const iconv_t converter = iconv_open("UTF-8", encoding);
    if (converter == iconv_t(-1)) {
        out += QString((bytes.size() + unit - 1) / unit, QChar::ReplacementCharacter);
        return;
    }
    QByteArray utf8;
    char *in = bytes.data();
    size_t inLeft = size_t(bytes.size());
    char buffer[256];
    while (inLeft > 0) {
        char *outAt = buffer;
        size_t outLeft = sizeof buffer;
        const size_t result = iconv(converter, &in, &inLeft, &outAt, &outLeft);
        utf8.append(buffer, outAt - buffer);
        if (result == size_t(-1) && errno != E2BIG) {
            utf8.append("\xef\xbf\xbd");
            const size_t skip = std::min(size_t(unit), inLeft);
            in += skip;
            inLeft -= skip;
        }
    }
    iconv_close(converter);
    out += QString::fromUtf8(utf8);
}

class Decoder
{
public:
    explicit Decoder(QByteArrayView bytes) : m_bytes(bytes) { }

    QString run()
    {
        while (m_at < m_bytes.size()) {
            const unsigned char byte = at(m_at);
            if (byte == Esc)
                escape();
            else if (byte == Csi)
                skipControlSequence();
            else if (byte > 0x20 && byte < 0x7f)
                character(m_gl, 0x21, 0x7e);
            else if (byte >= 0xa0)
                character(m_gr, m_grHas96 ? 0xa0 : 0xa1, m_grHas96 ? 0xff : 0xfe);
            else
                control(byte);
        }
        flush();
        return m_out;
    }

private:
    unsigned char at(qsizetype i) const { return static_cast<unsigned char>(m_bytes[i]); }
    qsizetype left() const { return m_bytes.size() - m_at; }

    void appendDirect(const QString &text)
    {
        flush();
        m_out += text;
    }

    void appendReplacement() { appendDirect(QString(QChar::ReplacementCharacter)); }

    // Space is space whatever set is in GL; tab and newline stay; other
    // controls carry no text.
    void control(unsigned char byte)
    {
        if (byte == ' ' || byte == '\t' || byte == '\n')
            appendDirect(QString(QChar(byte)));
        ++m_at;
    }

    // One character of the set in GL or GR, whose bytes lie in [low, high].
    void character(const Charset &set, unsigned char low, unsigned char high)
    {
        const int width = set.width;
        bool valid = left() >= width;
        for (int i = 0; valid && i < width; ++i)
            valid = at(m_at + i) >= low && at(m_at + i) <= high;
        if (!valid) {
            appendReplacement();
            ++m_at;
            return;
        }
        const unsigned char first = at(m_at) & 0x7f;
        switch (set.kind) {
        case Charset::Kind::Ascii:
            appendDirect(QString(QChar(first)));
            break;
        case Charset::Kind::JisRoman:
            appendDirect(QString(QChar(first == 0x5c ? 0x00a5 : first == 0x7e ? 0x203e : first)));
            break;
        case Charset::Kind::JisKatakana:
            appendDirect(QString(QChar(first <= 0x5f ? 0xff61 + first - 0x21 : int(QChar::ReplacementCharacter))));
            break;
        case Charset::Kind::Converted:
            if (!(m_pendingSet == set))
                flush();
            m_pendingSet = set;
            m_pending += set.prefix;
            for (int i = 0; i < width; ++i)
                m_pending += char(at(m_at + i) | 0x80);
            break;
        case Charset::Kind::Unknown:
            appendReplacement();
            break;
        }
        m_at += width;
    }

    void flush()
    {
        if (m_pending.isEmpty())
            return;
        appendConverted(m_out, m_pendingSet.encoding, m_pending, int(m_pendingSet.prefix.size()) + m_pendingSet.width);
        m_pending.clear();
    }

    void escape()
    {
        if (left() >= 3) {
            const unsigned char i1 = at(m_at + 1);
            const unsigned char f = at(m_at + 2);
            if (i1 == '(' || i1 == ')' || i1 == '-') {
                if (i1 == '(') {
                    m_gl = single94(f);
                } else {
                    m_gr = i1 == ')' ? single94(f) : single96(f);
                    m_grHas96 = i1 == '-';
                }
                m_at += 3;
                return;
            }
            if (i1 == '$' && left() >= 4 && (f == '(' || f == ')')) {
                (f == '(' ? m_gl : m_gr) = multi94(at(m_at + 3));
                if (f == ')')
                    m_grHas96 = false;
                m_at += 4;
                return;
            }
            if (i1 == '%' && f == '/' && left() >= 6) {
                extendedSegment();
                return;
            }
            if (i1 == '%' && f != '@') {
                otherCoding(f);
                return;
            }
        }
        // Anything else (ESC % @ out of place, ESC # for extensions, a cut
        // sequence): intermediates, then the final byte.
        ++m_at;
        while (m_at < m_bytes.size() && at(m_at) >= 0x20 && at(m_at) <= 0x2f)
            ++m_at;
        if (m_at < m_bytes.size() && at(m_at) >= 0x30 && at(m_at) <= 0x7e)
            ++m_at;
    }

    // ESC % / F M L name STX bytes: a named set, for the length M L gives.
    void extendedSegment()
    {
        const int length = ((at(m_at + 4) & 0x7f) << 7) | (at(m_at + 5) & 0x7f);
        m_at += 6;
        const QByteArrayView segment = m_bytes.sliced(m_at, std::min<qsizetype>(length, left()));
        m_at += segment.size();
        const qsizetype nameEnd = segment.indexOf(char(Stx));
        if (nameEnd < 0) {
            appendReplacement();
            return;
        }
        flush();
        appendConverted(m_out, encodingOfSegment(segment.first(nameEnd).toByteArray()).constData(),
            segment.sliced(nameEnd + 1).toByteArray(), 1);
    }

    // ESC % F up to ESC % @: another coding system; UTF-8 (F = G) is the one in use.
    void otherCoding(unsigned char final)
    {
        m_at += 3;
        qsizetype end = m_at;
        while (end < m_bytes.size()
            && !(at(end) == Esc && end + 2 < m_bytes.size() && at(end + 1) == '%' && at(end + 2) == '@'))
            ++end;
        const QByteArrayView segment = m_bytes.sliced(m_at, end - m_at);
        if (final == 'G')
            appendDirect(QString::fromUtf8(segment));
        else if (!segment.isEmpty())
            appendReplacement();
        m_at = std::min(end + 3, m_bytes.size());
    }

    // CSI parameters intermediates final: the direction of the text, which a title has no use for.
    void skipControlSequence()
    {
        ++m_at;
        while (m_at < m_bytes.size() && at(m_at) >= 0x20 && at(m_at) <= 0x3f)
            ++m_at;
        if (m_at < m_bytes.size() && at(m_at) >= 0x40 && at(m_at) <= 0x7e)
            ++m_at;
    }

    QByteArrayView m_bytes;
    qsizetype m_at = 0;
    QString m_out;
    // The initial state: ASCII in GL, the upper half of Latin-1 in GR.
    Charset m_gl = ascii();
    Charset m_gr = converted("ISO-8859-1");
    bool m_grHas96 = true;
    Charset m_pendingSet;
    QByteArray m_pending;
};

} // namespace

QString decodeCompoundText(QByteArrayView bytes)
{
    // Xlib splits a list at every NUL before it decodes an item, so a NUL
    // ends the first item even inside a segment.
    const qsizetype end = bytes.indexOf(char(Nul));
    return Decoder(end < 0 ? bytes : bytes.first(end)).run();
}
