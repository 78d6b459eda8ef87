/*
 * A non-modal question box that asks whether to turn on the desktop's accessibility support, and
 * runs the caller's callback only when Turn On is clicked. ask() is the usual entry: it builds a
 * parentless box on the heap, shows it and lets it delete itself when closed, so the caller keeps
 * no pointer and the callback lives only as long as the box.
 */
#include "app/AccessibilityQuestion.h"

#include <QPushButton>

AccessibilityQuestion::AccessibilityQuestion(std::function<void()> onAgree, QWidget *parent) : QMessageBox(parent)
{
    setObjectName(QStringLiteral("accessibilityQuestion"));
    setWindowTitle(QStringLiteral("Tidewatch"));
    setIcon(QMessageBox::Question);
    // Plain text keeps the strings from being read as rich text.
    setTextFormat(Qt::PlainText);
    setText(QStringLiteral("Let Tidewatch see which website you are on?"));
    setInformativeText(QStringLiteral(
        "Tidewatch can read the address of the active tab in Chromium, Chrome, Brave, Edge, Vivaldi and Opera "
        "through the desktop's accessibility support, which is off. With it on, a browser shows its tabs from its "
        "next start: restart the browser if it is open.\n\nWithout it, Tidewatch keeps tracking window titles, "
        "and asks again in a week at the earliest."));
    m_turnOn = addButton(QStringLiteral("Turn On"), QMessageBox::AcceptRole);
    m_turnOn->setObjectName(QStringLiteral("turnOnButton"));
    m_notNow = addButton(QStringLiteral("Not Now"), QMessageBox::RejectRole);
    m_notNow->setObjectName(QStringLiteral("notNowButton"));
    // Enter picks Turn On; Escape and closing count as Not Now, which never runs the callback.
    setDefaultButton(m_turnOn);
    setEscapeButton(m_notNow);
    setWindowModality(Qt::NonModal);
    // It comes up at start-up, perhaps while the user types elsewhere.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The callback is moved into the lambda, and an empty one is skipped instead of called.
    connect(this, &QMessageBox::buttonClicked, this, [this, onAgree = std::move(onAgree)](QAbstractButton *button) {
        if (button == m_turnOn && onAgree)
            onAgree();
    });
}

void AccessibilityQuestion::ask(std::function<void()> onAgree)
{
    // No parent, so WA_DeleteOnClose is what frees it.
    auto *question = new AccessibilityQuestion(std::move(onAgree));
    question->setAttribute(Qt::WA_DeleteOnClose);
    question->show();
}
