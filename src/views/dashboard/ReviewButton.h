#pragma once

#include "views/common/RingedButton.h"

// The sidebar's way to the review list while records wait for a category:
// an orange exclamation mark, "Review Activities" over the count, and a
// chevron, on a rounded orange tint that turns solid while the review tab is
// shown. Painted; its accessible name carries both lines, and the keyboard
// focus shows as the ring.
class ReviewButton final : public RingedButton
{
    Q_OBJECT

public:
    explicit ReviewButton(QWidget *parent = nullptr);

    int count() const { return m_count; }
    void setCount(int count);
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    // The second line: "N need categorizing".
    QString countText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void updateAccessibleName();

    int m_count = 0;
    bool m_selected = false;
};
