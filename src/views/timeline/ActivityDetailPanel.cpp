/*
 * Builds the side panel for one timeline block from top to bottom: header, title card, detail
 * rows, URL and notes, the edit and delete buttons, the category grid and, for a merged block, one
 * row per visit. The add helpers are inherited and each appends to the column, so the order of
 * calls in the constructor is the order on screen. The block is held by value in m_block, so the
 * panel keeps it whatever later happens to the list. Every button reaches out only through an
 * Actions callback.
 */
#include "views/timeline/ActivityDetailPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "views/common/CategoryLook.h"
#include "views/common/Colors.h"
#include "views/common/ElidedLabel.h"
#include "views/common/SymbolIcons.h"
#include "views/common/TextStyles.h"
#include "views/timeline/TimelineTexts.h"
#include "views/timeline/UrlField.h"

using TextStyles::Style;

namespace {
// Notes and the URL show at most this many lines before eliding.
constexpr int kTextLines = 4;

// `name` says what the button acts on: "Delete activity: notes".
QPushButton *actionButton(const QString &text, const QString &symbol, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(symbolIcon(symbol), text, parent);
    button->setFont(TextStyles::font(Style::caption));
    button->setAccessibleName(name);
    return button;
}
} // namespace

ActivityDetailPanel::ActivityDetailPanel(const TimelineBlock &block, const QList<Category> &categories,
    const QTimeZone &zone, Actions actions, QWidget *parent)
    : TimelineSidePanel(parent), m_block(block), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("activityDetailPanel"));
    // The primary record supplies the title, manual tag, URL, notes and the target of Edit; the
    // other records appear only in the visits list.
    const ActivityRecord &primary = m_block.primary();
    // Null when the block's category id is not in the list; the title card then falls back to
    // system grey and the grid gets no current category.
    const Category *category = findCategory(categories, m_block.categoryID);

    // The "Manual" tag appears in the header only for a manually entered primary record.
    addHeader(primary.isManual ? std::optional(QStringLiteral("Manual")) : std::nullopt, m_actions.close);
    addTitleCard(categoryIcon(category), primary.displayTitle(), primary.displaySubtitle(),
        category ? category->color() : Colors::systemGray());
    addDetailRows(activityDetailRows(m_block, categories, zone));
    addUrlAndNotes(primary);
    addDivider();
    addActions();
    addDivider();
    addHeading(QStringLiteral("Change category"));
    // The category id passed in is the one the grid treats as current; nullopt when the category
    // was not found.
    addCategoryGrid(categories, category ? std::optional(category->id) : std::nullopt, m_actions.recategorize);
    // Only a merged block lists its visits.
    if (m_block.isMerged())
        addVisits(zone);
    // The stretch pushes every section to the top when the panel is taller than its content.
    column()->addStretch(1);
}

void ActivityDetailPanel::addUrlAndNotes(const ActivityRecord &primary)
{
    // Appends a small heading and an ElidedLabel of up to kTextLines lines, named so it can be
    // found by object name, and returns the label.
    const auto addText = [this](const QString &heading, const QString &text, const QFont &font, const QColor &colour,
                             const QString &name) {
        auto *section = new QVBoxLayout;
        section->setSpacing(3);
        section->addWidget(
            TextStyles::makeLabel(heading, TextStyles::font(Style::caption2), Colors::secondaryLabel(), content()));
        auto *label = new ElidedLabel(text, content());
        label->setObjectName(name);
        label->setFont(font);
        label->setMaximumLines(kTextLines);
        TextStyles::setTextColour(label, colour);
        section->addWidget(label);
        column()->addLayout(section);
        return label;
    };
    // An absent or empty URL gets no section at all.
    if (primary.url && !primary.url->isEmpty()) {
        auto *section = new QVBoxLayout;
        section->setSpacing(3);
        section->addWidget(TextStyles::makeLabel(
            QStringLiteral("URL"), TextStyles::font(Style::caption2), Colors::secondaryLabel(), content()));
        // Selectable, so the address can be copied.
        auto *url = new UrlField(*primary.url, kTextLines, content());
        url->setObjectName(QStringLiteral("panelUrl"));
        url->setFont(TextStyles::system(10));
        // Secondary-label text on a transparent base makes the field read like plain text rather
        // than an input box.
        QPalette palette = url->palette();
        palette.setColor(QPalette::Text, Colors::secondaryLabel());
        palette.setColor(QPalette::Base, Qt::transparent);
        url->setPalette(palette);
        section->addWidget(url);
        column()->addLayout(section);
    }
    // When displayNotes yields nothing, no Notes section is added.
    if (const std::optional<QString> notes = primary.displayNotes())
        addText(QStringLiteral("Notes"), *notes, TextStyles::font(Style::caption), Colors::label(),
            QStringLiteral("panelNotes"));
}

void ActivityDetailPanel::addActions()
{
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    // Bounded once and shared by both buttons' accessible names.
    const QString title = TextStyles::bounded(m_block.primary().displayTitle());
    QPushButton *edit = actionButton(
        QStringLiteral("Edit"), QStringLiteral("pencil"), QStringLiteral("Edit activity: ") + title, content());
    edit->setObjectName(QStringLiteral("panelEdit"));
    // The lambda reads m_block when clicked; m_block lives as long as the panel, so the reference
    // passed to edit stays valid for the call.
    connect(edit, &QPushButton::clicked, this, [this] { m_actions.edit(m_block.primary()); });
    QPushButton *remove = actionButton(
        QStringLiteral("Delete"), QStringLiteral("trash"), QStringLiteral("Delete activity: ") + title, content());
    remove->setObjectName(QStringLiteral("panelDelete"));
    // Red text marks the button that deletes.
    TextStyles::setTextColour(remove, Colors::systemRed());
    connect(remove, &QPushButton::clicked, this, [this] { m_actions.remove(); });
    row->addWidget(edit);
    row->addWidget(remove);
    row->addStretch(1);
    column()->addLayout(row);
}

void ActivityDetailPanel::addVisits(const QTimeZone &zone)
{
    addDivider();
    addHeading(blockVisitsHeading(m_block))->setObjectName(QStringLiteral("visitsHeading"));
    // Each lambda captures its visit by value, so the callback still holds the record after the
    // loop ends.
    for (const ActivityRecord &visit : m_block.activities)
        addRecordRow(std::nullopt, visit, zone, true, [this, visit] { m_actions.edit(visit); });
}
