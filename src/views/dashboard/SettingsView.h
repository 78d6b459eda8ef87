#pragma once

#include <functional>
#include <optional>

#include <QPointer>

#include "views/common/DashboardTab.h"
#include "views/dashboard/SettingsFigures.h"

#include "views/dashboard/EditCategorySheet.h"

class CategoryRow;
class Clock;
class Database;
class FailureLine;
class QLabel;
class QVBoxLayout;

// The settings tab: the categories with their productivity, a sheet to add
// one, the edit sheet, deletion, and the removal of old records. After each
// change of the categories it reads them again and hands the new list back,
// so the dashboard and its other tabs see what the database holds. Nothing
// asks for confirmation. A change that cannot be stored (a name another
// category has, a lock, a full disk) is told: a sheet stays open with what
// was typed and says why, a deletion says why under the list.
class SettingsView final : public DashboardTab
{
    Q_OBJECT

public:
    using CategoriesWritten = std::function<void(const QList<Category> &categories)>;

    SettingsView(Database &database, const QList<Category> &categories, CategoriesWritten onCategoriesWritten,
        const Clock &clock, QWidget *parent = nullptr);

    // After an add, edit or delete: reads the categories and hands them back.
    void reloadCategories();

    void showNewCategorySheet();
    void showEditSheet(const Category &category);
    void deleteCategory(const Category &category);
    void deleteDataOlderThan(DataAge age);

    // The sheet up, if any.
    CategorySheet *newCategorySheet() const { return m_newSheet; }
    EditCategorySheet *editSheet() const { return m_editSheet; }
    QList<CategoryRow *> rows() const { return m_rows; }
    FailureLine *categoryFailure() const { return m_categoryFailure; }
    FailureLine *dataFailure() const { return m_dataFailure; }
    // What the last deletion of old data did.
    QLabel *dataResult() const { return m_dataResult; }

signals:
    // Old records were deleted: counts kept elsewhere (the records waiting
    // for review) may have changed.
    void recordsDeleted();

protected:
    void categoriesChanged() override;

private:
    QWidget *buildDataManagement(QWidget *parent);
    void refreshRows();
    // Moves the category failure line under the row of that category.
    void placeCategoryFailure(qint64 categoryID);
    void addCategory(const QString &name, const QString &icon, Category::Productivity productivity);
    void saveCategory(const Category &edited);
    void closeNewSheet();
    void closeEditSheet();

    Database &m_database;
    CategoriesWritten m_onCategoriesWritten;
    const Clock &m_clock;

    // The new-category sheet's fields, kept between openings: "Cancel" keeps
    // what was typed, "Add" clears the name and icon but keeps the productivity.
    QString m_newName;
    QString m_newIcon = newCategoryIcon;
    Category::Productivity m_newProductivity = Category::Productivity::neutral;

    QVBoxLayout *m_rowColumn = nullptr;
    QList<CategoryRow *> m_rows;
    FailureLine *m_categoryFailure = nullptr;
    FailureLine *m_dataFailure = nullptr;
    QLabel *m_dataResult = nullptr;
    QPointer<CategorySheet> m_newSheet;
    QPointer<EditCategorySheet> m_editSheet;
};
