#pragma once

#include <QFrame>

// The "regular material": a rounded, slightly translucent panel in the
// window colour of the style (light or dark) with a thin
// border in the secondary colour at 20% opacity. Popups, the popover and the
// dashboard's cards put their content inside one.
class MaterialCard : public QFrame
{
    Q_OBJECT

public:
    explicit MaterialCard(QWidget *parent = nullptr);

    double radius() const { return m_radius; }
    void setRadius(double radius);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_radius = 16.0;
};
