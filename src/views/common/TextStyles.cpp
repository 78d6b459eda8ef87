#include "views/common/TextStyles.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QTextDocument>

namespace TextStyles {

QFont system(double pointSize, QFont::Weight weight)
{
    QFont font = QApplication::font();
    font.setPointSizeF(pointSize);
    font.setWeight(weight);
    return font;
}

QFont monospacedDigits(double pointSize, QFont::Weight weight)
{
    // DejaVu Sans and the common desktop fonts draw their digits at one width
    // already; the fixed-width font is the fallback when the family is missing.
    QFont font = system(pointSize, weight);
    if (!QFontDatabase::families().contains(font.family())) {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSizeF(pointSize);
        font.setWeight(weight);
    }
    return font;
}

QFont emoji(double pointSize)
{
    QFont font = system(pointSize);
    font.setFamilies({QStringLiteral("Noto Color Emoji"), font.family()});
    return font;
}

QLabel *makeLabel(const QString &text, const QFont &font, const QColor &colour, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Labels show window titles and names typed elsewhere: never read them as HTML.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    setTextColour(label, colour);
    return label;
}

QString plainToolTip(const QString &text)
{
    // Qt renders a tooltip that looks like HTML as HTML; a window title must show as typed.
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNoWrap) : text;
}

void setTextColour(QLabel *label, const QColor &colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

} // namespace TextStyles
