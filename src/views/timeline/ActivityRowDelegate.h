#pragma once

#include <functional>

#include <QIcon>
#include <QStyledItemDelegate>

// Paints one row of the activity list (badge, title with its marks, time
// range and subtitle, duration, edit and delete) and its divider, and turns
// clicks into the row's three actions: a click on a button runs only that
// button, a click anywhere else in the row is a tap.
class ActivityRowDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    struct Actions
    {
        std::function<void(int row)> tap;
        std::function<void(int row)> edit;
        std::function<void(int row)> remove;
    };

    // Where the parts of a row sit, for painting and clicking alike.
    struct RowGeometry
    {
        QRectF badge;
        QRectF text;
        QRectF duration;
        QRectF edit;
        QRectF remove;
    };
    static RowGeometry rowGeometry(const QRectF &row, qreal durationWidth);
    static constexpr int rowHeight = 53; // 9 + 34 + 9 and the divider

    explicit ActivityRowDelegate(Actions actions, QObject *parent = nullptr);

    // Whether the list's current row wears the focus ring (the list has the
    // focus, and the keyboard was its last use).
    void setFocusRingShown(bool shown) { m_focusRingShown = shown; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // The row's two buttons name themselves in a tooltip.
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
        const QModelIndex &index) override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
        const QModelIndex &index) override;

private:
    RowGeometry geometry(const QStyleOptionViewItem &option, const QModelIndex &index) const;

    Actions m_actions;
    QIcon m_edit;
    QIcon m_delete;
    QIcon m_manual;
    bool m_focusRingShown = false;
};
