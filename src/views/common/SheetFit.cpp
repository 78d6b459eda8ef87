/*
 * Caps a dialog at its screen's content room and resizes it to the height its layout wants,
 * limited to that room. Dialog does this each time it goes from hidden to shown. Body asks for its
 * content's full height, so the sheet opens tall where it can; its small minimum lets it shrink
 * and scroll instead.
 */
#include "views/common/SheetFit.h"

#include <QLayout>

#include <algorithm>

#include "views/common/ScreenRoom.h"

namespace {
// The least a body shrinks to: a few lines of it stay in view.
constexpr int BodyMinimumHeight = 120;
} // namespace

namespace SheetFit {

void fitToScreen(QDialog *sheet)
{
    const QSize room = ScreenRoom::forContent(ScreenRoom::availableFor(sheet).size());
    // With no screen, the room's height is negative and the sheet is left as it is.
    if (room.height() <= 0)
        return;
    sheet->setMaximumHeight(room.height());
    QLayout *layout = sheet->layout();
    if (!layout)
        return;
    // Brings the layout's hints up to date before they are read.
    layout->activate();
    const int width = std::clamp(sheet->sizeHint().width(), sheet->minimumWidth(), sheet->maximumWidth());
    // With height-for-width, this is the height at the chosen width, so wrapped text is counted.
    const int wanted
        = layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : layout->totalSizeHint().height();
    // For example, with 988 of room and content wanting 1200, the sheet is 988 tall and the body
    // scrolls.
    sheet->resize(width, std::min(wanted, room.height()));
}

void Dialog::setVisible(bool visible)
{
    // Sizing only on the change to shown leaves a sheet that is already open at the size the user
    // gave it.
    if (visible && !isVisible())
        fitToScreen(this);
    QDialog::setVisible(visible);
}

Body::Body(QWidget *content, QWidget *parent) : QScrollArea(parent)
{
    // Not a Tab stop of its own: the focus moves through its controls, which it scrolls into view.
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidget(content);
    viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
}

QSize Body::sizeHint() const
{
    const QWidget *content = widget();
    if (!content)
        return QScrollArea::sizeHint();
    const QSize natural = content->sizeHint();
    // The height is measured at the content's natural width, the same width the body asks for.
    const int height = content->hasHeightForWidth() ? content->heightForWidth(natural.width()) : natural.height();
    return {natural.width(), height};
}

QSize Body::minimumSizeHint() const
{
    const QWidget *content = widget();
    if (!content)
        return QScrollArea::minimumSizeHint();
    // For example, content 300 tall gives a minimum of 120, and content 80 tall gives 80.
    return {content->minimumSizeHint().width(), std::min(BodyMinimumHeight, sizeHint().height())};
}

} // namespace SheetFit
