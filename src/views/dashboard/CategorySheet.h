#pragma once

#include <functional>
#include <optional>

#include "data/DBError.h"
#include "data/models/Category.h"
#include "views/common/SheetFit.h"

class FailureLine;
class QButtonGroup;
class QLineEdit;
class QPushButton;

// The small form over the dashboard that names a category: an emoji field,
// a name field, a segmented productivity picker, "Cancel" and a confirming
// button, disabled only while the name is empty (a name of spaces counts).
// The new-category sheet and the edit sheet are this form with their own
// texts. It never closes itself: the confirming button and "Cancel" report
// through their callbacks, and Esc or the window's close button count as
// "Cancel"; the presenter closes it.
class CategorySheet : public SheetFit::Dialog
{
    Q_OBJECT

public:
    struct Texts
    {
        QString heading;
        QString iconPlaceholder;
        QString confirm;
    };
    using Confirm = std::function<void(const QString &name, const QString &icon, Category::Productivity)>;
    using Cancel = std::function<void()>;

    CategorySheet(const Texts &texts, const QString &name, const QString &icon, Category::Productivity productivity,
        Confirm onConfirm, Cancel onCancel, QWidget *parent = nullptr);

    QString name() const;
    QString icon() const;
    Category::Productivity productivity() const;

    // A confirm that could not be stored: the sheet keeps what was typed and
    // says why above its buttons.
    void showSaveFailure(const std::optional<DBError> &error);
    FailureLine *failureLine() const { return m_failure; }

    // Esc and the platform's own close: "Cancel", the presenter closes.
    void reject() override;
    // The presenter's close: hides the sheet now and deletes it once the
    // click that led here has been delivered.
    void dismiss();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void confirm();

    QLineEdit *m_icon;
    QLineEdit *m_name;
    QButtonGroup *m_productivity;
    QPushButton *m_confirm;
    FailureLine *m_failure;
    Confirm m_onConfirm;
    Cancel m_onCancel;
};
