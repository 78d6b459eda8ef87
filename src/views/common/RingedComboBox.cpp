#include "views/common/RingedComboBox.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace {
// The rounding of a style's combo box; the ring follows it.
constexpr qreal StyleComboRadius = 4.0;
} // namespace

void RingedComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.state &= ~QStyle::State_HasFocus;
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    if (isRingShown())
        FocusRing::paint(painter, rect(), StyleComboRadius);
}
