#include "views/dashboard/CategoryRow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

#include "views/common/Colors.h"
#include "views/common/SymbolIcons.h"
#include "views/common/TextStyles.h"
#include "views/common/RingedButton.h"
#include "views/dashboard/SettingsFigures.h"

using TextStyles::Style;

namespace {
// Radius, in pixels, of the group's outer corners.
constexpr qreal GroupRadius = 10.0;

// Auto-raise keeps the button flat until it is hovered. Tab-only focus means a click does not pull
// focus onto it.
QToolButton *makeSymbolButton(const QString &symbol, const QColor &colour, const QString &objectName, QWidget *parent)
{
    auto *button = new RingedToolButton(parent);
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::TabFocus);
    // The caption's height, and never so small that the drawn glyphs blur.
    const int size = std::max(16, QFontMetrics(TextStyles::font(Style::caption)).height());
    button->setIconSize(QSize(size, size));
    button->setIcon(tintedSymbolIcon(symbol, colour));
    // The tooltip keeps the symbol's meaning, but setCategory replaces the accessible name with
    // one that names the category.
    button->setAccessibleName(symbolEntry(symbol).meaning);
    button->setToolTip(symbolEntry(symbol).meaning);
    return button;
}
} // namespace

CategoryRow::CategoryRow(Action onEdit, Action onDelete, QWidget *parent)
    : QWidget(parent),
      m_onEdit(std::move(onEdit)),
      m_onDelete(std::move(onDelete)),
      m_icon(TextStyles::makeLabel({}, TextStyles::emoji(Style::body), Colors::label(), this)),
      m_name(TextStyles::makeLabel({}, TextStyles::font(Style::subheadline), Colors::label(), this)),
      m_badge(TextStyles::makeLabel({}, TextStyles::font(Style::caption2), Colors::label(), this)),
      m_edit(makeSymbolButton(QStringLiteral("pencil"), Colors::accent(), QStringLiteral("editCategoryButton"), this)),
      m_delete(
          makeSymbolButton(QStringLiteral("trash"), Colors::systemRed(), QStringLiteral("deleteCategoryButton"), this))
{
    setObjectName(QStringLiteral("categoryRow"));
    m_icon->setObjectName(QStringLiteral("categoryRowIcon"));
    // A fixed width keeps the names lined up whatever each emoji measures.
    m_icon->setFixedWidth(24);
    m_icon->setAlignment(Qt::AlignCenter);
    m_name->setObjectName(QStringLiteral("categoryRowName"));
    m_badge->setObjectName(QStringLiteral("productivityBadge"));
    // "Other" keeps the delete button's place, so its badge lines up with the rest.
    QSizePolicy keepPlace = m_delete->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    m_delete->setSizePolicy(keepPlace);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(12);
    row->addWidget(m_icon);
    // Stretch 1 gives the name all spare width and pushes the badge and buttons to the right.
    row->addWidget(m_name, 1);
    row->addWidget(m_badge);
    row->addWidget(m_edit);
    row->addWidget(m_delete);
    connect(m_edit, &QToolButton::clicked, this, [this] {
        // The lambda reads m_category when clicked, so it passes the latest category set; an empty
        // callback is skipped.
        if (m_onEdit)
            m_onEdit(m_category);
    });
    connect(m_delete, &QToolButton::clicked, this, [this] {
        if (m_onDelete)
            m_onDelete(m_category);
    });
}

void CategoryRow::setCategory(const Category &category)
{
    m_category = category;
    // The name is cut by bounded(); the icon goes in as given.
    m_icon->setText(category.icon);
    m_name->setText(TextStyles::bounded(category.name));
    const ProductivityBadge badge = productivityBadge(category.productivity);
    m_badge->setText(badge.label);
    // The badge is drawn as a pill: text in the badge colour on the same colour at 15% opacity.
    // The radius is half the font height plus 2, which is half the padded height. A 14-pixel line
    // with 2 pixels of padding above and below is 18 high, so the radius is 9.
    m_badge->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background: %2; border-radius: %3px; padding: 2px 6px; }")
            .arg(badge.colour.name(), Colors::withOpacity(badge.colour, 0.15).name(QColor::HexArgb))
            .arg(QFontMetrics(m_badge->font()).height() / 2 + 2));
    // The accessible names carry the category name, so a screen reader can tell rows' buttons
    // apart.
    m_edit->setAccessibleName(QStringLiteral("Edit ") + category.name);
    m_delete->setAccessibleName(QStringLiteral("Delete ") + category.name);
    // The delete button is hidden only for Other; the retained size policy keeps its space.
    m_delete->setVisible(category.id != Category::otherID);
    setAccessibleName(category.name);
}

void CategoryRow::setEnds(bool first, bool last)
{
    // Unchanged ends schedule no repaint.
    if (first == m_first && last == m_last)
        return;
    m_first = first;
    m_last = last;
    update();
}

void CategoryRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    QPainterPath shape;
    // Every row starts as a rounded rectangle. A row that is not first has its top half squared,
    // and one that is not last its bottom half. A lone row, first and last, keeps all four corners
    // round, and a middle row keeps none.
    shape.addRoundedRect(box, GroupRadius, GroupRadius);
    // Square off the corners that meet the neighbouring rows.
    if (!m_first)
        shape.addRect(box.adjusted(0, 0, 0, -box.height() / 2));
    if (!m_last)
        shape.addRect(box.adjusted(0, box.height() / 2, 0, 0));
    // Winding fill joins the overlapping shapes instead of cutting holes where they overlap, and
    // simplified() merges them into one outline.
    shape.setFillRule(Qt::WindingFill);
    p.fillPath(shape.simplified(), Colors::controlBackground());
}
