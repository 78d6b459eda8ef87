#pragma once

#include <QLabel>

// Plain text on at most a given number of lines, the last one cut with an
// ellipsis to the width the layout gives it, instead of widening the view.
// It holds at most TextStyles::MaxShownChars of the text; its accessible name
// is the text it was given (cut the same way).
class ElidedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ElidedLabel(QWidget *parent = nullptr);
    ElidedLabel(const QString &text, QWidget *parent = nullptr);

    // Hides QLabel::setText: the text is bounded before Qt lays any of it out.
    void setText(const QString &text);

    int maximumLines() const { return m_maximumLines; }
    void setMaximumLines(int lines);

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return m_maximumLines > 1; }
    int heightForWidth(int width) const override;

    // The lines as painted at a width: at most maximumLines, the last elided.
    QStringList shownLines(int width) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_maximumLines = 1;
};
