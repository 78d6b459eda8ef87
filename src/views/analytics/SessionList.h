#pragma once

#include <QList>
#include <QWidget>

#include "views/analytics/AnalyticsFigures.h"

// The focus card's rows, painted: position, a dot, start → end and the
// session's time, with a divider between rows.
class SessionList : public QWidget
{
    Q_OBJECT

public:
    explicit SessionList(QWidget *parent = nullptr);

    const QList<FocusSession> &sessions() const { return m_sessions; }
    // Only the sessions to list; the card says how many more there are.
    void setSessions(const QList<FocusSession> &sessions);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int rowHeight() const;

    QList<FocusSession> m_sessions;
};
