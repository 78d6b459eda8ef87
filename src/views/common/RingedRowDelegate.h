#pragma once

#include <QStyledItemDelegate>

#include "views/common/FocusRing.h"

class QAbstractItemView;

// Paints a list's rows as its style does, and rings the current row while
// the list holds the keyboard focus: Tab or an arrow key shows the ring, a
// click hides it, as on every other control of the dashboard.
class RingedRowDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // Becomes `view`'s delegate; `radius` is the rounding of the rows' own shape.
    RingedRowDelegate(QAbstractItemView *view, qreal radius);

    bool isRingShown() const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAbstractItemView *m_view;
    qreal m_radius;
    FocusRing m_ring;
};
