#pragma once

#include <QAbstractButton>
#include <QColor>

// The round done toggle of a task row: an open ring in the accent colour, or
// a filled secondary circle with a check mark once the task is done.
class DoneToggle : public QAbstractButton
{
    Q_OBJECT

public:
    explicit DoneToggle(QWidget *parent = nullptr);

    bool isDone() const { return m_done; }
    void setDone(bool done);
    void setAccent(const QColor &accent);

    QSize sizeHint() const override { return {Size, Size}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static constexpr int Size = 20;

    bool m_done = false;
    QColor m_accent;
};
