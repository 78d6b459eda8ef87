#pragma once

#include <QAbstractButton>
#include <QColor>

// An answer chip of the floating popups: an emoji over a small label on a
// tinted rounded background, filling its grid cell. The whole area clicks.
class PopupChip final : public QAbstractButton
{
    Q_OBJECT
public:
    struct Tint
    {
        QColor color;
        qreal fillOpacity;
        qreal borderOpacity;
    };

    PopupChip(const QString &icon, const QString &label, const Tint &tint, bool wrapLabel, QWidget *parent = nullptr);

    QString icon() const { return m_icon; }
    QString label() const { return m_label; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return m_wrapLabel; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int labelHeight(int width) const;

    QString m_icon;
    QString m_label;
    Tint m_tint;
    bool m_wrapLabel;
};
