#pragma once

#include <QColor>
#include <QPushButton>

// A small rounded answer button: an optional emoji, a text, tinted with a
// colour (a category's colour in the popups).
class Chip : public QPushButton
{
    Q_OBJECT

public:
    explicit Chip(const QString &icon, const QString &text, const QColor &tint, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon;
    QColor m_tint;
};
