/*
 * Lays the chips out row by row in five columns of equal stretch. m_chips is kept index-aligned
 * with m_categories, so the chip at i belongs to category i. A click runs choose(), which re-marks
 * every chip and emits chosen.
 */
#include "views/timeline/SheetCategoryGrid.h"

#include <QGridLayout>

SheetCategoryGrid::SheetCategoryGrid(
    const QList<Category> &categories, const CategoryChip::Look &look, int spacing, qint64 chosenID, QWidget *parent)
    : QWidget(parent), m_categories(categories), m_chosenID(chosenID)
{
    setObjectName(QStringLiteral("categoryGrid"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(spacing);
    grid->setVerticalSpacing(spacing);
    for (int column = 0; column < columns; ++column)
        grid->setColumnStretch(column, 1);
    for (qsizetype i = 0; i < m_categories.size(); ++i) {
        const Category &category = m_categories.at(i);
        auto *chip = new CategoryChip(category.icon, category.name, category.color(), look, this);
        chip->setObjectName(QStringLiteral("categoryChip%1").arg(category.id));
        chip->setChosen(category.id == m_chosenID);
        chip->setCheckable(true);
        chip->setChecked(category.id == m_chosenID);
        connect(chip, &QAbstractButton::clicked, this, [this, id = category.id] { choose(id); });
        // Row is the index divided by columns and column is the remainder, so chip 7 lands at row
        // 1, column 2.
        grid->addWidget(chip, int(i / columns), int(i % columns));
        m_chips.append(chip);
    }
    // Only the chip of the chosen id takes the tab stop; when no category matches, none does.
    for (qsizetype i = 0; i < m_chips.size(); ++i)
        if (m_categories.at(i).id == m_chosenID)
            m_chips.at(i)->takeTabStop();
}

void SheetCategoryGrid::choose(qint64 categoryID)
{
    m_chosenID = categoryID;
    for (qsizetype i = 0; i < m_chips.size(); ++i) {
        m_chips.at(i)->setChosen(m_categories.at(i).id == categoryID);
        m_chips.at(i)->setChecked(m_categories.at(i).id == categoryID);
    }
    // Emitted even when the clicked chip was already the chosen one.
    emit chosen(categoryID);
}
