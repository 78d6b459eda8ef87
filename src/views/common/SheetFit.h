#pragma once

#include <QDialog>
#include <QScrollArea>

// A sheet fits the screen it opens on: no taller than the room of the
// screen's free area (below its panels, with room for the title bar), at
// the height its content asks for wherever that fits.
namespace SheetFit {

// Sizes `sheet` for its screen; call before it shows.
void fitToScreen(QDialog *sheet);

// A sheet that sizes itself for its screen each time it opens.
class Dialog : public QDialog
{
    Q_OBJECT

public:
    using QDialog::QDialog;

    void setVisible(bool visible) override;
};

// A sheet's body, which scrolls when the sheet has less room than the body
// needs. It asks for its content's whole height, so a sheet opens at full
// height wherever the screen has room for it.
class Body final : public QScrollArea
{
    Q_OBJECT

public:
    explicit Body(QWidget *content, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

} // namespace SheetFit
