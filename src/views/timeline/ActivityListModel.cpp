/*
 * Holds what the list paints: the blocks, the categories and time zone used to format them, and
 * the selected block's id. setBlocks replaces all three in a single reset, and setSelectedID marks
 * every row changed so the view repaints both the old and the new highlight. data answers only
 * display and accessibility roles; painting reads the block directly through block().
 */
#include "views/timeline/ActivityListModel.h"

#include "views/common/TextStyles.h"
#include "views/timeline/TimelinePanels.h"

ActivityListModel::ActivityListModel(QObject *parent) : QAbstractListModel(parent) { }

void ActivityListModel::setBlocks(
    const QList<TimelineBlock> &blocks, const QList<Category> &categories, const QTimeZone &zone)
{
    // A full reset, since the new list can differ from the old in length and order.
    beginResetModel();
    m_blocks = blocks;
    m_categories = categories;
    m_zone = zone;
    endResetModel();
}

void ActivityListModel::setSelectedID(qint64 id)
{
    if (id == m_selectedID)
        return;
    m_selectedID = id;
    // The whole range is signalled because the previously selected row is not tracked; with no
    // rows there is no range, so nothing is emitted.
    if (!m_blocks.isEmpty())
        emit dataChanged(index(0), index(int(m_blocks.size()) - 1));
}

int ActivityListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: any valid parent has no children.
    return parent.isValid() ? 0 : int(m_blocks.size());
}

QVariant ActivityListModel::data(const QModelIndex &index, int role) const
{
    // Rows beyond the end, which a stale index can carry after a reset, yield an empty variant.
    if (!index.isValid() || index.row() >= m_blocks.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return TextStyles::bounded(m_blocks.at(index.row()).primary().displayTitle());
    if (role == Qt::AccessibleDescriptionRole) {
        // What the row shows beside its title: "09:00 – 09:30, 30m".
        const ListRowContent row = listRowContent(m_blocks.at(index.row()), m_categories, m_zone);
        return row.timeRange + QStringLiteral(", ") + row.duration;
    }
    return {};
}
