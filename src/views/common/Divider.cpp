#include "views/common/Divider.h"

#include <QWidget>

#include "views/common/Colors.h"

QWidget *makeDivider(QWidget *parent)
{
    auto *divider = new QWidget(parent);
    divider->setObjectName(QStringLiteral("divider"));
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    QPalette palette = divider->palette();
    palette.setColor(QPalette::Window, Colors::separator());
    divider->setPalette(palette);
    return divider;
}
