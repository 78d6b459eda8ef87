/*
 * Builds separator lines as plain widgets that fill their background with the separator colour,
 * fixed one pixel high or wide while the layout stretches the other way.
 */
#include "views/common/Divider.h"

#include <QWidget>

#include "views/common/Colors.h"

namespace {

QWidget *separatorLine(QWidget *parent)
{
    auto *divider = new QWidget(parent);
    divider->setObjectName(QStringLiteral("divider"));
    // The widget paints its Window role only with autoFillBackground set; without it the line
    // would not show.
    divider->setAutoFillBackground(true);
    QPalette palette = divider->palette();
    palette.setColor(QPalette::Window, Colors::separator());
    divider->setPalette(palette);
    return divider;
}

} // namespace

QWidget *makeDivider(QWidget *parent)
{
    QWidget *divider = separatorLine(parent);
    divider->setFixedHeight(1);
    return divider;
}

QWidget *makeVerticalDivider(QWidget *parent)
{
    QWidget *divider = separatorLine(parent);
    divider->setFixedWidth(1);
    return divider;
}
