#pragma once

#include <QComboBox>

#include "views/common/Ringed.h"

// A combo box drawn as the style draws it, with the dashboard's focus ring in
// place of the style's faint focus frame, shown as on every other control.
class RingedComboBox final : public Ringed<QComboBox>
{
public:
    using Ringed<QComboBox>::Ringed;

protected:
    void paintEvent(QPaintEvent *event) override;
};
