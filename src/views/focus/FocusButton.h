#pragma once

#include <QColor>

#include "views/common/RingedButton.h"

// The focus tab's text buttons, painted so that a tint reads the same under
// every style: a filled one in the mode's colour (the main action), a bordered
// one, a segment of the mode switch (filled only while selected) and a plain
// one whose text is the tint.
class FocusButton : public RingedButton
{
    Q_OBJECT

public:
    enum class Kind
    {
        Prominent,
        Bordered,
        Segment,
        Plain,
    };
    enum class Size
    {
        Small,
        Large,
    };

    FocusButton(const QString &text, Kind kind, Size size, QWidget *parent = nullptr);

    Kind kind() const { return m_kind; }
    QColor tint() const { return m_tint; }
    void setTint(const QColor &tint);
    // A segment's selection; the mode switch sets it, a click does not. On
    // the accessibility bus a segment is checkable, checked while selected.
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void nextCheckState() override { }

private:
    static constexpr int IconGap = 6;

    QFont textFont() const;
    QMargins padding() const;

    Kind m_kind;
    Size m_size;
    QColor m_tint;
    bool m_selected = false;
    bool m_hovered = false;
};
