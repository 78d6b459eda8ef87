#pragma once

#include <functional>

#include <QList>

#include "data/models/ActivityRecord.h"
#include "data/models/Category.h"
#include "views/timeline/SheetValues.h"
#include "views/timeline/TimelineSheet.h"

class Database;
class QLabel;
class QPushButton;
class NotesField;
class SheetCategoryGrid;
class SheetTimeSection;

// "Edit Activity": corrects one stored record's times, category and notes.
// "Save Changes" writes them (the category approved, the times with their
// duration, the notes unless the field is empty), all or none, then calls
// onDone; when they cannot be stored the sheet stays open and says why.
// "Cancel" only calls onDone.
class EditActivitySheet final : public TimelineSheet
{
    Q_OBJECT

public:
    EditActivitySheet(const ActivityRecord &activity, const QList<Category> &categories, Database &database,
        QWidget *parent = nullptr);

    const ActivityRecord &activity() const { return m_activity; }

    std::function<void()> onDone;
    // After the writes of a save, before onDone: what was written.
    std::function<void(const EditActivityValues &)> onSaved;

private:
    QWidget *makeHeader();
    QWidget *makeSummary();
    void save();
    void cancel();
    void showTimes();
    void showCategory();

    ActivityRecord m_activity;
    QList<Category> m_categories;
    Database &m_database;
    QLabel *m_summaryIcon = nullptr;
    SheetTimeSection *m_times = nullptr;
    SheetCategoryGrid *m_grid = nullptr;
    NotesField *m_notes = nullptr;
    QPushButton *m_save = nullptr;
};
