#pragma once

#include <QColor>
#include <QWidget>

// The small coloured symbol at the start of a popup's header, drawn rather
// than taken from an icon theme so it looks the same on every desktop.
class PopupSymbol final : public QWidget
{
    Q_OBJECT
public:
    enum class Shape
    {
        questionCircle,
        sleepingMoon
    };

    PopupSymbol(Shape shape, const QColor &color, QWidget *parent = nullptr);
    QSize sizeHint() const override { return {14, 14}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Shape m_shape;
    QColor m_color;
};
