#pragma once

#include <functional>

#include <QMessageBox>

// Asks whether Tidewatch may turn on the desktop's accessibility support so
// that it can read which page a browser shows. It does not wait for the
// answer: it stays open beside the user's work and goes away once answered.
class AccessibilityQuestion final : public QMessageBox
{
    Q_OBJECT
public:
    explicit AccessibilityQuestion(std::function<void()> onAgree, QWidget *parent = nullptr);

    // Shows a new question that deletes itself once answered.
    static void ask(std::function<void()> onAgree);

private:
    QPushButton *m_turnOn; // "turnOnButton"
    QPushButton *m_notNow; // "notNowButton"
};
