#pragma once

#include <functional>

#include <QList>
#include <QWidget>

#include "data/DBError.h"
#include "data/models/Category.h"

class FailureLine;
class QGridLayout;

// The "Welcome back!" question after a long absence: how long the user was
// away, five quick answers and "Dismiss". Every answer hands back a category
// id; closing the panel and storing the answer are the host's work. It never
// answers by itself.
class IdleReturnView final : public QWidget
{
    Q_OBJECT
public:
    struct Option
    {
        QString icon;
        QString label;
        qint64 categoryID;
    };

    // The answers offered, in order: Break, Lunch, On Call, Away, Meeting.
    static const QList<Option> &options();
    // What "Dismiss" answers: the away category.
    static constexpr qint64 kDismissCategoryID = Category::awayID;

    IdleReturnView(double idleDuration, std::function<void(qint64)> onResolve, QWidget *parent = nullptr);

    double idleDuration() const { return m_idleDuration; }
    // The host could not store the answer: the popup says why and stays for another.
    void showFailure(const DBError &error);
    FailureLine *failureLine() const { return m_failure; }

private:
    double m_idleDuration;
    std::function<void(qint64)> m_onResolve;
    FailureLine *m_failure = nullptr;
};
