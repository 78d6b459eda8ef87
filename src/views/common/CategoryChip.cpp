/*
 * Draws and drives a category button: the emoji over the name, sized from the fonts the Look picks
 * and filled by whether it is chosen. It also handles the keyboard so that the chips of one grid
 * layout form a single Tab stop. When focus enters a chip, takeTabStop first moves the grid's stop
 * onto it, then the focus ring records how the focus came, and a keyboard arrival is scrolled into
 * view. The arrow keys, Home and End ask KeyboardNavigation for the neighbour in the grid. Height
 * follows width only when the label wraps, and painting centres the icon and label by the same
 * labelHeight that sizing uses.
 */
#include "views/common/CategoryChip.h"

#include <algorithm>

#include <QFocusEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include "views/common/Colors.h"
#include "views/common/KeyboardNavigation.h"
#include "views/common/TextStyles.h"

namespace {
// The label measurement and the painting both keep this much clear of each side, so wrapped line
// breaks match what is drawn.
constexpr int kSidePadding = 2;
} // namespace

CategoryChip::CategoryChip(
    const QString &icon, const QString &label, const QColor &colour, const Look &look, QWidget *parent)
    : QAbstractButton(parent), m_icon(icon), m_label(TextStyles::bounded(label)), m_colour(colour), m_look(look)
{
    // The bounded label is what is painted, measured and named alike, so the three never disagree.
    setText(m_label);
    setAccessibleName(m_label);
    setCursor(Qt::PointingHandCursor);
    // Every chip is a stop until one of its grid takes the focus; from then
    // on only that one is (takeTabStop).
    setFocusPolicy(Qt::StrongFocus);
    // Height depends on width only for a wrapping label; a one-line chip has a fixed height taken
    // from its fonts.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHeightForWidth(look.wrapLabel);
    setSizePolicy(policy);
}

QFont CategoryChip::iconFont() const
{
    if (m_look.iconPointSize > 0)
        return TextStyles::emoji(m_look.iconPointSize);
    return TextStyles::emoji(TextStyles::Style::title3);
}

QFont CategoryChip::labelFont() const
{
    if (m_look.labelPointSize > 0)
        return TextStyles::system(m_look.labelPointSize);
    return TextStyles::font(TextStyles::Style::caption2);
}

QColor CategoryChip::fillColour() const
{
    if (m_chosen)
        return Colors::withOpacity(m_colour, m_look.fillOpacity);
    // A negative unchosenFillOpacity means none was set: fillOpacity 0.15 with the default -1
    // gives an unchosen fill of the secondary colour at 0.15.
    const qreal opacity = m_look.unchosenFillOpacity >= 0 ? m_look.unchosenFillOpacity : m_look.fillOpacity;
    return Colors::withOpacity(Colors::secondaryLabel(), opacity);
}

void CategoryChip::setChosen(bool chosen)
{
    // An unchanged state returns before repainting.
    if (chosen == m_chosen)
        return;
    m_chosen = chosen;
    update();
}

int CategoryChip::labelHeight(int width) const
{
    const QFontMetrics fm(labelFont());
    if (!m_look.wrapLabel)
        return fm.height();
    // At least 1, so a chip squeezed below its padding (width 3 leaves -1) still measures; the
    // 10000-high box lets word wrap take as many lines as it needs.
    const int textWidth = qMax(1, width - 2 * kSidePadding);
    return fm.boundingRect(QRect(0, 0, textWidth, 10000), Qt::AlignHCenter | Qt::TextWordWrap, m_label).height();
}

int CategoryChip::heightForWidth(int width) const
{
    // If the icon line is 20 high and a one-line label 13, the defaults give 7 + 20 + 3 + 13 + 7 =
    // 50.
    return m_look.verticalPadding + QFontMetrics(iconFont()).height() + m_look.iconLabelGap + labelHeight(width)
        + m_look.verticalPadding;
}

QSize CategoryChip::sizeHint() const
{
    // Columns share the width evenly; the hint only has to be small enough.
    return {60, heightForWidth(60)};
}

QSize CategoryChip::minimumSizeHint() const
{
    // The minimum width is small so a narrow column can shrink the chip, while the height is still
    // measured at 60 so a wrapped label keeps room.
    return {10, heightForWidth(60)};
}

void CategoryChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by half a pixel so the 1-wide antialiased outline falls on pixel centres inside the
    // widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, m_look.radius, m_look.radius);
    const QColor tint = m_chosen ? m_colour : Colors::secondaryLabel();
    const QColor fill = fillColour();
    // Pressed, the fill's alpha grows 1.6 times, capped at 1: 0.15 becomes 0.24.
    p.fillPath(shape, isDown() ? Colors::withOpacity(fill, std::min(1.0, double(fill.alphaF()) * 1.6)) : fill);
    // A chosen-border width above 0 replaces the faint outline altogether: unchosen chips then get
    // no outline at all.
    if (m_look.chosenBorderWidth > 0) {
        if (m_chosen) {
            p.setPen(QPen(m_colour, m_look.chosenBorderWidth));
            // Insetting by half the pen keeps the whole stroke inside the widget: a 2-wide pen
            // runs on a rectangle 1 in from each edge.
            const qreal inset = m_look.chosenBorderWidth / 2;
            p.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), m_look.radius, m_look.radius);
        }
    } else if (m_look.borderOpacity > 0) {
        p.setPen(QPen(Colors::withOpacity(tint, m_look.borderOpacity), 1.0));
        p.drawPath(shape);
    }

    const int iconHeight = QFontMetrics(iconFont()).height();
    const int textWidth = width() - 2 * kSidePadding;
    const int contentHeight = iconHeight + m_look.iconLabelGap + labelHeight(width());
    // The icon and label are centred as one block; when the height is the one heightForWidth
    // gives, y comes out at verticalPadding.
    int y = (height() - contentHeight) / 2;

    p.setPen(Colors::label());
    p.setFont(iconFont());
    p.drawText(QRect(kSidePadding, y, textWidth, iconHeight), Qt::AlignCenter, m_icon);
    y += iconHeight + m_look.iconLabelGap;

    p.setFont(labelFont());
    const QRect labelBox(kSidePadding, y, textWidth, height() - y);
    // A wrapping label breaks over lines; otherwise it is cut to the width with an ellipsis.
    if (m_look.wrapLabel)
        p.drawText(labelBox, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_label);
    else
        p.drawText(labelBox, Qt::AlignHCenter | Qt::AlignTop,
            QFontMetrics(labelFont()).elidedText(m_label, Qt::ElideRight, textWidth));

    if (m_ring.isShown() && hasFocus())
        FocusRing::paint(p, rect(), m_look.radius);
}

QList<CategoryChip *> CategoryChip::gridChips() const
{
    QList<CategoryChip *> chips;
    const QGridLayout *grid = KeyboardNavigation::gridHolding(this);
    // Outside a grid the list is empty, so takeTabStop then changes no focus policy.
    if (!grid)
        return chips;
    // Layout order, not Tab order; items that hold no CategoryChip (spacers, other widgets) are
    // skipped.
    for (int i = 0; i < grid->count(); ++i)
        if (auto *chip = qobject_cast<CategoryChip *>(grid->itemAt(i)->widget()))
            chips.append(chip);
    return chips;
}

void CategoryChip::takeTabStop()
{
    const QList<CategoryChip *> chips = gridChips();
    // The chips that are not the stop may lie anywhere in the chain (a layout
    // ordering passes them over): this one moves to where the stop was.
    if (!(focusPolicy() & Qt::TabFocus)) {
        // The chip is placed in the chain just after the current stop, which loses TabFocus below,
        // so the chip inherits that place; a chip already a stop keeps its own.
        const auto stop = std::find_if(chips.begin(), chips.end(),
            [this](const CategoryChip *c) { return c != this && (c->focusPolicy() & Qt::TabFocus); });
        if (stop != chips.end())
            QWidget::setTabOrder(*stop, this);
    }
    // The others keep ClickFocus: the mouse and the arrow keys still reach them, but Tab passes
    // over.
    for (CategoryChip *chip : chips)
        chip->setFocusPolicy(chip == this ? Qt::StrongFocus : Qt::ClickFocus);
}

void CategoryChip::focusInEvent(QFocusEvent *event)
{
    // Handing the focus on from here would tell a screen reader of this chip
    // after the one that took it: the grid's stop is settled before Tab comes.
    takeTabStop();
    m_ring.focusIn(event->reason());
    // A click leaves the scroll position alone; a keyboard arrival is scrolled into view.
    if (event->reason() != Qt::MouseFocusReason)
        KeyboardNavigation::reveal(this);
    QAbstractButton::focusInEvent(event);
    update();
}

void CategoryChip::focusOutEvent(QFocusEvent *event)
{
    m_ring.focusOut();
    QAbstractButton::focusOutEvent(event);
    update();
}

void CategoryChip::mousePressEvent(QMouseEvent *event)
{
    // The press tells the ring this interaction came from the mouse, before the base class handles
    // the click.
    m_ring.setFromKeyboard(false);
    QAbstractButton::mousePressEvent(event);
}

void CategoryChip::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
        m_ring.setFromKeyboard(true);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Space presses and releases like a click (the base class); Enter answers at once.
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            m_ring.setFromKeyboard(true);
            click();
            return;
        }
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
        if (const QGridLayout *grid = KeyboardNavigation::gridHolding(this)) {
            // The neighbour gets TabFocusReason, so its focusInEvent treats it as a keyboard
            // arrival: it becomes the grid's stop and is revealed.
            if (QWidget *next = KeyboardNavigation::gridNeighbour(*grid, this, event->key()))
                next->setFocus(Qt::TabFocusReason);
            // At an edge the focus stays: the key must not scroll what holds the grid.
            event->accept();
            return;
        }
        // Outside a grid the arrows and Home and End fall through to QAbstractButton.
        break;
    default:
        break;
    }
    QAbstractButton::keyPressEvent(event);
}
