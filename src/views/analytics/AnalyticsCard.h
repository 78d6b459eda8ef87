#pragma once

#include <QFrame>
#include <QPixmap>

class QLabel;
class QVBoxLayout;

// A symbol in one colour, as the platform tints a template image; a drawn
// glyph (an emoji where the icon theme has none) keeps its own colours.
QPixmap tintedSymbol(const QString &symbol, const QColor &colour, int size, qreal devicePixelRatio);

// Fills the widget with a rounded panel of radius 12: the cards' background.
void paintPanel(QWidget *widget, const QColor &fill);

// The analytics sections' card: a column 10 apart, inset by 16, on a rounded
// panel of the control background, with the section's title at the top.
class AnalyticsCard : public QFrame
{
    Q_OBJECT

public:
    explicit AnalyticsCard(const QString &title, QWidget *parent = nullptr);

    QVBoxLayout *column() const { return m_column; }
    QLabel *title() const { return m_title; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_column;
    QLabel *m_title;
};
