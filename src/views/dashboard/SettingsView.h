#pragma once

#include <functional>

#include "views/common/DashboardTab.h"

class Database;

// The settings tab: the categories and the removal of old data. After each
// change of the categories it reads them again and hands the new list back,
// so the dashboard and its other tabs see it.
class SettingsView final : public DashboardTab
{
    Q_OBJECT

public:
    using CategoriesWritten = std::function<void(const QList<Category> &categories)>;

    SettingsView(Database &database, const QList<Category> &categories, CategoriesWritten onCategoriesWritten,
        QWidget *parent = nullptr);

    // After an add, edit or delete: reads the categories and hands them back.
    void reloadCategories();

private:
    Database &m_database;
    CategoriesWritten m_onCategoriesWritten;
};
