#include "views/dashboard/SettingsView.h"

#include "data/Database.h"
#include "views/common/PlaceholderContent.h"

SettingsView::SettingsView(
    Database &database, const QList<Category> &categories, CategoriesWritten onCategoriesWritten, QWidget *parent)
    : DashboardTab(categories, parent), m_database(database), m_onCategoriesWritten(std::move(onCategoriesWritten))
{
    setObjectName(QStringLiteral("settingsView"));
    fillPlaceholder(this, QStringLiteral("Settings"), QStringLiteral("gearshape.fill"));
}

void SettingsView::reloadCategories()
{
    const QList<Category> categories = m_database.fetchCategories();
    setCategories(categories);
    if (m_onCategoriesWritten)
        m_onCategoriesWritten(categories);
}
