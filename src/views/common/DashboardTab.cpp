/*
 * Keeps the category list and calls the subclass hook categoriesChanged whenever it is replaced.
 */
#include "views/common/DashboardTab.h"

DashboardTab::DashboardTab(const QList<Category> &categories, QWidget *parent)
    : QWidget(parent), m_categories(categories)
{
}

void DashboardTab::setCategories(const QList<Category> &categories)
{
    m_categories = categories;
    categoriesChanged();
}
