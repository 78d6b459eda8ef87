/*
 * Checks decodeCompoundText against window titles in the X COMPOUND_TEXT encoding. Each data row
 * pairs raw bytes with the expected text, covering switches between character sets, extended
 * segments, control characters, where an item ends, and damaged input. The decodes slot runs every
 * row under two C locales and compares the result in each.
 */
#include "platform/x11/CompoundText.h"
#include "support/TestMain.h"

#include <clocale>

using namespace Qt::StringLiterals;

// Window titles as Xlib writes them in COMPOUND_TEXT (the first rows are the
// bytes xterm -T and xprop -f WM_NAME 8t set under a UTF-8 locale).
class TestCompoundText : public QObject
{
    Q_OBJECT
private slots:
    void decodes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("em dash as a UTF-8 segment")
            << QByteArray("Quarterly planning \x1b%G\xe2\x80\x94\x1b%@ Board meeting")
            << u"Quarterly planning — Board meeting"_s;
        QTest::newRow("Cyrillic in ISO 8859-5") << QByteArray("\x1b-L\xbf\xe0\xd8\xd2\xd5\xe2") << u"Привет"_s;
        QTest::newRow("Japanese in JIS X 0208, back to ASCII")
            << QByteArray("\x1b$(B2q5D\x1b(B \x1b$(BF|K\\8l\x1b(B ok") << u"会議 日本語 ok"_s;
        QTest::newRow("Korean in KS C 5601") << QByteArray("\x1b$(CGQ19>n\x1b(B") << u"한국어"_s;
        QTest::newRow("Chinese in GB 2312, in GL and in GR")
            << QByteArray("\x1b$(AVPND\x1b(B \x1b$)A\xd6\xd0\xce\xc4") << u"中文 中文"_s;
        // The text ends still inside the double-byte set, with no switch back, and it still
        // decodes.
        QTest::newRow("a title xterm left in a double-byte set") << QByteArray("x \x1b$(B2q5D") << u"x 会議"_s;
        // The literal is split so the hex escape ends before the next letter; written as one, the
        // following hex-digit letters would join the escape.
        QTest::newRow("Latin-1 is the initial right half") << QByteArray("caf\xe9 \xdc"
                                                                         "ber")
                                                           << u"café Über"_s;
        // Split for the same reason: d is a hex digit and would extend the escape.
        QTest::newRow("Latin-2") << QByteArray("\x1b-B\xb3\xf3"
                                               "d\xbc")
                                 << u"łódź"_s;
        QTest::newRow("JIS X 0201 Roman and Katakana") << QByteArray("\x1b(J\\~\x1b)I\xb1") << u"¥‾ｱ"_s;
        QTest::newRow("JIS X 0212") << QByteArray("\x1b$(D0!") << u"丂"_s;
        QTest::newRow("Big5 in an extended segment") << QByteArray("a\x1b%/2\x80\x8b"
                                                                   "big5-0\x02\xa4\xa4\xa4\xe5z")
                                                     << u"a中文z"_s;
        QTest::newRow("direction marks carry no text") << QByteArray("\x9b"
                                                                     "2]abc\x9b]")
                                                       << u"abc"_s;
        QTest::newRow("tab and newline stay, other controls go") << QByteArray("a\tb\nc\x07"
                                                                               "d\x85")
                                                                 << u"a\tb\ncd"_s;
        // The explicit length keeps the bytes after the NUL, where the one-argument QByteArray
        // constructor would stop.
        QTest::newRow("a list ends at its first item") << QByteArray("first\0second", 12) << u"first"_s;
        QTest::newRow("a NUL ends the item inside a UTF-8 segment")
            << QByteArray("x\x1b%Gab\0cd\x1b%@", 12) << u"xab"_s;
        // The sixteen bytes include the NUL and the byte after it, which must not be decoded.
        QTest::newRow("a NUL ends the item inside an extended segment") << QByteArray("\x1b%/1\x80\x8a"
                                                                                      "koi8-r\x02\xd0\0\xd2",
            16) << u"п"_s;
        // Each set's characters are converted on their own, also when two
        // sets follow each other with no ASCII between them.
        QTest::newRow("Latin-9 and Cyrillic side by side")
            << QByteArray("\x1b-b\xa4\xa4\x1b-L\xcb\x1b-b\xa4\x1b-L\xe8") << u"€€Ы€ш"_s;
        QTest::newRow("Chinese and Korean side by side") << QByteArray("\x1b$(AVP\x1b$(CGQ\x1b$(AND") << u"中한文"_s;
        // Damaged or unknown input loses only what it damages.
        QTest::newRow("unknown set") << QByteArray("\x1b(Zab\x1b(Bc") << u"\uFFFD\uFFFDc"_s;
        // The bad character costs one replacement, and the next character still decodes.
        QTest::newRow("unassigned code point") << QByteArray("\x1b$(B)!2q") << u"\uFFFD会"_s;
        // A truncated character becomes one replacement character, while a truncated escape, in
        // the next row, adds nothing.
        QTest::newRow("character cut at the end") << QByteArray("ok\x1b$(B2") << u"ok\uFFFD"_s;
        QTest::newRow("escape cut at the end") << QByteArray("ok\x1b$") << u"ok"_s;
        // The segment never switches back, yet its bytes still decode to é.
        QTest::newRow("UTF-8 segment without its end") << QByteArray("a\x1b%G\xc3\xa9") << u"aé"_s;
        QTest::newRow("invalid UTF-8") << QByteArray("a\x1b%G\xff\x1b%@b") << u"a\uFFFDb"_s;
        // The segment claims more bytes than follow; what is there still decodes.
        QTest::newRow("extended segment longer than the text") << QByteArray("\x1b%/1\x80\xff"
                                                                             "koi8-r\x02\xd0\xd2")
                                                               << u"пр"_s;
        // Empty input gives empty text, not replacement characters.
        QTest::newRow("empty") << QByteArray() << QString();
    }
    void decodes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        // The program may run under any locale; the decoding must not follow it.
        for (const char *locale : {"C", "C.UTF-8"}) {
            QVERIFY(std::setlocale(LC_ALL, locale));
            QCOMPARE(decodeCompoundText(bytes), expected);
        }
    }
};

TIDEWATCH_TEST_MAIN(TestCompoundText)
#include "tst_compoundtext.moc"
