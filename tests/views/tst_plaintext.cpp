#include "support/TestMain.h"
#include "views/common/TextStyles.h"

#include <QLabel>
#include <QTextDocument>

// Window titles and names come from other programs and from the user; they must
// show exactly as typed, never be read as HTML.
class TestPlainText : public QObject
{
    Q_OBJECT
private slots:
    void toolTipShowsTextAsTyped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("ordinary title") << "main.cpp - build";
        QTest::newRow("angle brackets") << "std::vector<int> - main.cpp";
        QTest::newRow("looks like markup") << "<b>Release</b> notes";
        QTest::newRow("image tag") << "<img src=\"/etc/passwd\">";
    }
    void toolTipShowsTextAsTyped()
    {
        QFETCH(QString, text);
        const QString tip = TextStyles::plainToolTip(text);
        QTextDocument doc;
        if (Qt::mightBeRichText(tip))
            doc.setHtml(tip);
        else
            doc.setPlainText(tip);
        QCOMPARE(doc.toPlainText(), text);
    }

    void labelsArePlainText()
    {
        std::unique_ptr<QLabel> label(TextStyles::makeLabel(QStringLiteral("<b>x</b>"), QFont(), Qt::black));
        QCOMPARE(label->textFormat(), Qt::PlainText);
    }
};

TIDEWATCH_TEST_MAIN(TestPlainText)
#include "tst_plaintext.moc"
