#pragma once

#include <functional>

#include <QWidget>

class QLabel;
class QToolButton;

// The bar above the day: the previous and next day arrows around the day's
// long date and its summary, "Today" and the button that adds a record by
// hand. It keeps nothing: the screen hands it what to show after each change.
class TimelineDayHeader final : public QWidget
{
    Q_OBJECT

public:
    struct Actions
    {
        std::function<void()> previous;
        std::function<void()> next;
        std::function<void()> today;
        std::function<void()> add;
    };

    explicit TimelineDayHeader(Actions actions, QWidget *parent = nullptr);

    void setDay(const QString &title, const QString &summary, bool isToday);

private:
    QToolButton *plainButton(const QString &symbol, const QString &name, const QString &objectName);

    Actions m_actions;
    QLabel *m_title;
    QLabel *m_summary;
    QToolButton *m_next;
};
