#pragma once

#include <QFont>
#include <QWidget>

// One line of text that shrinks, down to a least scale of its font, before it
// is cut with an ellipsis (a stat card's value in a narrow window).
class FittingLabel : public QWidget
{
    Q_OBJECT

public:
    FittingLabel(const QFont &font, double leastScale, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    // Whether the whole text shows at the width it has, shrunk no further than its least scale.
    bool fitsWhole() const;
    void setColour(const QColor &colour);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont m_font;
    // The text's width at its least scale.
    int leastWidth() const;

    double m_leastScale;
    QString m_text;
    QColor m_colour;
};
