#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QTimeZone>

#include "data/models/Category.h"
#include "views/timeline/TimelineBlock.h"

// The list mode's rows: one block each, and which one is selected. The
// delegate asks for a row's texts only when it paints it, so a day of a
// thousand rows costs only the rows on screen.
class ActivityListModel final : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit ActivityListModel(QObject *parent = nullptr);

    void setBlocks(const QList<TimelineBlock> &blocks, const QList<Category> &categories, const QTimeZone &zone);
    // The id of the selected block; -1 for none.
    void setSelectedID(qint64 id);

    const QList<TimelineBlock> &blocks() const { return m_blocks; }
    const TimelineBlock &block(int row) const { return m_blocks.at(row); }
    const QList<Category> &categories() const { return m_categories; }
    const QTimeZone &zone() const { return m_zone; }
    bool isSelected(int row) const { return m_blocks.at(row).id() == m_selectedID; }

    int rowCount(const QModelIndex &parent = {}) const override;
    // The title, and its time range and duration as the accessible
    // description, for accessibility and tests; the delegate paints the rest.
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QList<TimelineBlock> m_blocks;
    QList<Category> m_categories;
    QTimeZone m_zone;
    qint64 m_selectedID = -1;
};
