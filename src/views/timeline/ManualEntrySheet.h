#pragma once

#include <functional>
#include <optional>

#include <QList>

#include "data/models/Category.h"
#include "views/timeline/TimelineSheet.h"

class QLineEdit;
class QPushButton;
class NotesField;
class SheetCategoryGrid;
class SheetTimeSection;

// "Add Activity": time the tracker could not see (a meeting away from the
// desk), entered by hand. It stores nothing itself: "Add Activity" hands the
// five values to onSave, "Cancel" calls onCancel.
class ManualEntrySheet final : public TimelineSheet
{
    Q_OBJECT

public:
    // Start, end, category id, title ("Manual Activity" when left empty) and
    // notes (none when left empty), exactly as typed.
    using SaveHandler = std::function<void(double, double, qint64, const QString &, const std::optional<QString> &)>;

    // Starts one hour before `now` and ends at `now`, in "Learning".
    ManualEntrySheet(const QList<Category> &categories, double now, QWidget *parent = nullptr);

    SaveHandler onSave;
    std::function<void()> onCancel;

private:
    void save();
    void showTimes();

    SheetTimeSection *m_times;
    QLineEdit *m_title;
    SheetCategoryGrid *m_categories;
    NotesField *m_notes;
    QPushButton *m_add;
};
