#pragma once

#include <QColor>
#include <QWidget>

// A row whose background is a translucent tint (the running timer, the
// review banner, the live card), or clear without one. A radius rounds it.
class TintedRow : public QWidget
{
    Q_OBJECT

public:
    explicit TintedRow(QWidget *parent = nullptr);

    QColor tint() const { return m_tint; }
    void setTint(const QColor &tint);
    double radius() const { return m_radius; }
    void setRadius(double radius);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_tint = Qt::transparent;
    double m_radius = 0.0;
};
