#pragma once

#include <QColor>
#include <QFrame>

class FittingLabel;
class QLabel;

// One figure of the statistics row: a symbol in the card's colour, the value
// large and bold, the title below it, on a faint fill of the same colour.
class StatCard : public QFrame
{
    Q_OBJECT

public:
    StatCard(const QString &title, const QString &symbol, const QColor &colour, QWidget *parent = nullptr);

    QString value() const;
    void setValue(const QString &value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_colour;
    FittingLabel *m_value;
};
