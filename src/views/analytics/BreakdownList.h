#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QWidget>

// The lines of a breakdown card, painted: an icon, a name, a bar filled to
// the line's fraction and the time, each line the same height.
class BreakdownList : public QWidget
{
    Q_OBJECT

public:
    struct Line
    {
        QString icon; // an emoji; empty to draw the list's symbol
        QString name;
        double fraction = 0.0;
        QColor fill;
        QString time;

        bool operator==(const Line &) const = default;
    };

    // The measures and fonts of one card's lines.
    struct Look
    {
        int iconBox = 18;
        QFont iconFont;
        QString symbol; // a symbol name, drawn where a line has no emoji
        QFont nameFont;
        int nameBox = 0; // 0: the name shares the width with the bar
        double barHeight = 6;
        double barRadius = 3;
        QFont timeFont;
        int timeBox = 44;
        int spacing = 8;
        int lineSpacing = 10;
    };

    explicit BreakdownList(const Look &look, QWidget *parent = nullptr);

    const QList<Line> &lines() const { return m_lines; }
    void setLines(const QList<Line> &lines);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int lineHeight() const;
    int timeWidth() const;

    Look m_look;
    QList<Line> m_lines;
};
