#pragma once

#include <QColor>

#include "views/common/RingedButton.h"

// A flat, checkable button of the filter bar: a text or a symbol on a rounded
// fill, the accent colour with white while checked, `uncheckedFill` (clear for
// the mode switch's icons) otherwise. A radius below 0 makes a capsule. The
// keyboard focus shows as the ring around it.
class SegmentButton final : public RingedButton
{
    Q_OBJECT

public:
    SegmentButton(
        const QString &text, const QIcon &icon, qreal radius, const QColor &uncheckedFill, QWidget *parent = nullptr);

    // Shows a symbol by its name in place of the text or icon.
    void setSymbol(const QString &symbol);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_radius;
    QColor m_uncheckedFill;
    // The symbol shown through the icon theme, or the glyph drawn in its place.
    QString m_symbol;
    QString m_glyph;
};
