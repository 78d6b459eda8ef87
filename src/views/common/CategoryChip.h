#pragma once

#include <QAbstractButton>
#include <QColor>

#include "views/common/FocusRing.h"

// The category button several views draw: the category's emoji over its name
// on one line (or wrapped, in the welcome-back popup), filling its grid cell,
// on a rounded rectangle tinted with the category's colour while it is the
// chosen one and with the secondary colour otherwise. The whole area clicks;
// the accessible name is the name.
//
// From the keyboard a chip answers Space and Enter and shows a focus ring.
// The chips of one grid layout are one stop of the Tab chain, as a group of
// radio buttons is: Tab enters the grid at its stop (the first chip, or the
// one its owner made the stop, later the one last focused), the arrow keys,
// Home and End move within it, and Tab leaves it.
//
// A grid whose chip marks a choice (a sheet's category, the side panel's
// current one) makes its chips checkable, checked for that one, so that the
// choice is heard on the accessibility bus; a click never checks a chip by
// itself, the owner does.
class CategoryChip final : public QAbstractButton
{
    Q_OBJECT
public:
    // What differs between the views that draw one.
    struct Look
    {
        qreal fillOpacity = 0.15;
        qreal borderOpacity = 0.30;
        bool wrapLabel = false;
        qreal radius = 8.0;
        // Above 0: only the chosen chip is outlined, this wide, in its colour
        // at full opacity (the timeline's sheets); borderOpacity is then unused.
        qreal chosenBorderWidth = 0.0;
        int verticalPadding = 7;
        int iconLabelGap = 3;
        // 0 keeps the defaults: the icon in title 3, the name in caption 2.
        qreal iconPointSize = 0.0;
        qreal labelPointSize = 0.0;
        // The fill of a chip that is not chosen; below 0, fillOpacity again.
        qreal unchosenFillOpacity = -1.0;
    };

    CategoryChip(
        const QString &icon, const QString &label, const QColor &colour, const Look &look, QWidget *parent = nullptr);

    QString icon() const { return m_icon; }
    QString label() const { return m_label; }
    QColor colour() const { return m_colour; }
    // A chip that is not chosen is tinted with the secondary colour; chips start chosen.
    bool isChosen() const { return m_chosen; }
    void setChosen(bool chosen);
    // The rounded rectangle's fill while the chip is not pressed.
    QColor fillColour() const;
    const Look &look() const { return m_look; }

    // Makes this chip its grid's only stop of the Tab chain, in the place the
    // grid's stop had: a sheet's chosen category before Tab reaches the grid.
    void takeTabStop();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return m_look.wrapLabel; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void nextCheckState() override { }

private:
    // The chips of this chip's grid, this one included; none outside a grid.
    QList<CategoryChip *> gridChips() const;

    int labelHeight(int width) const;
    QFont iconFont() const;
    QFont labelFont() const;

    QString m_icon;
    QString m_label;
    QColor m_colour;
    Look m_look;
    bool m_chosen = true;
    FocusRing m_ring;
};
