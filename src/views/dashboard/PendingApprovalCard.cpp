/*
 * Builds one card for a record waiting to be categorised. It has a header (title, info line,
 * optional domain and a Skip button), a divider, a question and a grid of category chips. Clicking
 * a chip hands that category's id to the approve callback, and Skip calls the skip callback; the
 * card changes nothing itself. It paints its own rounded background with a faint orange outline.
 */
#include "views/dashboard/PendingApprovalCard.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include "views/common/CategoryChip.h"
#include "views/common/Colors.h"
#include "views/common/Divider.h"
#include "views/common/ElidedLabel.h"
#include "views/common/SymbolIcons.h"
#include "views/common/TextStyles.h"
#include "views/common/RingedButton.h"
#include "views/dashboard/ReviewFigures.h"

using TextStyles::Style;

namespace {
constexpr qreal CornerRadius = 12.0;
// Used on all four sides of the card's content.
constexpr int Padding = 16;
constexpr int GridSpacing = 6;
} // namespace

PendingApprovalCard::PendingApprovalCard(
    const ActivityRecord &activity, const QList<Category> &categories, Approve onApprove, Skip onSkip, QWidget *parent)
    : QWidget(parent), m_activity(activity), m_onApprove(std::move(onApprove)), m_onSkip(std::move(onSkip))
{
    setObjectName(QStringLiteral("pendingApprovalCard"));
    // Screen readers name the card by its record's title; the Skip button repeats that title.
    setAccessibleName(activity.displayTitle());
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(Padding, Padding, Padding, Padding);
    column->setSpacing(12);
    column->addWidget(buildHeader());
    column->addWidget(makeDivider(this));
    column->addWidget(TextStyles::makeLabel(QStringLiteral("What is this activity?"),
        TextStyles::font(Style::caption2, QFont::DemiBold), Colors::secondaryLabel(), this));
    column->addWidget(buildChipGrid(categories));
}

QWidget *PendingApprovalCard::buildHeader()
{
    auto *header = new QWidget(this);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 2);
    row->setSpacing(10);

    auto *text = new QVBoxLayout;
    text->setSpacing(4);
    auto *title = new ElidedLabel(m_activity.displayTitle(), header);
    title->setObjectName(QStringLiteral("reviewTitle"));
    // A long title may take up to two lines; the tooltip keeps the whole text.
    title->setMaximumLines(2);
    title->setFont(TextStyles::font(Style::subheadline, QFont::DemiBold));
    title->setToolTip(TextStyles::plainToolTip(m_activity.displayTitle()));
    TextStyles::setTextColour(title, Colors::label());
    text->addWidget(title);

    const QColor secondary = Colors::secondaryLabel();
    auto *info = new QHBoxLayout;
    info->setSpacing(4);
    auto *appIcon = new QLabel(header);
    // The app badge is sized to the caption line's height, so it matches the info text beside it.
    const int iconSize = QFontMetrics(TextStyles::font(Style::caption2)).height();
    appIcon->setPixmap(symbolIcon(QStringLiteral("app.badge")).pixmap(iconSize, iconSize));
    info->addWidget(appIcon);
    auto *infoText = new ElidedLabel(reviewInfoText(m_activity), header);
    infoText->setObjectName(QStringLiteral("reviewInfo"));
    infoText->setFont(TextStyles::font(Style::caption2));
    TextStyles::setTextColour(infoText, secondary);
    info->addWidget(infoText, 1);
    text->addLayout(info);

    // The domain as stored, not shortened as the title shortens it.
    if (m_activity.urlDomain && !m_activity.urlDomain->isEmpty()) {
        auto *domain = new ElidedLabel(*m_activity.urlDomain, header);
        domain->setObjectName(QStringLiteral("reviewDomain"));
        domain->setFont(TextStyles::font(Style::caption2));
        TextStyles::setTextColour(domain, secondary);
        text->addWidget(domain);
    }
    // The text column takes the spare width, leaving Skip at its own size, pinned to the top.
    row->addLayout(text, 1);

    auto *skip = new RingedPushButton(QStringLiteral("Skip"), header);
    skip->setObjectName(QStringLiteral("skipButton"));
    // The title in the name tells one card's Skip from another's when several are read out.
    skip->setAccessibleName(QStringLiteral("Skip: ") + TextStyles::bounded(m_activity.displayTitle()));
    skip->setFlat(true);
    skip->setCursor(Qt::PointingHandCursor);
    skip->setFont(TextStyles::font(Style::caption));
    skip->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 3px 8px; color: %1; }")
                            .arg(secondary.name(QColor::HexArgb)));
    // A card given no skip callback ignores the click.
    connect(skip, &QPushButton::clicked, this, [this] {
        if (m_onSkip)
            m_onSkip();
    });
    row->addWidget(skip, 0, Qt::AlignTop);
    return header;
}

QWidget *PendingApprovalCard::buildChipGrid(const QList<Category> &categories)
{
    auto *grid = new QWidget(this);
    grid->setObjectName(QStringLiteral("reviewChipGrid"));
    auto *layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(GridSpacing);
    layout->setVerticalSpacing(GridSpacing);
    // Every column stretches equally, so the chips share the width evenly whatever their labels.
    for (int c = 0; c < Columns; ++c)
        layout->setColumnStretch(c, 1);
    // Only the categories that offeredCategories returns become chips, in the order it returns
    // them.
    const QList<Category> offered = offeredCategories(categories);
    for (qsizetype i = 0; i < offered.size(); ++i) {
        const Category &category = offered.at(i);
        // For each chip, reviewChipLook decides the tint, the fill and border strength, and
        // whether the chip is the suggested one.
        const ReviewChipLook look = reviewChipLook(m_activity, category);
        CategoryChip::Look chipLook;
        chipLook.fillOpacity = look.fillOpacity;
        chipLook.borderOpacity = look.borderOpacity;
        auto *chip = new CategoryChip(category.icon, category.name, look.tint, chipLook, grid);
        chip->setObjectName(QStringLiteral("reviewChip"));
        chip->setToolTip(TextStyles::plainToolTip(category.name));
        // The tint says it to the eye; the description says it to the ear.
        if (look.suggested)
            chip->setAccessibleDescription(QStringLiteral("Suggested category"));
        // The id is captured by value, so the click handler needs only the card and this number.
        const qint64 id = category.id;
        connect(chip, &QAbstractButton::clicked, this, [this, id] {
            if (m_onApprove)
                m_onApprove(id);
        });
        // Chips fill rows left to right: chip i goes to row i / Columns and column i % Columns.
        // With three columns, i = 4 lands at row 1, column 1.
        layout->addWidget(chip, int(i / Columns), int(i % Columns));
        m_chips.append(chip);
    }
    return grid;
}

void PendingApprovalCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The half-pixel inset keeps the 1-pixel outline inside the widget instead of half clipped at
    // its edge.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), CornerRadius, CornerRadius);
    p.fillPath(shape, Colors::controlBackground());
    // The outline is orange at 20% opacity over the control-background fill.
    p.setPen(QPen(Colors::withOpacity(Colors::systemOrange(), 0.2), 1.0));
    p.drawPath(shape);
}
