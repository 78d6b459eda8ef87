#pragma once

#include <QPlainTextEdit>

// A page address shown on at most a few wrapped lines that the user can
// select, with the selection drawn, and copy. The field lays out at most
// TextStyles::MaxShownChars of it, but a copy takes the stored address: a
// selection that reaches the cut takes everything after it too. The wheel
// scrolls the view around the field, not the field.
class UrlField final : public QPlainTextEdit
{
    Q_OBJECT

public:
    UrlField(const QString &url, int maximumLines, QWidget *parent = nullptr);

    QString url() const { return m_url; }
    // The lines the address takes at a width, before the limit.
    int lineCount(int width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    QMimeData *createMimeDataFromSelection() const override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QString m_url;
    int m_maximumLines;
};
