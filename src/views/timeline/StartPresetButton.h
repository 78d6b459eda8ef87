#pragma once

#include <QAbstractButton>

// A start preset ("−30m"): its label on a faint capsule, no bezel of its own.
class StartPresetButton final : public QAbstractButton
{
    Q_OBJECT

public:
    explicit StartPresetButton(const QString &label, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
