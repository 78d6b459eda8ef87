#pragma once

#include <functional>

#include "views/dashboard/CategorySheet.h"

// Changes the name, icon and productivity of one category. "Save" hands the
// category on with everything else as it was (id, colour, parent, system
// flag, place in the list); the sheet itself writes nothing.
class EditCategorySheet final : public CategorySheet
{
    Q_OBJECT

public:
    using Save = std::function<void(const Category &edited)>;

    EditCategorySheet(const Category &category, Save onSave, Cancel onCancel, QWidget *parent = nullptr);

    const Category &category() const { return m_category; }

private:
    Category m_category;
};
