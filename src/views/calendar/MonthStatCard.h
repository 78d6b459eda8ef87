#pragma once

#include <QColor>
#include <QWidget>

class QLabel;

// One figure of the month summary: the value large and bold in the card's
// colour over its title, on a rounded fill of that colour.
class MonthStatCard final : public QWidget
{
    Q_OBJECT

public:
    explicit MonthStatCard(const QString &title, QWidget *parent = nullptr);

    void setValue(const QString &value, const QColor &colour);
    QString value() const;
    QColor colour() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_value;
    QColor m_colour;
};
