/*
 * A read-only, selectable text field that shows an address on the panel's background, wrapping it
 * anywhere and growing in height with its wrapped lines up to a set maximum. Its height comes from
 * laying out the shown text at a given width (lineCount), capped by the maximum (heightForWidth),
 * which sizeHint and resizeEvent feed to the layout. Copying a selection that reaches the cut
 * gives the rest of the full address.
 */
#include "views/timeline/UrlField.h"

#include <QMimeData>
#include <QTextCursor>
#include <QTextLayout>
#include <QWheelEvent>

#include "views/common/TextStyles.h"

namespace {
// The same wrap mode the editor is given, so lineCount breaks lines where the editor does.
QTextOption wrapOption()
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}
} // namespace

// The maximum is clamped to at least one line: 0 becomes 1.
UrlField::UrlField(const QString &url, int maximumLines, QWidget *parent)
    : QPlainTextEdit(parent), m_url(url), m_maximumLines(qMax(1, maximumLines))
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFrameShape(QFrame::NoFrame);
    setContentsMargins(0, 0, 0, 0);
    setViewportMargins(0, 0, 0, 0);
    document()->setDocumentMargin(0);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    // It sits on the panel's background like a label.
    viewport()->setAutoFillBackground(false);
    setPlainText(TextStyles::bounded(url));
    setAccessibleName(QStringLiteral("URL"));
    setAccessibleDescription(TextStyles::bounded(url));
    // Ignored width lets the layout set the width; Fixed height with height-for-width makes the
    // layout ask heightForWidth.
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int UrlField::lineCount(int width) const
{
    // No width to lay out at: counted as one line.
    if (width <= 0)
        return 1;
    QTextLayout layout(toPlainText(), font());
    layout.setTextOption(wrapOption());
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The editor wraps a hair inside its viewport for the cursor.
        line.setLineWidth(width - document()->documentMargin() * 2 - 1);
        ++lines;
    }
    layout.endLayout();
    return qMax(1, lines);
}

int UrlField::heightForWidth(int width) const
{
    // Example: 3 wrapped lines, a maximum of 2, line spacing 16 gives 2 × 16 + 2 = 34 pixels.
    return qMin(lineCount(width), m_maximumLines) * fontMetrics().lineSpacing() + 2;
}

QSize UrlField::sizeHint() const
{
    // Never asks for the address's width: a long one must not widen the panel.
    return {0, heightForWidth(width())};
}

QSize UrlField::minimumSizeHint() const
{
    return {0, fontMetrics().lineSpacing() + 2};
}

void UrlField::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    // A new width can change the wrapped line count; the comparison keeps a matching height from
    // asking again.
    if (height() != heightForWidth(width()))
        updateGeometry();
}

QMimeData *UrlField::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return nullptr;
    const qsizetype start = cursor.selectionStart();
    const qsizetype end = cursor.selectionEnd();
    const qsizetype shown = toPlainText().size();
    // The shown text is the address up to the cut and an ellipsis standing for the rest.
    const bool reachesCut = shown < m_url.size() && end >= shown;
    auto *data = new QMimeData;
    data->setText(reachesCut ? m_url.mid(start) : m_url.mid(start, end - start));
    return data;
}

void UrlField::wheelEvent(QWheelEvent *event)
{
    // Ignored, so the wheel event goes to the parent widget.
    event->ignore();
}
