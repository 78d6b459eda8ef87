#pragma once

#include <functional>
#include <optional>

#include "data/DBError.h"
#include "views/common/SheetFit.h"

class FailureLine;
class QPushButton;
class QVBoxLayout;

// What the timeline's two sheets share: a window-modal dialog over the
// dashboard, 520 wide, its sections one under another, and a row of "Cancel"
// and a prominent confirming button at the bottom. A sheet reports through
// its callbacks and never closes itself: its presenter does, with close().
// Esc and the window's close button dismiss it as the desktop does, which
// the presenter hears as rejected().
class TimelineSheet : public SheetFit::Dialog
{
    Q_OBJECT

public:
    static constexpr int sheetWidth = 520;

    // Ends the sheet after its presenter handled a button; no rejected().
    void closeSheet();
    // A save that could not be stored: the sheet stays with everything
    // entered and says why in one line above its buttons, so Save can be
    // pressed again.
    void showSaveFailure(const std::optional<DBError> &error);
    FailureLine *failureLine() const { return m_failure; }

protected:
    TimelineSheet(const QString &title, QWidget *parent);

    // The sheet's body, which scrolls where the screen is too low for it.
    QVBoxLayout *sections() const { return m_sections; }
    // A titled section: its heading over the content, `spacing` apart.
    QWidget *addSection(const QString &heading, int spacing, QWidget *content);
    // "Cancel", a space, then the confirming button, which is returned. Neither
    // is pressed by Return: a new line in the notes must not save.
    QPushButton *addButtonRow(
        const QString &confirm, const std::function<void()> &onCancel, const std::function<void()> &onConfirm);

    // The Tab chain follows the sections as they read, top to bottom.
    void showEvent(QShowEvent *event) override;

private:
    QVBoxLayout *m_sections;
    // The failure line and the buttons, below the body.
    QVBoxLayout *m_footer;
    FailureLine *m_failure = nullptr;
};
