#include "views/popup/PopupLook.h"

#include <QApplication>
#include <QPalette>
#include <QPushButton>

QFont popupFont(PopupText style, QFont::Weight weight)
{
    QFont font = QApplication::font();
    switch (style) {
    case PopupText::subheadline:
        font.setPixelSize(11);
        break;
    case PopupText::caption:
    case PopupText::caption2:
        font.setPixelSize(10);
        break;
    case PopupText::title3:
        font.setPixelSize(15);
        break;
    case PopupText::chipLabel:
        font.setPixelSize(9);
        break;
    }
    font.setWeight(weight);
    return font;
}

QFont popupEmojiFont()
{
    QFont font = popupFont(PopupText::title3);
    font.setFamilies({QStringLiteral("Noto Color Emoji"), QApplication::font().family()});
    return font;
}

static QColor textWithAlpha(qreal alpha)
{
    QColor c = QApplication::palette().color(QPalette::WindowText);
    c.setAlphaF(alpha);
    return c;
}

QColor popupSecondaryText()
{
    return textWithAlpha(0.55);
}

QColor popupTertiaryText()
{
    return textWithAlpha(0.35);
}

QColor popupBlue()
{
    return QColor(0x00, 0x7A, 0xFF);
}

QColor popupOrange()
{
    return QColor(0xFF, 0x95, 0x00);
}

QPushButton *makePlainPopupButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(popupFont(PopupText::caption));
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0; color: %1; text-align: left; }")
                              .arg(popupSecondaryText().name(QColor::HexArgb)));
    button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return button;
}
