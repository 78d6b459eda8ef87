#include "views/common/TextStyles.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QTextDocument>

namespace TextStyles {

namespace {

struct StyleEntry
{
    double pointSize;
    QFont::Weight weight;
};

StyleEntry entry(Style style)
{
    switch (style) {
    case Style::title2:
        return {17, QFont::Normal};
    case Style::title3:
        return {15, QFont::Normal};
    case Style::headline:
        return {13, QFont::DemiBold};
    case Style::body:
        return {12, QFont::Normal};
    case Style::subheadline:
        return {11, QFont::Normal};
    case Style::caption:
        return {10, QFont::Normal};
    case Style::caption2:
        return {9, QFont::Normal};
    }
    return {12, QFont::Normal};
}

} // namespace

double pointSize(Style style)
{
    return entry(style).pointSize;
}

QFont font(Style style)
{
    const StyleEntry e = entry(style);
    return system(e.pointSize, e.weight);
}

QFont font(Style style, QFont::Weight weight)
{
    return system(entry(style).pointSize, weight);
}

QFont digits(Style style, QFont::Weight weight)
{
    return monospacedDigits(entry(style).pointSize, weight);
}

QFont emoji(Style style)
{
    return emoji(entry(style).pointSize);
}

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

QString bounded(const QString &text)
{
    if (text.size() <= MaxShownChars)
        return text;
    qsizetype cut = MaxShownChars - 1;
    // Never split a surrogate pair (an emoji) in two.
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut) + QChar(0x2026);
}

QLabel *makeLabel(const QString &text, const QFont &font, const QColor &colour, QWidget *parent)
{
    auto *label = new QLabel(bounded(text), parent);
    // Labels show window titles and names typed elsewhere: never read them as HTML.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    setTextColour(label, colour);
    return label;
}

QString plainToolTip(const QString &text)
{
    // Qt renders a tooltip that looks like HTML as HTML; a window title must show as typed.
    const QString shown = bounded(text);
    return Qt::mightBeRichText(shown) ? Qt::convertFromPlainText(shown, Qt::WhiteSpaceNoWrap) : shown;
}

void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

} // namespace TextStyles
