#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

#include "views/menubar/QuickSummaryFigures.h"

// The month's time by category as one strip of rounded segments, left to
// right from the largest; segments that run past the strip are cut at its end.
class CategoryStrip final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Height = 18;

    explicit CategoryStrip(QWidget *parent = nullptr);

    // The categories largest first, their colours in the same order, and the
    // month's total they are shares of.
    void setData(const QList<CategorySeconds> &categories, const QList<QColor> &colours, qint64 totalSeconds);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<CategorySeconds> m_categories;
    QList<QColor> m_colours;
    qint64 m_total = 0;
};
