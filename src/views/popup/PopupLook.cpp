/*
 * Two factories for pieces both popups share; each widget returned is owned by the given parent.
 */
#include "views/popup/PopupLook.h"

#include <QPushButton>

#include "views/common/Colors.h"
#include "views/common/FailureLine.h"
#include "views/common/TextStyles.h"

QPushButton *makePlainPopupButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(TextStyles::font(TextStyles::Style::caption));
    // The colour is written into the style sheet once, when the button is made.
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0; color: %1; text-align: left; }")
                              .arg(Colors::secondaryLabel().name()));
    button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return button;
}

FailureLine *makePopupFailureLine(QWidget *parent)
{
    auto *line = new FailureLine(parent);
    // Wrapping lets a long error add height rather than width.
    line->setWordWrap(true);
    return line;
}
