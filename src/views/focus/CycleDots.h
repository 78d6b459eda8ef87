#pragma once

#include <QColor>
#include <QWidget>

// The dots of the focus cycle: one per focus phase before a long break, the
// completed ones filled in the mode's colour, the rest hollow.
class CycleDots : public QWidget
{
    Q_OBJECT

public:
    explicit CycleDots(QWidget *parent = nullptr);

    qint64 count() const { return m_count; }
    qint64 filled() const { return m_filled; }
    void setDots(qint64 count, qint64 filled, const QColor &colour);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static constexpr int Diameter = 10;
    // A count stored by hand far past the settings' 8 would widen the tab
    // without end; the dots stop at this many.
    static constexpr int MaxShown = 24;

    int shownCount() const;
    static constexpr int Spacing = 10;

    qint64 m_count = 0;
    qint64 m_filled = 0;
    QColor m_colour;
};
