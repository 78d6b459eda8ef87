#pragma once

#include <QPlainTextEdit>

// A notes field that grows with its text from two lines to four, then scrolls.
class NotesField final : public QPlainTextEdit
{
    Q_OBJECT

public:
    static constexpr int minLines = 2;
    static constexpr int maxLines = 4;

    NotesField(const QString &placeholder, const QString &text, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int heightForLines(int lines) const;
    void fitText();
};
