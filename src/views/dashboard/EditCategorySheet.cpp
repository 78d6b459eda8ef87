/*
 * Fills the shared category form with the edit texts and the category's current values, and turns
 * its confirm into one edited category.
 */
#include "views/dashboard/EditCategorySheet.h"

#include "views/dashboard/SettingsFigures.h"

EditCategorySheet::EditCategorySheet(const Category &category, Save onSave, Cancel onCancel, QWidget *parent)
    : CategorySheet(
        {QStringLiteral("Edit Category"), QStringLiteral("Icon"), QStringLiteral("Save")}, category.name, category.icon,
        category.productivity,
        [category, onSave = std::move(onSave)](
            const QString &name, const QString &icon, Category::Productivity productivity) {
            // Without a save callback, confirming does nothing.
            if (onSave)
                onSave(editedCategory(category, name, icon, productivity));
        },
        std::move(onCancel), parent),
      m_category(category)
{
    setObjectName(QStringLiteral("editCategorySheet"));
}
