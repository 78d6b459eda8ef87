#pragma once

#include <QList>
#include <QWidget>

#include "data/models/Category.h"

// A view the dashboard shows in its detail pane. The dashboard builds one
// when its tab is selected and deletes it when another is; while shown it
// hands it the category list again after every reload, which the tab takes
// without losing its own state.
class DashboardTab : public QWidget
{
    Q_OBJECT

public:
    explicit DashboardTab(const QList<Category> &categories = {}, QWidget *parent = nullptr);

    const QList<Category> &categories() const { return m_categories; }
    void setCategories(const QList<Category> &categories);

protected:
    // Called after the list changed; the tab redraws what depends on it.
    virtual void categoriesChanged() { }

private:
    QList<Category> m_categories;
};
