/*
 * Draws each list row by hand from the block's ListRowContent, and hit-tests clicks and tooltips
 * against the same layout. rowGeometry is where a row is laid out, and paint, editorEvent and
 * helpEvent all call it with the same duration width, so the buttons drawn are the buttons
 * clicked. The model must be an ActivityListModel, as paint and geometry cast to it. Clicks only
 * report a row number to the Actions callbacks; the focus ring shows only while setFocusRingShown
 * was last given true and the row holds the focus.
 */
#include "views/timeline/ActivityRowDelegate.h"

#include <QAbstractItemView>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include "views/common/Colors.h"
#include "views/common/FocusRing.h"
#include "views/common/SymbolIcons.h"
#include "views/common/TextStyles.h"
#include "views/timeline/ActivityListModel.h"
#include "views/timeline/TimelinePanels.h"

using TextStyles::Style;

namespace {
// Pixel measures of the row, shared by painting and hit-testing through rowGeometry.
constexpr qreal kSidePadding = 14;
constexpr qreal kSpacing = 10;
constexpr qreal kBadge = 34;
constexpr qreal kButton = 26;
constexpr qreal kMinDurationWidth = 36;
constexpr qreal kDividerIndent = 52;
constexpr qreal kTitleGap = 5;
constexpr qreal kLineGap = 2;
constexpr qreal kMarkIcon = 12;
constexpr qreal kDot = 6;

QFont titleFont()
{
    return TextStyles::font(Style::subheadline, QFont::Medium);
}
QFont smallFont()
{
    return TextStyles::font(Style::caption2);
}
QFont durationFont()
{
    return TextStyles::digits(Style::caption, QFont::Medium);
}

// The glyph is a 14×14 square centred in the circle, whatever the circle's size.
void drawCircleButton(QPainter *p, const QRectF &box, const QColor &fill, const QIcon &symbol)
{
    p->setPen(Qt::NoPen);
    p->setBrush(fill);
    p->drawEllipse(box);
    const QRectF glyph(box.center() - QPointF(7, 7), QSizeF(14, 14));
    symbol.paint(p, glyph.toAlignedRect());
}
} // namespace

ActivityRowDelegate::ActivityRowDelegate(Actions actions, QObject *parent)
    : QStyledItemDelegate(parent),
      m_actions(std::move(actions)),
      // Looked up once: drawing a symbol that the theme lacks costs more than the rest of a row.
      m_edit(symbolIcon(QStringLiteral("pencil"))),
      m_delete(symbolIcon(QStringLiteral("trash"))),
      m_manual(symbolIcon(QStringLiteral("pencil.circle.fill")))
{
}

// Lays the row out from the right: delete inside the right padding, edit one button and gap left
// of it, the duration before that, and the text column takes what is left after the badge. On a
// 400-wide row at x 0 with a 30-wide duration: delete 360–386, edit 324–350, duration 36 wide at
// 278–314, text 58–268, 210 wide.
ActivityRowDelegate::RowGeometry ActivityRowDelegate::rowGeometry(const QRectF &row, qreal durationWidth)
{
    RowGeometry g;
    const qreal body = row.height() - 1; // the divider takes the last line
    const qreal middle = row.top() + body / 2;
    g.badge = QRectF(row.left() + kSidePadding, middle - kBadge / 2, kBadge, kBadge);
    g.remove = QRectF(row.right() - kSidePadding - kButton, middle - kButton / 2, kButton, kButton);
    g.edit = g.remove.translated(-(kButton + kSpacing), 0);
    const qreal width = std::max(kMinDurationWidth, durationWidth);
    g.duration = QRectF(g.edit.left() - kSpacing - width, row.top(), width, body);
    const qreal textLeft = g.badge.right() + kSpacing;
    // Clamped at 0, so a very narrow row gives an empty text column rather than a negative width.
    g.text = QRectF(textLeft, row.top(), std::max<qreal>(0, g.duration.left() - kSpacing - textLeft), body);
    return g;
}

QSize ActivityRowDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    // As narrow as can be: the list stretches its rows to its width, and the
    // title elides rather than widening the list.
    return {1, rowHeight};
}

void ActivityRowDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Relies on the view's model being an ActivityListModel.
    const auto *model = static_cast<const ActivityListModel *>(index.model());
    const TimelineBlock &block = model->block(index.row());
    const ListRowContent row = listRowContent(block, model->categories(), model->zone());
    const Category *category = findCategory(model->categories(), block.categoryID);
    const QColor tint = category ? category->color() : Colors::systemGray();

    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRectF box = option.rect;
    // The selected tint leaves out the last line, where the divider is drawn.
    if (model->isSelected(index.row()))
        p->fillRect(box.adjusted(0, 0, 0, -1), Colors::withOpacity(Colors::accent(), 0.08));

    const QFontMetricsF durationMetrics(durationFont());
    // The duration is measured first, so a longer string widens its column and narrows the text
    // column.
    const RowGeometry g = rowGeometry(box, durationMetrics.horizontalAdvance(row.duration));

    p->setPen(Qt::NoPen);
    p->setBrush(Colors::withOpacity(tint, 0.15));
    p->drawEllipse(g.badge);
    p->setPen(Colors::label());
    p->setFont(TextStyles::emoji(Style::subheadline));
    p->drawText(g.badge, Qt::AlignCenter, row.icon);

    // The two lines of the text column, centred together.
    const QFontMetricsF titleMetrics(titleFont());
    const QFontMetricsF smallMetrics(smallFont());
    // The title and the time line are centred as a pair, their heights plus kLineGap, about the
    // text column's middle.
    const qreal top = g.text.center().y() - (titleMetrics.height() + kLineGap + smallMetrics.height()) / 2;
    const QRectF titleLine(g.text.left(), top, g.text.width(), titleMetrics.height());
    const QRectF timeLine(g.text.left(), titleLine.bottom() + kLineGap, g.text.width(), smallMetrics.height());

    // Marks first, from the right of the column's room, so the title elides before them.
    qreal marks = 0;
    QString badgeText;
    if (row.visitsBadge) {
        badgeText = *row.visitsBadge;
        // The extra 10 is the capsule's padding, the same width it is drawn with below.
        marks += kTitleGap + smallMetrics.horizontalAdvance(badgeText) + 10;
    }
    if (row.approvalDot)
        marks += kTitleGap + kDot;
    if (row.manualMark)
        marks += kTitleGap + kMarkIcon;
    // With a 210-wide column, a manual mark and an approval dot: marks = 5 + 12 + 5 + 6 = 28, so
    // the title gets 182 and the marks always fit after it.
    const qreal titleRoom = std::max<qreal>(0, titleLine.width() - marks);
    const QString title = titleMetrics.elidedText(TextStyles::bounded(row.title), Qt::ElideRight, titleRoom);
    p->setFont(titleFont());
    p->setPen(Colors::label());
    p->drawText(titleLine, Qt::AlignLeft | Qt::AlignVCenter, title);
    // Marks start where the elided title actually ends, not at the column's right edge.
    qreal x = titleLine.left() + titleMetrics.horizontalAdvance(title);
    const qreal mid = titleLine.center().y();
    // Each mark adds the same gap and width that was reserved for it above, so the total matches
    // marks.
    if (row.manualMark) {
        x += kTitleGap;
        m_manual.paint(p, QRectF(x, mid - kMarkIcon / 2, kMarkIcon, kMarkIcon).toAlignedRect());
        x += kMarkIcon;
    }
    if (row.approvalDot) {
        x += kTitleGap;
        p->setPen(Qt::NoPen);
        p->setBrush(Colors::systemOrange());
        p->drawEllipse(QRectF(x, mid - kDot / 2, kDot, kDot));
        x += kDot;
    }
    if (row.visitsBadge) {
        x += kTitleGap;
        const QRectF capsule(x, mid - smallMetrics.height() / 2 - 1, smallMetrics.horizontalAdvance(badgeText) + 10,
            smallMetrics.height() + 2);
        p->setPen(Qt::NoPen);
        p->setBrush(Colors::withOpacity(Colors::secondaryLabel(), 0.15));
        p->drawRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
        p->setPen(Colors::secondaryLabel());
        p->setFont(smallFont());
        p->drawText(capsule, Qt::AlignCenter, badgeText);
    }

    QString timeText = row.timeRange;
    if (row.subtitle)
        timeText += QStringLiteral("  \u00B7  ") + TextStyles::bounded(*row.subtitle);
    p->setFont(smallFont());
    p->setPen(Colors::secondaryLabel());
    p->drawText(timeLine, Qt::AlignLeft | Qt::AlignVCenter,
        smallMetrics.elidedText(timeText, Qt::ElideRight, timeLine.width()));

    p->setFont(durationFont());
    // Right-aligned, so durations end at the same place beside the edit button.
    p->drawText(g.duration, Qt::AlignRight | Qt::AlignVCenter, row.duration);

    drawCircleButton(p, g.edit, Colors::withOpacity(Colors::secondaryLabel(), 0.08), m_edit);
    drawCircleButton(p, g.remove, Colors::withOpacity(Colors::systemRed(), 0.08), m_delete);

    // The divider runs along the row's bottom edge, starting past the badge.
    p->fillRect(
        QRectF(box.left() + kDividerIndent, box.bottom(), box.width() - kDividerIndent, 1), Colors::separator());
    // The ring is drawn only when the keyboard is in use and this row holds the focus.
    if (m_focusRingShown && (option.state & QStyle::State_HasFocus))
        FocusRing::paint(*p, box.adjusted(2, 1, -2, -1), 6);
    p->restore();
}

bool ActivityRowDelegate::editorEvent(
    QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // Anything but a release goes to the default handling, so a press alone never runs an action.
    if (event->type() != QEvent::MouseButtonRelease)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    auto *mouse = static_cast<QMouseEvent *>(event);
    // A release with another button, or outside this row, is neither handled nor consumed.
    if (mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->position().toPoint()))
        return false;
    const RowGeometry g = geometry(option, index);
    const QPointF at = mouse->position();
    // The buttons are tested first, so a click on one never also taps the row.
    if (g.edit.contains(at))
        m_actions.edit(index.row());
    else if (g.remove.contains(at))
        m_actions.remove(index.row());
    else
        m_actions.tap(index.row());
    // Consumed, so the view does no default handling of the release.
    return true;
}

// Rebuilds the row's content only to measure its duration the way paint does, so the hit areas
// match the drawn buttons.
ActivityRowDelegate::RowGeometry ActivityRowDelegate::geometry(
    const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *rows = static_cast<const ActivityListModel *>(index.model());
    const QString duration = listRowContent(rows->block(index.row()), rows->categories(), rows->zone()).duration;
    return rowGeometry(option.rect, QFontMetricsF(durationFont()).horizontalAdvance(duration));
}

bool ActivityRowDelegate::helpEvent(
    QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // Other help events, and a tooltip with no row under it, get the default handling.
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const RowGeometry g = geometry(option, index);
    if (g.edit.contains(event->pos()))
        QToolTip::showText(event->globalPos(), QStringLiteral("Edit"), view);
    else if (g.remove.contains(event->pos()))
        QToolTip::showText(event->globalPos(), QStringLiteral("Delete"), view);
    else
        QToolTip::hideText();
    // Always handled, so the view shows no default tooltip for the row.
    return true;
}
