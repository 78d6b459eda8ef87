#pragma once

#include <type_traits>

#include <QAbstractButton>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolButton>

#include "views/common/Ringed.h"

// A painted button that shows the focus ring while the keyboard put the
// focus on it, as the category chips do: its paintEvent draws the ring last
// with paintRing.
class RingedButton : public Ringed<QAbstractButton>
{
    Q_OBJECT

public:
    using Ringed<QAbstractButton>::Ringed;

protected:
    // The ring just inside `box`, when it shows.
    void paintRing(QPainter &painter, const QRectF &box, qreal radius) const;
    // `box`, or the smaller fill that leaves room for the ring while it shows.
    QRectF fillBox(const QRectF &box) const;
};

// The style's own tool and push buttons, drawn as the style draws them but
// with the dashboard's ring in place of the style's faint focus mark.
template <class Base> class RingedStyleButton final : public Ringed<Base>
{
public:
    using Ringed<Base>::Ringed;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        if constexpr (std::is_base_of_v<QToolButton, Base>) {
            QStyleOptionToolButton option;
            this->initStyleOption(&option);
            option.state &= ~QStyle::State_HasFocus;
            painter.drawComplexControl(QStyle::CC_ToolButton, option);
        } else {
            QStyleOptionButton option;
            this->initStyleOption(&option);
            option.state &= ~QStyle::State_HasFocus;
            painter.drawControl(QStyle::CE_PushButton, option);
        }
        if (this->isRingShown())
            FocusRing::paint(painter, this->rect(), StyleButtonRadius);
    }

private:
    // The rounding of a style's button; the ring follows it.
    static constexpr qreal StyleButtonRadius = 5.0;
};

using RingedToolButton = RingedStyleButton<QToolButton>;
using RingedPushButton = RingedStyleButton<QPushButton>;
