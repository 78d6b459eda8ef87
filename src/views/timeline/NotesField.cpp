#include "views/timeline/NotesField.h"

#include <algorithm>

#include <QFontMetrics>
#include <QTextBlock>
#include <QTextLayout>

NotesField::NotesField(const QString &placeholder, const QString &text, QWidget *parent) : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("notesField"));
    setAccessibleName(QStringLiteral("Notes"));
    setPlaceholderText(placeholder);
    setPlainText(text);
    // Tab moves on to the buttons; notes hold no tab stops.
    setTabChangesFocus(true);
    // Lines wrap at the field's width; only the vertical bar may show, past four lines.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QPlainTextEdit::textChanged, this, &NotesField::fitText);
    fitText();
}

int NotesField::heightForLines(int lines) const
{
    const QMargins margins = contentsMargins();
    return lines * fontMetrics().lineSpacing() + int(2 * document()->documentMargin()) + margins.top()
        + margins.bottom();
}

void NotesField::fitText()
{
    // The plain text layout counts wrapped lines per block.
    int lines = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        lines += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
    const int height = heightForLines(std::clamp(lines, minLines, maxLines));
    if (height != this->height()) {
        setFixedHeight(height);
        updateGeometry();
    }
}

QSize NotesField::sizeHint() const
{
    return {QPlainTextEdit::sizeHint().width(), height()};
}

QSize NotesField::minimumSizeHint() const
{
    return {100, heightForLines(minLines)};
}

void NotesField::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    // Lines wrap anew at the new width.
    fitText();
}
