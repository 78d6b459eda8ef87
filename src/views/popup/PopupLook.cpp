#include "views/popup/PopupLook.h"

#include <QPushButton>

#include "views/common/Colors.h"
#include "views/common/TextStyles.h"

QFont popupFont(PopupText style, QFont::Weight weight)
{
    switch (style) {
    case PopupText::subheadline:
        return TextStyles::system(11, weight);
    case PopupText::caption:
        return TextStyles::system(10, weight);
    case PopupText::caption2:
        return TextStyles::monospacedDigits(10, weight);
    case PopupText::title3:
        return TextStyles::emoji(15);
    case PopupText::chipLabel:
        return TextStyles::system(9, weight);
    }
    return TextStyles::system(10, weight);
}

QPushButton *makePlainPopupButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(popupFont(PopupText::caption));
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0; color: %1; text-align: left; }")
                              .arg(Colors::secondaryLabel().name()));
    button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return button;
}
