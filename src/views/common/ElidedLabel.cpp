#include "views/common/ElidedLabel.h"

#include <QPainter>
#include <QTextLayout>

#include "views/common/TextStyles.h"

ElidedLabel::ElidedLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

ElidedLabel::ElidedLabel(const QString &text, QWidget *parent) : ElidedLabel(parent)
{
    setText(text);
}

void ElidedLabel::setText(const QString &text)
{
    const QString shown = TextStyles::bounded(text);
    if (shown == QLabel::text())
        return;
    // Named first: a label with a name of its own tells the bus nothing more
    // when its text changes, so a new title is one name change, not two.
    setAccessibleName(shown);
    QLabel::setText(shown);
    updateGeometry();
}

void ElidedLabel::setMaximumLines(int lines)
{
    m_maximumLines = qMax(1, lines);
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(m_maximumLines > 1);
    setSizePolicy(policy);
    updateGeometry();
    update();
}

QSize ElidedLabel::minimumSizeHint() const
{
    return {0, fontMetrics().height() + contentsMargins().top() + contentsMargins().bottom()};
}

QSize ElidedLabel::sizeHint() const
{
    // Never asks for the text's width: a long title must not widen the view.
    return {0, hasHeightForWidth() ? heightForWidth(width()) : minimumSizeHint().height()};
}

int ElidedLabel::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    const int lines = qMax(1, int(shownLines(width - margins.left() - margins.right()).size()));
    return lines * fontMetrics().lineSpacing() + margins.top() + margins.bottom();
}

QStringList ElidedLabel::shownLines(int width) const
{
    const QString full = text();
    if (full.isEmpty() || width <= 0)
        return {};
    const QFontMetrics metrics = fontMetrics();
    if (m_maximumLines == 1)
        return {metrics.elidedText(full, Qt::ElideRight, width)};

    QTextLayout layout(full, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (lines.size() == m_maximumLines - 1) {
            // The last line allowed takes the rest of the text, elided.
            lines.append(metrics.elidedText(full.mid(line.textStart()).simplified(), Qt::ElideRight, width));
            break;
        }
        lines.append(full.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

void ElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.setFont(font());
    const QRect box = contentsRect();
    const QStringList lines = shownLines(box.width());
    const int lineHeight = fontMetrics().lineSpacing();
    // One line centres vertically, as a QLabel does; several start at the top.
    int y = lines.size() == 1 ? box.top() + (box.height() - lineHeight) / 2 : box.top();
    for (const QString &line : lines) {
        painter.drawText(QRect(box.left(), y, box.width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += lineHeight;
    }
}
