/*
 * Paints the focus session rows by hand: a right-aligned position number, a purple dot, start
 * time, an arrow, end time, and the duration pinned to the right edge, with a thin divider between
 * rows. setSessions stores the rows and asks for new geometry, because sizeHint's height grows
 * with the row count; rowHeight comes from the bold caption font so every row fits its tallest
 * text.
 */
#include "views/analytics/SessionList.h"

#include <QFontMetrics>
#include <QPainter>

#include "views/common/Colors.h"
#include "views/common/DateText.h"
#include "views/common/TextStyles.h"

namespace {

constexpr int rowPadding = 2;
constexpr int spacing = 10; // between a row's items
// A divider sits rowGap below one row and rowGap above the next, so rows are 2 × rowGap + 1 apart.
constexpr int rowGap = 10; // between a row and a divider
// The position number is right-aligned in this width so that "9" and "10" line up on their last
// digit.
constexpr int indexBox = 14;
constexpr int dotSize = 7;

QFont captionFont(QFont::Weight weight = QFont::Normal)
{
    return TextStyles::font(TextStyles::Style::caption, weight);
}

QFont caption2Font()
{
    return TextStyles::font(TextStyles::Style::caption2);
}

} // namespace

SessionList::SessionList(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SessionList::setSessions(const QList<FocusSession> &sessions)
{
    // Equal lists return early, avoiding a geometry update that would make the parent layout run
    // again.
    if (sessions == m_sessions)
        return;
    m_sessions = sessions;
    QStringList description;
    for (const FocusSession &session : m_sessions)
        description.append(shortTimeText(session.startTime) + QStringLiteral(" to ") + shortTimeText(session.endTime)
            + u' ' + formatTime(session.duration));
    setAccessibleDescription(description.join(QStringLiteral(", ")));
    updateGeometry();
    update();
}

int SessionList::rowHeight() const
{
    return QFontMetrics(captionFont(QFont::DemiBold)).height() + 2 * rowPadding;
}

QSize SessionList::sizeHint() const
{
    const int count = int(m_sessions.size());
    // Rows plus one 21-high gap between each pair: with a row height of 18, three rows give 54 +
    // 42 = 96; no rows give 0.
    const int height = count == 0 ? 0 : count * rowHeight() + (count - 1) * (2 * rowGap + 1);
    return {300, height};
}

QSize SessionList::minimumSizeHint() const
{
    return {200, sizeHint().height()};
}

void SessionList::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor purple = Colors::systemPurple();
    const QColor secondary = Colors::secondaryLabel();
    const int height = rowHeight();
    for (int i = 0; i < m_sessions.size(); ++i) {
        const FocusSession &session = m_sessions[i];
        // Each row starts one row height plus a full gap below the previous one, matching
        // sizeHint.
        const double y = i * (height + 2 * rowGap + 1);
        // The lambda draws text vertically centred in the row and returns the x for the next item:
        // with no fixed width the box is the text's advance (+1 so the last pixel is not clipped),
        // otherwise the given width; spacing is added either way.
        const auto text = [&](double x, const QFont &font, const QColor &colour, const QString &shown,
                              Qt::Alignment alignment = Qt::AlignLeft, double width = -1) {
            const double advance = QFontMetrics(font).horizontalAdvance(shown);
            painter.setFont(font);
            painter.setPen(colour);
            painter.drawText(
                QRectF(x, y, width < 0 ? advance + 1 : width, height), alignment | Qt::AlignVCenter, shown);
            return x + (width < 0 ? advance : width) + spacing;
        };
        double x = text(0, caption2Font(), secondary, QString::number(i + 1), Qt::AlignRight, indexBox);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Colors::withOpacity(purple, 0.6));
        painter.drawEllipse(QRectF(x, y + (height - dotSize) / 2.0, dotSize, dotSize));
        x += dotSize + spacing;
        x = text(x, captionFont(), Colors::label(), shortTimeText(session.startTime));
        x = text(x, caption2Font(), secondary, QStringLiteral("\u2192"));
        text(x, captionFont(), Colors::label(), shortTimeText(session.endTime));
        const QString duration = formatTime(session.duration);
        const QFont bold = captionFont(QFont::DemiBold);
        // The duration is placed from the right edge, 1 in from it, so it lines up across rows
        // whatever the times on the left take.
        text(width() - QFontMetrics(bold).horizontalAdvance(duration) - 1, bold, purple, duration);
        // No divider after the last row, so sizeHint does not count a trailing gap.
        if (i + 1 < m_sessions.size()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(Colors::withOpacity(Colors::separator(), 0.5));
            painter.drawRect(QRectF(0, y + height + rowGap, width(), 1));
        }
    }
}
