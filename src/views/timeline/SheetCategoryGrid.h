#pragma once

#include <QList>
#include <QWidget>

#include "data/models/Category.h"
#include "views/common/CategoryChip.h"

class QGridLayout;

// The sheets' choice of category: one chip a category, five to a row, the
// chosen one tinted in its colour. None is tinted when the chosen id is not
// among them. Tab enters the grid at the chosen one, as a group of radio
// buttons is entered at its checked button.
class SheetCategoryGrid final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int columns = 5;

    SheetCategoryGrid(const QList<Category> &categories, const CategoryChip::Look &look, int spacing, qint64 chosenID,
        QWidget *parent = nullptr);

    qint64 chosenID() const { return m_chosenID; }

signals:
    void chosen(qint64 categoryID);

private:
    void choose(qint64 categoryID);

    QList<Category> m_categories;
    QList<CategoryChip *> m_chips;
    qint64 m_chosenID;
};
