#pragma once

#include <QColor>

#include "views/common/RingedButton.h"

// The round done toggle of a task row: an open ring in the accent colour, or
// a filled secondary circle with a check mark once the task is done. Its
// accessible name names the task it acts on; it rings itself when reached
// from the keyboard.
class DoneToggle : public RingedButton
{
    Q_OBJECT

public:
    explicit DoneToggle(QWidget *parent = nullptr);

    bool isDone() const { return m_done; }
    void setDone(bool done);
    void setAccent(const QColor &accent);
    // The title of the task it completes: "Mark as done: <title>".
    void setSubject(const QString &title);

    QSize sizeHint() const override { return {Size, Size}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void updateName();

    static constexpr int Size = 24;
    static constexpr int Inset = 4;

    bool m_done = false;
    QColor m_accent;
    QString m_subject;
};
