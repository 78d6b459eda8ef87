#pragma once

#include <QColor>
#include <QWidget>

// The bar of one category: a faint track with the category's share filled in.
class CategoryBarTrack : public QWidget
{
    Q_OBJECT

public:
    CategoryBarTrack(const QColor &colour, double fraction, QWidget *parent = nullptr);

    double fraction() const { return m_fraction; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_colour;
    double m_fraction;
};
