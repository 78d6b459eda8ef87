/*
 * Builds the analytics title row, whose range picker is a row of RangeSegment buttons in one
 * exclusive QButtonGroup, and below it the day selector row of earlier, date, later and Today.
 * User actions leave only through the onRange, onStep and onToday callbacks, each skipped while
 * unset. The header does not change the shown date or hide rows by itself. The owner pushes its
 * state back through setState, which checks the range's segment, makes it the only Tab stop, shows
 * the day selector only for Day, and disables later and Today on the current day.
 */
#include "views/analytics/AnalyticsHeader.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "views/common/Colors.h"
#include "views/common/DateText.h"
#include "views/common/RingedButton.h"
#include "views/common/SymbolIcons.h"
#include "views/common/TextStyles.h"

using TextStyles::Style;

namespace {

// Fixed width of the whole picker, which the Expanding segments divide among themselves.
constexpr int pickerWidth = 360;

// Corner radius of the picker's shared outline; the checked fill inside a shown ring uses 2 less.
constexpr qreal segmentRadius = 6.0;

// One segment of the range picker: the segments joined in one rounded
// outline, the chosen one filled with the accent colour; painted from the
// palette's colours, so it reads under a light and a dark style alike. The
// chosen segment is the picker's only Tab stop, as in a group of radio
// buttons: Tab enters at the range shown, Left and Right choose the range
// beside it (the keyboard goes with the choice), Space and Enter choose the
// range the keyboard is on.
class RangeSegment final : public RingedButton
{
public:
    // The first and last flags decide which ends of the shared outline this segment shows rounded.
    RangeSegment(const QString &text, bool first, bool last, QWidget *parent)
        : RingedButton(parent), m_first(first), m_last(last)
    {
        setText(text);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setFont(TextStyles::font(Style::subheadline));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    // Preferred size is the text advance plus 8 pixels on each side, and the font height plus 4
    // above and below.
    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        return {metrics.horizontalAdvance(text()) + 16, metrics.height() + 8};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset puts the 1-pixel outline on pixel centres, so it stays sharp under
        // antialiasing.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // The picker's outline, of which this segment shows its own part.
        const qreal reach = 2 * segmentRadius;
        // Inner edges reach 12 pixels past the widget, so their rounded corners fall outside and
        // are clipped away. For example, a middle segment 72 wide gets an outline from -11.5 to
        // 83.5, clipped to 0..72, which leaves straight sides. Only the picker's outer ends keep
        // their corners.
        const QRectF outline = box.adjusted(m_first ? 0 : -reach, 0, m_last ? 0 : reach, 0);
        QPainterPath shape;
        shape.addRoundedRect(outline, segmentRadius, segmentRadius);
        // Clipping to this widget keeps the extended outline from painting beyond its own
        // rectangle.
        p.setClipRect(rect());
        QColor fill = Colors::controlBackground();
        // The hover tint applies only to unchecked segments; it mixes the label colour into the
        // background by 0.06.
        if (underMouse() && !isChecked())
            fill = Colors::mix(fill, Colors::label(), 0.06);
        p.fillPath(shape, fill);
        if (isChecked()) {
            QPainterPath chosen;
            // When the ring is shown, the accent fill is the rounded box that fillBox gives, with
            // radius 4, instead of the whole shape.
            if (isRingShown())
                chosen.addRoundedRect(fillBox(box), segmentRadius - 2, segmentRadius - 2);
            else
                chosen = shape;
            p.fillPath(chosen, Colors::accent());
        }
        p.setPen(QPen(Colors::separator(), 1.0));
        p.drawPath(shape);
        // Every segment but the first draws the divider on its own left edge, so each join gets
        // exactly one line.
        if (!m_first)
            p.drawLine(box.topLeft(), box.bottomLeft());
        p.setClipping(false);
        // Checked text takes the palette's highlighted-text colour so it reads on the accent fill.
        p.setPen(isChecked() ? Colors::palette().color(QPalette::HighlightedText) : Colors::label());
        p.setFont(font());
        p.drawText(rect(), Qt::AlignCenter, text());
        // Ring corners match the outline: 6 at the picker's two ends and 3 on inner segments.
        paintRing(p, rect(), m_first || m_last ? segmentRadius : 3.0);
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        // Left gives -1 and Right +1. Any other key gives 0 and goes to the base class, as does a
        // segment that is in no group.
        const int step = event->key() == Qt::Key_Left ? -1 : event->key() == Qt::Key_Right ? 1 : 0;
        if (step == 0 || !group()) {
            RingedButton::keyPressEvent(event);
            return;
        }
        const QList<QAbstractButton *> segments = group()->buttons();
        // The neighbour is found by position in the group's button list, which the header fills in
        // AnalyticsRange::all() order. For example, Left from Week (index 2) reaches Today (index
        // 1).
        const qsizetype next = segments.indexOf(this) + step;
        // The key is accepted even at either end, so it does not travel further; there is no
        // wrap-around.
        event->accept();
        if (next < 0 || next >= segments.size())
            return;
        // Focus moves first, then click() makes the group emit idClicked, so the owner hears of
        // the new range just as it would from a mouse click.
        segments.at(next)->setFocus(Qt::TabFocusReason);
        segments.at(next)->click();
    }

    void enterEvent(QEnterEvent *event) override
    {
        // Repaint whenever hover changes, because paintEvent reads underMouse() to choose the
        // tint.
        update();
        RingedButton::enterEvent(event);
    }
    void leaveEvent(QEvent *event) override
    {
        update();
        RingedButton::leaveEvent(event);
    }

private:
    bool m_first;
    bool m_last;
};

// Makes an auto-raised tool button showing a symbol icon; its accessible name and tooltip both
// come from that symbol's entry meaning.
QToolButton *stepButton(const QString &symbol, const QString &objectName, QWidget *parent)
{
    auto *button = new RingedToolButton(parent);
    button->setObjectName(objectName);
    button->setIcon(symbolIcon(symbol));
    button->setAutoRaise(true);
    button->setAccessibleName(symbolEntry(symbol).meaning);
    button->setToolTip(symbolEntry(symbol).meaning);
    return button;
}

} // namespace

AnalyticsHeader::AnalyticsHeader(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("analyticsHeader"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto *top = new QHBoxLayout;
    top->addWidget(TextStyles::makeLabel(
        QStringLiteral("Analytics"), TextStyles::font(Style::title2, QFont::Bold), Colors::label(), this));
    top->addStretch(1);
    auto *picker = new QWidget(this);
    picker->setObjectName(QStringLiteral("rangePicker"));
    picker->setAccessibleName(QStringLiteral("Range"));
    picker->setFixedWidth(pickerWidth);
    auto *segments = new QHBoxLayout(picker);
    segments->setContentsMargins(0, 0, 0, 0);
    segments->setSpacing(0);
    m_ranges = new QButtonGroup(this);
    m_ranges->setExclusive(true);
    // Segments are made in all() order, which the arrow keys rely on. The group id is int(range),
    // so idClicked's id converts straight back to a TimeRange.
    for (TimeRange range : AnalyticsRange::all()) {
        auto *segment = new RangeSegment(AnalyticsRange::label(range), range == AnalyticsRange::all().first(),
            range == AnalyticsRange::all().last(), picker);
        // The object name drops the spaces from the label, so "3 Months" becomes "range3Months".
        segment->setObjectName(QStringLiteral("range") + AnalyticsRange::label(range).remove(u' '));
        m_ranges->addButton(segment, int(range));
        segments->addWidget(segment);
    }
    // The header only reports the click; the owner calls setState to move focus and update the day
    // selector.
    connect(m_ranges, &QButtonGroup::idClicked, this, [this](int id) {
        if (onRange)
            onRange(TimeRange(id));
    });
    top->addWidget(picker);
    column->addLayout(top);

    m_daySelector = new QWidget(this);
    m_daySelector->setObjectName(QStringLiteral("daySelector"));
    auto *selector = new QHBoxLayout(m_daySelector);
    selector->setContentsMargins(4, 0, 4, 0);
    selector->setSpacing(8);
    // The earlier-day button steps -1 and the later-day button +1; both reach the owner through
    // onStep.
    auto *previous = stepButton(QStringLiteral("chevron.left"), QStringLiteral("previousDay"), m_daySelector);
    connect(previous, &QToolButton::clicked, this, [this] {
        if (onStep)
            onStep(-1);
    });
    // The date text stays empty until setState fills it.
    m_date = TextStyles::makeLabel({}, TextStyles::font(Style::subheadline, QFont::Medium), Colors::label(), this);
    m_date->setObjectName(QStringLiteral("selectedDate"));
    m_next = stepButton(QStringLiteral("chevron.right"), QStringLiteral("nextDay"), m_daySelector);
    connect(m_next, &QToolButton::clicked, this, [this] {
        if (onStep)
            onStep(1);
    });
    auto *today = new RingedToolButton(m_daySelector);
    today->setObjectName(QStringLiteral("todayButton"));
    today->setText(QStringLiteral("Today"));
    today->setFont(TextStyles::font(Style::caption));
    today->setAutoRaise(true);
    connect(today, &QToolButton::clicked, this, [this] {
        if (onToday)
            onToday();
    });
    m_today = today;
    selector->addWidget(previous);
    // Stretches on both sides centre the date within the row.
    selector->addStretch(1);
    selector->addWidget(m_date);
    selector->addStretch(1);
    selector->addWidget(m_next);
    selector->addWidget(m_today);
    column->addWidget(m_daySelector);
}

void AnalyticsHeader::setState(TimeRange range, const QDate &day, bool isToday)
{
    // Precondition: range has a segment, meaning it is in all(); otherwise button() returns null.
    m_ranges->button(int(range))->setChecked(true);
    // Only the checked segment takes Tab focus, while the others accept clicks only, as in a group
    // of radio buttons.
    for (QAbstractButton *segment : m_ranges->buttons())
        segment->setFocusPolicy(segment->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    // The day selector row is shown only for Day.
    m_daySelector->setVisible(range == TimeRange::day);
    m_date->setText(longDateText(day));
    // On the current day, later and Today are disabled, so stepping cannot move past today.
    m_next->setEnabled(!isToday);
    m_today->setEnabled(!isToday);
}
