/*
 * Provides the building blocks of the timeline's side panels: a fixed-width, vertically scrolling
 * area whose single content widget holds one column layout. Protected add methods each append one
 * piece to the bottom of that column, so subclasses call them in the order the panel should read.
 * Buttons in the header, the category grid and the record rows forward their clicks to callbacks
 * passed in, so the actions themselves live with the caller.
 */
#include "views/timeline/TimelineSidePanel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "views/common/CategoryChip.h"
#include "views/common/Colors.h"
#include "views/common/Divider.h"
#include "views/common/ElidedLabel.h"
#include "views/common/SymbolIcons.h"
#include "views/common/TextStyles.h"
#include "views/common/TintedRow.h"
#include "views/timeline/TimelineTexts.h"

using TextStyles::Style;

namespace {
constexpr int kPadding = 14;
constexpr int kSectionSpacing = 12;
// This is the fixed width of the label column in detail rows, so the values of all rows start at
// the same x position.
constexpr int kLabelColumn = 60;
constexpr int kGridColumns = 3;
constexpr int kGridSpacing = 5;
// This is the fixed icon slot of record rows, so the titles of rows that show an icon line up with
// each other.
constexpr int kRecordIconBox = 16;
} // namespace

TimelineSidePanel::TimelineSidePanel(QWidget *parent) : QScrollArea(parent), m_content(new QWidget)
{
    // width is the class constant. The panel never resizes horizontally, so the horizontal scroll
    // bar is turned off below.
    setFixedWidth(width);
    // Not a Tab stop of its own: the focus moves through its controls, which it scrolls into view.
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    // The content widget follows the viewport's size, so the column fills the panel's width and
    // scrolls only vertically.
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_content->setObjectName(QStringLiteral("sidePanelContent"));
    // The content widget paints the control background itself. The viewport's own fill is turned
    // off below, so only this colour shows.
    m_content->setAutoFillBackground(true);
    QPalette palette = m_content->palette();
    palette.setColor(QPalette::Window, Colors::controlBackground());
    m_content->setPalette(palette);
    m_column = new QVBoxLayout(m_content);
    m_column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    m_column->setSpacing(kSectionSpacing);
    setWidget(m_content);
    viewport()->setAutoFillBackground(false);
}

void TimelineSidePanel::addHeader(const std::optional<QString> &badge, std::function<void()> onClose)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(TextStyles::makeLabel(QStringLiteral("Detail"), TextStyles::font(Style::headline), Colors::label()));
    row->addStretch(1);
    if (badge) {
        auto *pill = new TintedRow(m_content);
        pill->setObjectName(QStringLiteral("panelBadge"));
        pill->setTint(Colors::withOpacity(Colors::accent(), 0.15));
        auto *pillLayout = new QHBoxLayout(pill);
        pillLayout->setContentsMargins(6, 2, 6, 2);
        pillLayout->addWidget(TextStyles::makeLabel(*badge, TextStyles::font(Style::caption2), Colors::accent()));
        // A radius of half the height turns the pill's ends into semicircles. The radius is read
        // from sizeHint after the label is added, so it reflects the badge text and its font.
        pill->setRadius(pill->sizeHint().height() / 2.0);
        row->addWidget(pill);
    }
    QAbstractButton *close = makeSymbolButton(QStringLiteral("xmark.circle.fill"), QStringLiteral("Close"), m_content);
    close->setObjectName(QStringLiteral("panelClose"));
    close->setAccessibleName(QStringLiteral("Close detail"));
    // onClose is moved into the lambda, which the connection then owns for the button's lifetime.
    connect(close, &QAbstractButton::clicked, this, [onClose = std::move(onClose)] { onClose(); });
    row->addWidget(close);
    m_column->addLayout(row);
}

void TimelineSidePanel::addTitleCard(
    const QString &icon, const QString &title, const std::optional<QString> &subtitle, const QColor &tint)
{
    auto *card = new TintedRow(m_content);
    card->setObjectName(QStringLiteral("panelTitleCard"));
    card->setTint(Colors::withOpacity(tint, 0.1));
    card->setRadius(10);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(10);
    auto *iconLabel = TextStyles::makeLabel(icon, TextStyles::emoji(Style::title2), Colors::label(), card);
    iconLabel->setObjectName(QStringLiteral("panelIcon"));
    // The icon is top-aligned so that it stays beside the first line when the title wraps onto two
    // lines.
    row->addWidget(iconLabel, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    auto *titleLabel = new ElidedLabel(title, card);
    titleLabel->setObjectName(QStringLiteral("panelTitle"));
    titleLabel->setFont(TextStyles::font(Style::subheadline, QFont::Medium));
    titleLabel->setMaximumLines(2);
    texts->addWidget(titleLabel);
    if (subtitle) {
        auto *sub = new ElidedLabel(*subtitle, card);
        sub->setObjectName(QStringLiteral("panelSubtitle"));
        sub->setFont(TextStyles::font(Style::caption));
        TextStyles::setTextColour(sub, Colors::secondaryLabel());
        texts->addWidget(sub);
    }
    // Stretch 1 lets the texts take the card's remaining width, so elision starts only at the
    // card's edge.
    row->addLayout(texts, 1);
    m_column->addWidget(card);
}

void TimelineSidePanel::addDetailRows(const QList<DetailRow> &rows)
{
    for (const DetailRow &detail : rows) {
        auto *row = new QHBoxLayout;
        auto *label = TextStyles::makeLabel(
            detail.label, TextStyles::font(Style::caption2), Colors::secondaryLabel(), m_content);
        label->setFixedWidth(kLabelColumn);
        row->addWidget(label, 0, Qt::AlignTop);
        auto *value = TextStyles::makeLabel(
            detail.value, TextStyles::font(Style::caption, QFont::Medium), Colors::label(), m_content);
        // The object name is built from the label, so a label of Duration gives detailDuration and
        // each value can be found by name.
        value->setObjectName(QStringLiteral("detail") + detail.label);
        // Values wrap rather than widen the fixed-width panel.
        value->setWordWrap(true);
        row->addWidget(value, 1, Qt::AlignTop);
        m_column->addLayout(row);
    }
}

QLabel *TimelineSidePanel::addHeading(const QString &text)
{
    // The label is created without a parent; m_column's widget becomes its parent when the label
    // is added.
    QLabel *heading
        = TextStyles::makeLabel(text, TextStyles::font(Style::caption2, QFont::DemiBold), Colors::secondaryLabel());
    m_column->addWidget(heading);
    return heading;
}

void TimelineSidePanel::addDivider()
{
    m_column->addWidget(makeDivider(m_content));
}

void TimelineSidePanel::addCategoryGrid(
    const QList<Category> &categories, std::optional<qint64> highlighted, std::function<void(qint64)> onPick)
{
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(kGridSpacing);
    grid->setVerticalSpacing(kGridSpacing);
    // Only the categories that gridCategories returns get a chip, in the order it returns them.
    const QList<Category> offered = gridCategories(categories);
    for (qsizetype i = 0; i < offered.size(); ++i) {
        const Category &category = offered[i];
        // Every chip wears its own colour; the block's category only more strongly.
        const bool current = highlighted && *highlighted == category.id;
        // The highlighted chip fills at 0.3 opacity and every other chip at 0.1. None of the chips
        // has a border.
        const CategoryChip::Look look {.fillOpacity = current ? 0.3 : 0.1,
            .borderOpacity = 0.0,
            .radius = 6.0,
            .verticalPadding = 5,
            .iconLabelGap = 2,
            .iconPointSize = TextStyles::pointSize(Style::subheadline),
            .labelPointSize = 8};
        auto *chip = new CategoryChip(category.icon, category.name, category.color(), look, m_content);
        // The name is built from the id, so category id 7 gives categoryChip7.
        chip->setObjectName(QStringLiteral("categoryChip%1").arg(category.id));
        chip->setProperty("highlighted", current);
        chip->setCheckable(true);
        // Only the highlighted category starts checked. A click toggles the chip's check and calls
        // onPick with that chip's id.
        chip->setChecked(current);
        connect(chip, &QAbstractButton::clicked, this, [onPick, id = category.id] { onPick(id); });
        // The grid fills row by row: with 3 columns, index 4 lands at row 1, column 1, and index 5
        // at row 1, column 2.
        grid->addWidget(chip, int(i / kGridColumns), int(i % kGridColumns));
    }
    // Equal stretch makes the three columns share the width evenly, so a chip's width does not
    // depend on its label.
    for (int c = 0; c < kGridColumns; ++c)
        grid->setColumnStretch(c, 1);
    m_column->addLayout(grid);
}

void TimelineSidePanel::addRecordRow(const std::optional<QString> &icon, const ActivityRecord &record,
    const QTimeZone &zone, bool timeFirst, std::function<void()> onEdit)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    row->setContentsMargins(0, 2, 0, 2);
    if (icon) {
        QLabel *badge = TextStyles::makeLabel(*icon, TextStyles::emoji(Style::caption2), Colors::label(), m_content);
        badge->setFixedWidth(kRecordIconBox);
        badge->setAlignment(Qt::AlignCenter);
        row->addWidget(badge);
    }
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    auto *title = new ElidedLabel(record.displayTitle(), m_content);
    title->setFont(TextStyles::font(Style::caption));
    QLabel *time = TextStyles::makeLabel(
        timeOfDayText(record.startTime, zone), TextStyles::font(Style::caption2), Colors::secondaryLabel(), m_content);
    // With timeFirst the time sits above the title, otherwise below it. Each label is added
    // exactly once across the two lines.
    texts->addWidget(timeFirst ? static_cast<QLabel *>(time) : title);
    texts->addWidget(timeFirst ? static_cast<QLabel *>(title) : time);
    row->addLayout(texts, 1);
    // The duration comes from formatDuration, so 125 seconds reads 2m 5s.
    row->addWidget(TextStyles::makeLabel(formatDuration(record.durationSeconds), TextStyles::font(Style::caption2),
        Colors::secondaryLabel(), m_content));
    QToolButton *edit = makeSymbolButton(QStringLiteral("pencil"), QStringLiteral("Edit activity"), m_content);
    edit->setAccessibleName(QStringLiteral("Edit activity: ") + TextStyles::bounded(record.displayTitle()));
    // The name is built from the record id, so record 42 gives recordEdit42.
    edit->setObjectName(QStringLiteral("recordEdit%1").arg(record.id));
    connect(edit, &QToolButton::clicked, this, [onEdit = std::move(onEdit)] { onEdit(); });
    row->addWidget(edit);
    m_column->addLayout(row);
}
