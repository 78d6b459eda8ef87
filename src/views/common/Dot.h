#pragma once

#include <QColor>
#include <QWidget>

// A filled circle of a fixed diameter: a category's colour, a productivity tone.
class Dot : public QWidget
{
    Q_OBJECT

public:
    explicit Dot(int diameter, QWidget *parent = nullptr);

    QColor colour() const { return m_colour; }
    void setColour(const QColor &colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_colour = Qt::gray;
};
