/*
 * Paints one day as an hour grid with a card per chapter, and handles mouse, keyboard and focus on
 * those cards. setData replaces the positioned chapters, categories, selected id and now line,
 * then resizes the widget, repaints it and tells assistive tools that the children changed. Cards
 * are found by chapter id through indexOf, so m_currentID, the card the keyboard stands on,
 * survives reloads. The arrows, setCurrent and tap only act on non-idle cards. A click or Enter
 * goes through tap to the onTap callback with a copy of the chapter, and the focus ring is painted
 * around the current card, or around the part in view when there is none.
 */
#include "views/timeline/HourGridCanvas.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "views/common/Announcement.h"
#include "views/common/Colors.h"
#include "views/common/KeyboardNavigation.h"
#include "views/common/TextStyles.h"
#include "views/timeline/HourGridCanvasAccessible.h"
#include "views/timeline/TimelineCanvasGeometry.h"
#include "views/timeline/TimelineChapters.h"
#include "views/timeline/TimelineLayout.h"
#include "views/timeline/TimelinePanels.h"
#include "views/timeline/TimelineTexts.h"

using namespace TimelineCanvas;

namespace {
// Corner radius of the chapter cards; the focus ring adds 3 to it to match the 3-pixel outset of
// ringRect.
constexpr double kCardRadius = 4.0;
// Corner radius of the idle bars, which are drawn without the card's content.
constexpr double kIdleRadius = 3.0;
constexpr double kLabelPointSize = 9.0;
constexpr double kTitlePointSize = 10.0;
constexpr double kSecondLinePointSize = 8.0;
constexpr double kIdleIconPointSize = 10.0;
// Vertical gap between a card's title line and its second line.
constexpr double kTitleLineSpacing = 1.0;

QFont hourLabelFont()
{
    return TextStyles::system(kLabelPointSize, QFont::Medium);
}

// Text cut to the room it has, drawn centred on a line.
void drawLine(QPainter &p, const QFont &font, const QColor &colour, const QString &text, double x, double centreY,
    double room, Qt::Alignment align = Qt::AlignLeft)
{
    // With no room left, nothing is drawn, so elidedText is never asked for a zero or negative
    // width.
    if (room <= 0)
        return;
    const QFontMetricsF fm(font);
    p.setFont(font);
    p.setPen(colour);
    const QRectF box(x, centreY - fm.height() / 2, room, fm.height());
    // The text is elided to the room first and then aligned inside a box exactly that wide and one
    // line high.
    p.drawText(box, align | Qt::AlignVCenter, fm.elidedText(text, Qt::ElideRight, room));
}
} // namespace

HourGridCanvas::HourGridCanvas(std::function<void(const TimelineChapter &chapter)> onTap, QWidget *parent)
    : QWidget(parent), m_onTap(std::move(onTap))
{
    // The painted cards are the canvas's children on the accessibility bus.
    // Qt keeps the first interface made for a widget: the factory must be in
    // place before anything here (the name) makes one, and one made while the
    // widget was still being built as a plain QWidget is replaced.
    QAccessible::installFactory(&HourGridCanvasAccessible::create);
    if (QAccessible::isActive()) {
        QAccessibleInterface *made = QAccessible::queryAccessibleInterface(this);
        if (made && !dynamic_cast<HourGridCanvasAccessible *>(made))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
    setObjectName(QStringLiteral("hourGridCanvas"));
    setAccessibleName(QStringLiteral("Day timeline"));
    setFocusPolicy(Qt::StrongFocus);
    // An empty list gives the bare grid's height, and the minimum height adds the space kept below
    // the grid.
    m_height = canvasHeight({});
    setMinimumHeight(int(std::ceil(m_height + spaceBelowCanvas)));
}

void HourGridCanvas::setData(const QList<PositionedChapter> &positioned, const QList<Category> &categories,
    qint64 selectedID, std::optional<double> nowY)
{
    // The current card stays with its chapter through a reload, else with its place.
    const qsizetype was = tappable().indexOf(indexOf(m_currentID));
    m_positioned = positioned;
    m_categories = categories;
    m_selectedID = selectedID;
    m_nowY = nowY;
    m_height = canvasHeight(m_positioned);
    // Only a current chapter that vanished is replaced, by the tappable card at its old position
    // clamped to the new list. For example, with the fourth card current (3) and three cards left,
    // the third (index 2) becomes current; a -1 position gives the first card, and with no cards
    // left the current id becomes -1.
    if (m_currentID >= 0 && indexOf(m_currentID) < 0) {
        const QList<qsizetype> cards = tappable();
        m_currentID = cards.isEmpty() ? -1 : m_positioned[cards[std::clamp<qsizetype>(was, 0, cards.size() - 1)]].id();
    }
    setMinimumHeight(int(std::ceil(m_height + spaceBelowCanvas)));
    update();
    // ObjectReorder makes assistive tools query the canvas's children again after the list has
    // changed.
    if (QAccessible::isActive()) {
        QAccessibleEvent reorder(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&reorder);
    }
}

qsizetype HourGridCanvas::indexOf(qint64 chapterID) const
{
    // A linear scan that returns the first match; -1, the id used for "none", never matches a real
    // chapter.
    for (qsizetype i = 0; i < m_positioned.size(); ++i)
        if (m_positioned[i].id() == chapterID)
            return i;
    return -1;
}

QRectF HourGridCanvas::cardRect(qsizetype index) const
{
    // at() must be given a valid index, so every caller checks indexOf first.
    return chapterRect(m_positioned.at(index).frame);
}

QList<qsizetype> HourGridCanvas::tappable() const
{
    // Indices into m_positioned of the non-idle chapters, in list order; keyboard moves and the
    // reload fallback count positions in this list.
    QList<qsizetype> cards;
    for (qsizetype i = 0; i < m_positioned.size(); ++i)
        if (!isIdleChapter(m_positioned[i].chapter))
            cards.append(i);
    return cards;
}

// Picks where keyboard focus lands: the selected chapter if it is tappable, otherwise the first
// tappable card touching the part in view, otherwise the first tappable card, and -1 when there is
// none.
qint64 HourGridCanvas::startingCard() const
{
    const QList<qsizetype> cards = tappable();
    if (cards.isEmpty())
        return -1;
    if (indexOf(m_selectedID) >= 0 && cards.contains(indexOf(m_selectedID)))
        return m_selectedID;
    // This is the part of the canvas in view in canvas coordinates, so a scrolled-away card does
    // not count.
    const QRect shown = visibleRegion().boundingRect();
    for (qsizetype i : cards)
        if (cardRect(i).intersects(shown))
            return m_positioned[i].id();
    return m_positioned[cards.first()].id();
}

QRect HourGridCanvas::ringRect(qint64 chapterID) const
{
    const qsizetype i = indexOf(chapterID);
    if (i < 0)
        return {};
    // The ring stands 3 pixels outside the card on every side.
    return cardRect(i).adjusted(-3, -3, 3, 3).toAlignedRect();
}

void HourGridCanvas::setCurrent(qint64 chapterID)
{
    // Unknown and idle ids are refused here; moveCurrent itself accepts any id.
    if (indexOf(chapterID) < 0 || isIdleChapter(m_positioned[indexOf(chapterID)].chapter))
        return;
    moveCurrent(chapterID);
}

void HourGridCanvas::moveCurrent(qint64 chapterID, bool tell)
{
    // Both the old ring and the new ring are repainted; an unknown id gives an empty rect, which
    // repaints nothing.
    update(ringRect(m_currentID));
    m_currentID = chapterID;
    update(ringRect(m_currentID));
    const qsizetype index = indexOf(chapterID);
    // The id is stored even when it is not positioned, such as the -1 startingCard returns when
    // there are no cards; it then neither scrolls nor tells tools anything.
    if (index < 0)
        return;
    // The ring's area, not just the card, is handed to KeyboardNavigation::reveal.
    KeyboardNavigation::reveal(this, ringRect(chapterID));
    // Tools are told of the card by its index as the canvas's child; focusInEvent passes tell as
    // false because it makes its own announcement afterwards.
    if (tell && hasFocus() && QAccessible::isActive()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(int(index));
        QAccessible::updateAccessibility(&focus);
    }
}

void HourGridCanvas::tap(qint64 chapterID)
{
    const qsizetype index = indexOf(chapterID);
    if (index < 0 || isIdleChapter(m_positioned[index].chapter))
        return;
    // A copy: the screen may replace the list while handling the tap.
    const TimelineChapter chapter = m_positioned[index].chapter;
    // m_onTap is called unchecked, so the canvas must be constructed with a callable.
    m_onTap(chapter);
}

QSize HourGridCanvas::sizeHint() const
{
    // The width sums the insets, the lane offset and the full lane width, plus 16 pixels after the
    // lane.
    return {int(leftInset + chapterShift + TimelineGeometry::laneLeft + TimelineGeometry::fullWidth + 16),
        int(std::ceil(m_height + spaceBelowCanvas))};
}

QSize HourGridCanvas::minimumSizeHint() const
{
    // The minimum size hint has a height of 0; the height floor comes from the minimum height that
    // the constructor and setData set.
    return {sizeHint().width(), 0};
}

QColor HourGridCanvas::categoryColour(std::optional<qint64> id) const
{
    // A category that is not found is drawn in the secondary label colour.
    const Category *category = findCategory(m_categories, id);
    return category ? category->color() : Colors::secondaryLabel();
}

double HourGridCanvas::drawIcon(QPainter &p, const QString &icon, double pointSize, double x, double centreY) const
{
    // Colour emoji are bitmaps the font stores compressed: each is drawn once
    // a size into a pixmap, which every later card copies.
    const double dpr = p.device()->devicePixelRatioF();
    // The key combines the icon, the point size rounded to a quarter point and the pixel ratio;
    // for example, 10.13 points rounds to round(40.52) / 4 = 10.25, so sizes that close share one
    // pixmap.
    const QString key = icon + u'@' + QString::number(std::round(pointSize * 4) / 4) + u'x' + QString::number(dpr);
    auto found = m_iconCache.constFind(key);
    if (found == m_iconCache.constEnd()) {
        const QFont font = TextStyles::emoji(std::round(pointSize * 4) / 4);
        const QFontMetricsF fm(font);
        // The box is at least 0.8 of the line height wide, so a glyph with a tiny advance still
        // gets room.
        const QSizeF size(std::max(fm.horizontalAdvance(icon), fm.height() * 0.8), fm.height());
        // The pixmap is sized in device pixels and tagged with the ratio, so it draws at its
        // logical size but sharp on high-density screens.
        QPixmap pixmap((size * dpr).toSize());
        pixmap.setDevicePixelRatio(dpr);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setFont(font);
        painter.setPen(Colors::label());
        painter.drawText(QRectF(QPointF(0, 0), size), Qt::AlignCenter, icon);
        painter.end();
        found = m_iconCache.insert(key, pixmap);
    }
    // The logical size both centres the icon on the line and gives the width the caller uses to
    // advance x.
    const QSizeF size = found->deviceIndependentSize();
    p.drawPixmap(QPointF(x, centreY - size.height() / 2), *found);
    return size.width();
}

void HourGridCanvas::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    paintCanvas(p, event->rect());
}

void HourGridCanvas::paintCanvas(QPainter &p, const QRectF &exposed) const
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paintHourGrid(p, exposed);
    // Each card's test rect is grown by 2 pixels, so its outline, up to 1.5 wide and centred on
    // the edge, is repainted along with it.
    for (const PositionedChapter &positioned : m_positioned) {
        // Scrolling repaints a strip: the cards outside it are skipped.
        if (!chapterRect(positioned.frame).adjusted(-2, -2, 2, 2).intersects(exposed))
            continue;
        if (isIdleChapter(positioned.chapter))
            paintIdleBar(p, positioned);
        else
            paintCard(p, positioned);
    }
    if (m_nowY)
        paintNowLine(p);
    if (m_ring.isShown() && hasFocus() && indexOf(m_currentID) >= 0)
        FocusRing::paint(p, ringRect(m_currentID), kCardRadius + 3);
    // With no card to stand on (a day just opened, or nothing tracked yet)
    // the part of the grid in view wears the ring.
    else if (m_ring.isShown() && hasFocus())
        FocusRing::paint(p, visibleRegion().boundingRect(), kCardRadius);
}

void HourGridCanvas::updateRing()
{
    // With a current card, only its ring is repainted; otherwise the ring sits around the part in
    // view, so the whole widget is repainted.
    if (indexOf(m_currentID) >= 0)
        update(ringRect(m_currentID));
    else
        update();
}

void HourGridCanvas::moveEvent(QMoveEvent *event)
{
    // The base handler runs first, and then a ring that sits around the view is repainted.
    QWidget::moveEvent(event);
    // Scrolled: the ring around the part in view moves with the view, not with the grid.
    if (m_ring.isShown() && hasFocus() && indexOf(m_currentID) < 0)
        update();
}

void HourGridCanvas::paintHourGrid(QPainter &p, const QRectF &exposed) const
{
    const QFont font = hourLabelFont();
    const double lineHeight = QFontMetricsF(font).height();
    const double ruleLeft = leftInset + timeColumnWidth + hourLabelGap;
    p.setFont(font);
    const QColor ruleColour = Colors::withOpacity(Colors::secondaryLabel(), 0.10);
    for (int hour = 0; hour < hourRows; ++hour) {
        const double top = hourRowTop(hour);
        // Rows wholly outside the exposed strip are skipped.
        if (top > exposed.bottom() || top + TimelineGeometry::hourHeight < exposed.top())
            continue;
        const double ruleY = hourRuleY(hour, lineHeight);
        // The rule runs from past the time column to the right edge of the widget.
        p.fillRect(QRectF(ruleLeft, ruleY, width() - ruleLeft, hourRuleHeight), ruleColour);
        p.setPen(Colors::secondaryLabel());
        // The label's box is raised by hourLabelRaise from the rule and right-aligned in the time
        // column.
        p.drawText(QRectF(leftInset, ruleY - hourLabelRaise, timeColumnWidth, lineHeight),
            Qt::AlignRight | Qt::AlignVCenter, hourLabel(hour));
    }
}

void HourGridCanvas::paintStrip(QPainter &p, const TimelineChapter &chapter, const QRectF &card) const
{
    p.save();
    // The 2-point minimum can make the stack taller than the card: cut it at the box.
    const QRectF box(card.left(), card.top(), stripWidth, card.height());
    // IntersectClip keeps the rounded clip that paintCard set, so the strip is cut both at its box
    // and at the card's corners.
    p.setClipRect(box, Qt::IntersectClip);
    for (const StripSegment &segment : breakdownStrip(chapter, card.height()))
        p.fillRect(QRectF(box.left(), box.top() + segment.top, stripWidth, segment.height),
            categoryColour(segment.categoryID));
    p.restore();
}

void HourGridCanvas::paintCard(QPainter &p, const PositionedChapter &positioned) const
{
    const TimelineChapter &chapter = positioned.chapter;
    const QRectF card = chapterRect(positioned.frame);
    const double h = card.height();
    const Category *category = findCategory(m_categories, chapter.dominantCategoryID());
    const QColor c = category ? category->color() : Colors::secondaryLabel();
    const bool selected = chapter.id() == m_selectedID;

    p.save();
    QPainterPath shape;
    shape.addRoundedRect(card, kCardRadius, kCardRadius);
    // Selected cards are filled at 0.25 opacity of their colour and the others at 0.13.
    p.fillPath(shape, Colors::withOpacity(c, selected ? 0.25 : 0.13));
    // The clip to the rounded shape keeps the strip and the text inside the card's corners.
    p.setClipPath(shape);
    paintStrip(p, chapter, card);

    // cardContent decides from the card's height which of the duration, icon, title and second
    // line fit.
    const CardContent shown = cardContent(h);
    if (shown.content) {
        const double middle = card.center().y();
        double x = card.left() + stripWidth + cardContentGap;
        double right = card.right() - cardTrailingPadding;
        // The duration is placed first from the right edge, and the room left for the title
        // shrinks by its width plus the spacing.
        if (shown.duration) {
            const QFont font = TextStyles::monospacedDigits(kLabelPointSize);
            const QString text = formatDuration(chapter.engagedSeconds());
            const double w = QFontMetricsF(font).horizontalAdvance(text);
            drawLine(p, font, Colors::secondaryLabel(), text, right - w, middle, w, Qt::AlignRight);
            right -= w + cardItemSpacing;
        }
        if (shown.icon) {
            const double size = drawIcon(p, categoryIcon(category), shown.iconSize, x, middle);
            x += size + cardItemSpacing;
        }
        if (shown.title) {
            const QFont titleFont = TextStyles::system(kTitlePointSize, QFont::Medium);
            const QFont secondFont = TextStyles::system(kSecondLinePointSize);
            const double titleHeight = QFontMetricsF(titleFont).height();
            const double secondHeight = shown.secondLine ? QFontMetricsF(secondFont).height() + kTitleLineSpacing : 0;
            const double top = middle - (titleHeight + secondHeight) / 2;
            drawLine(p, titleFont, Colors::label(), TextStyles::bounded(chapter.primaryActivity().displayTitle()), x,
                top + titleHeight / 2, right - x);
            // The second line's centre sits half of its own height below the title and the
            // spacing.
            if (shown.secondLine)
                drawLine(p, secondFont, Colors::secondaryLabel(), chapterCardSecondLine(chapter), x,
                    top + titleHeight + kTitleLineSpacing + (secondHeight - kTitleLineSpacing) / 2, right - x);
        }
    }
    // The clip is removed before the outline is stroked, so the outline is not cut in half at the
    // card's edge.
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(selected ? QPen(c, 1.5) : QPen(Colors::withOpacity(c, 0.30), 1.0));
    p.drawRoundedRect(card, kCardRadius, kCardRadius);
}

void HourGridCanvas::paintIdleBar(QPainter &p, const PositionedChapter &positioned) const
{
    const QRectF bar = chapterRect(positioned.frame);
    const QColor secondary = Colors::secondaryLabel();
    p.save();
    QPainterPath shape;
    shape.addRoundedRect(bar, kIdleRadius, kIdleRadius);
    p.fillPath(shape, Colors::withOpacity(secondary, 0.05));
    p.setClipPath(shape);
    // A solid mark runs down the bar's left edge, in place of the card's category strip.
    p.fillRect(QRectF(bar.left(), bar.top(), idleBarMarkWidth, bar.height()), Colors::withOpacity(secondary, 0.30));
    const double middle = bar.center().y();
    double x = bar.left() + idleBarMarkWidth + idleItemSpacing;
    double right = bar.right() - cardTrailingPadding;
    const QFont small = TextStyles::monospacedDigits(kLabelPointSize);
    const QString wall = formatDuration(positioned.chapter.wallSeconds());
    const double wallWidth = QFontMetricsF(small).horizontalAdvance(wall);
    // Idle bars show wall-clock seconds, where cards show engaged seconds.
    drawLine(p, small, secondary, wall, right - wallWidth, middle, wallWidth, Qt::AlignRight);
    right -= wallWidth + idleItemSpacing;
    // The icon is drawn through the same pixmap cache as the category icons.
    x += drawIcon(p, QStringLiteral("\u2615"), kIdleIconPointSize, x, middle) + idleItemSpacing;
    drawLine(p, TextStyles::system(kLabelPointSize, QFont::Medium), secondary, QStringLiteral("Away / Break"), x,
        middle, right - x);
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Colors::withOpacity(secondary, 0.15), 1.0));
    p.drawRoundedRect(bar, kIdleRadius, kIdleRadius);
}

void HourGridCanvas::paintNowLine(QPainter &p) const
{
    const QColor red = Colors::systemRed();
    // m_nowY is the top of the dot's row, so the dot's centre sits half a dot below it.
    const double centreY = *m_nowY + nowDotSize / 2;
    const double x = leftInset + chapterShift;
    p.setPen(Qt::NoPen);
    p.setBrush(red);
    p.drawEllipse(QPointF(x, centreY), nowDotSize / 2, nowDotSize / 2);
    // The rule starts where the dot's room in the row ends, half a dot past the drawn dot.
    const double ruleLeft = x + nowDotSize;
    p.fillRect(QRectF(ruleLeft, centreY - nowRuleHeight / 2, width() - ruleLeft, nowRuleHeight), red);
}

void HourGridCanvas::changeEvent(QEvent *event)
{
    // An icon the emoji font lacks is drawn in the text colour of the style.
    if (event->type() == QEvent::PaletteChange)
        m_iconCache.clear();
    // The base handler still runs for every event, the palette change included.
    QWidget::changeEvent(event);
}

void HourGridCanvas::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // chapterAt gives -1 where no chapter is hit, and such presses go to the base handler.
    const qsizetype hit = chapterAt(m_positioned, event->position());
    if (hit < 0)
        return QWidget::mousePressEvent(event);
    // A click marks the ring as not driven from the keyboard before the current card changes.
    m_ring.setFromKeyboard(false);
    // The current id is set directly, with no reveal, no accessibility event and no ring repaint,
    // and it may be an idle chapter, which tap then ignores.
    m_currentID = m_positioned[hit].id();
    tap(m_currentID);
}

void HourGridCanvas::keyPressEvent(QKeyEvent *event)
{
    const QList<qsizetype> cards = tappable();
    // -1 when there is no current card or it is not tappable.
    const qsizetype at = cards.indexOf(indexOf(m_currentID));
    const bool plain = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    qsizetype next = -1;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        // From no card, or from the first card, Up and Left go to the first card.
        next = at > 0 ? at - 1 : 0;
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        // Down and Right stop at the last card; from no card they go to the first.
        next = at < 0 ? 0 : std::min(at + 1, cards.size() - 1);
        break;
    case Qt::Key_Home:
        next = 0;
        break;
    case Qt::Key_End:
        // An empty list gives -1 here, but that case returns at the check below before next is
        // used.
        next = cards.size() - 1;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Enter and Space with modifiers other than the keypad's are left to the base handler.
        if (!plain)
            return QWidget::keyPressEvent(event);
        m_ring.setFromKeyboard(true);
        // Only a current tappable card is tapped; otherwise the key is still accepted and only the
        // ring mode changes.
        if (at >= 0)
            tap(m_currentID);
        event->accept();
        return;
    default:
        return QWidget::keyPressEvent(event);
    }
    // The arrows never scroll the area around the canvas: they move between cards.
    event->accept();
    m_ring.setFromKeyboard(true);
    // With no cards, only the ring around the view is repainted.
    if (cards.isEmpty()) {
        updateRing();
        return;
    }
    moveCurrent(m_positioned[cards[next]].id());
}

void HourGridCanvas::focusInEvent(QFocusEvent *event)
{
    // m_ring is told the reason first, so the repaints that follow see its new state.
    m_ring.focusIn(event->reason());
    QWidget::focusInEvent(event);
    const qsizetype index = indexOf(m_currentID);
    // The window or a sheet handing the focus back finds the card as it left
    // it: no move, and no scroll to bring another card into view.
    const bool returning = event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
    // Focus returning from the window or a popup only repaints the ring; focus from a mouse press
    // moves nothing here, because the press handler sets the current card itself.
    if (returning && index >= 0)
        update(ringRect(m_currentID));
    else if (event->reason() != Qt::MouseFocusReason)
        moveCurrent(index >= 0 ? m_currentID : startingCard(), false);
    // Repaints the ring again after any move, around the card or around the whole view.
    updateRing();
    // The card is told after the canvas: the last focus told is what is heard.
    Announcement::focusItemAfterList(this, [this] { return int(indexOf(m_currentID)); });
}

void HourGridCanvas::focusOutEvent(QFocusEvent *event)
{
    m_ring.focusOut();
    QWidget::focusOutEvent(event);
    // Repaints the area where the ring was drawn now that focus has gone.
    updateRing();
}
