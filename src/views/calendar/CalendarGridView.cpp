/*
 * Runs the calendar tab: a header with month step buttons and a title, then the MonthGrid and the
 * MonthSummary, all inside a scroll area. m_shown names the month. refresh() brings the header,
 * the grid's slots and the grid's moment to it at once. loadMonth() hands a loader for that month
 * to m_loads, whose result reaches applyMonth() and goes to both the grid and the summary.
 * Stepping and a non-spontaneous show each refresh and then load; a tap on a cell comes back
 * through tapDay().
 */
#include "views/calendar/CalendarGridView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QScrollArea>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/Clock.h"
#include "platform/DayKey.h"
#include "platform/LocalZone.h"
#include "views/calendar/CalendarMonth.h"
#include "views/calendar/MonthGrid.h"
#include "views/calendar/MonthSummary.h"
#include "views/common/Announcement.h"
#include "views/common/Colors.h"
#include "views/common/SelectedDay.h"
#include "views/common/SymbolIcons.h"
#include "views/common/TextStyles.h"
#include "views/common/RingedButton.h"

namespace {

// A flat header button with a symbol icon; the same name serves as its accessible name and its
// tooltip.
QToolButton *makeStepButton(const QString &symbol, const QString &name, QWidget *parent)
{
    auto *button = new RingedToolButton(parent);
    button->setIcon(symbolIcon(symbol));
    button->setIconSize(QSize(18, 18));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setAccessibleName(name);
    button->setToolTip(name);
    return button;
}

} // namespace

// The database, the selected day and the clock are held by reference, and the month loader and the
// grid's now source capture the database and the clock, so all three must outlive the view. No
// month is loaded here: the first load starts when the tab is shown or stepped.
CalendarGridView::CalendarGridView(Database &database, const QList<Category> &categories, SelectedDay &selectedDay,
    DayTap onDayTap, const Clock &clock, QWidget *parent)
    : DashboardTab(categories, parent),
      m_database(database),
      m_selectedDay(selectedDay),
      m_onDayTap(std::move(onDayTap)),
      m_clock(clock),
      // The current month, whatever day the dashboard has selected.
      m_shown(localDate(clock.now())),
      m_monthLoader([&database](int year, int month) { return loadMonthData(database, year, month); }),
      m_loads([] { return MonthData(); }, [this](const MonthData &data) { applyMonth(data); })
{
    setObjectName(QStringLiteral("calendarGridView"));

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("calendarContent"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(20);
    column->addWidget(buildHeader());
    m_grid = new MonthGrid(content);
    column->addWidget(m_grid);
    m_summary = new MonthSummary(content);
    column->addWidget(m_summary);
    column->addStretch(1);

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("calendarScroll"));
    // Not a Tab stop of its own: the focus moves through its controls, which it scrolls into view.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The window's own colour behind the content, not the scroll area's base.
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    // The grid gets its own way to read the clock, beside the moment refresh() hands it through
    // setNow.
    m_grid->setNowSource([&clock] { return clock.now(); });
    connect(m_grid, &MonthGrid::dayClicked, this, &CalendarGridView::tapDay);
    connect(&m_selectedDay, &SelectedDay::dateChanged, m_grid, &MonthGrid::setSelectedDay);
    // The connection covers later changes only, so the current selection is copied once here.
    m_grid->setSelectedDay(m_selectedDay.date());
    // The summary starts on an empty month until the first load arrives.
    m_summary->setData({}, {}, this->categories());
    refresh();
}

QWidget *CalendarGridView::buildHeader()
{
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("monthHeader"));
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    m_back = makeStepButton(QStringLiteral("chevron.left"), QStringLiteral("Previous Month"), header);
    m_back->setObjectName(QStringLiteral("previousMonthButton"));
    m_forward = makeStepButton(QStringLiteral("chevron.right"), QStringLiteral("Next Month"), header);
    m_forward->setObjectName(QStringLiteral("nextMonthButton"));
    m_title = TextStyles::makeLabel(
        QString(), TextStyles::font(TextStyles::Style::title2, QFont::Bold), Colors::label(), header);
    m_title->setObjectName(QStringLiteral("monthTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    row->addWidget(m_back);
    row->addStretch(1);
    row->addWidget(m_title);
    row->addStretch(1);
    row->addWidget(m_forward);
    connect(m_back, &QToolButton::clicked, this, [this] { stepMonth(-1); });
    connect(m_forward, &QToolButton::clicked, this, [this] { stepMonth(1); });
    return header;
}

void CalendarGridView::tapDay(const QDate &day)
{
    // Asked again at the tap: the grid's picture may be older than the clock.
    if (!day.isValid() || CalendarMonth::isFuture(day, m_clock.now(), LocalZone::current()))
        return;
    m_selectedDay.setDate(day);
    if (m_onDayTap)
        m_onDayTap(day);
}

void CalendarGridView::stepMonth(int months)
{
    // Only a forward step is checked: from a month already after the current one it is refused, so
    // with today in June 2026 a step from June reaches July, and from July nothing happens. A
    // backward step is always taken.
    const QDate target = CalendarMonth::step(m_shown, months);
    if (months > 0 && CalendarMonth::isFutureMonth(m_shown, localDate(m_clock.now())))
        return;
    m_shown = target;
    // The title, the forward button and the grid's slots change at once; the grid and the summary
    // keep the previous data until the load finishes and applyMonth() replaces it.
    refresh();
    loadMonth();
    // The month's title changes away from the button the keyboard is on.
    Announcement::say(this, m_title->text());
}

void CalendarGridView::showEvent(QShowEvent *event)
{
    DashboardTab::showEvent(event);
    // An event from the window system, such as the window coming back from minimized, is skipped;
    // showing the tab from the application refreshes and reloads the shown month.
    if (event->spontaneous())
        return;
    refresh();
    loadMonth();
}

void CalendarGridView::categoriesChanged()
{
    // The loaded maps are reused and nothing is read again; only the categories passed on change.
    m_summary->setData(m_data.summaries, m_data.pomoCounts, categories());
}

void CalendarGridView::loadMonth()
{
    const int year = m_shown.year();
    const int month = m_shown.month();
    // The year and month are captured by value along with a copy of m_monthLoader, so the job
    // reads neither this view nor a later step or setMonthLoader.
    m_loads.setLoader([loader = m_monthLoader, year, month] { return loader(year, month); });
    m_loads.start();
}

void CalendarGridView::applyMonth(const MonthData &data)
{
    // Both maps come in together, so the grid and the summary show one month.
    m_data = data;
    m_grid->setData(m_data.summaries, m_data.pomoCounts);
    m_summary->setData(m_data.summaries, m_data.pomoCounts, categories());
    // The refresh after the data also brings the grid's moment up to date.
    refresh();
}

void CalendarGridView::refresh()
{
    const QDate today = localDate(m_clock.now());
    m_title->setText(CalendarMonth::title(m_shown, QLocale()));
    // Matches stepMonth's check: the button is off exactly when a forward step would be refused.
    m_forward->setEnabled(!CalendarMonth::isFutureMonth(m_shown, today));
    m_grid->setSlots(CalendarMonth::daySlots(m_shown.year(), m_shown.month()));
    m_grid->setNow(m_clock.now(), LocalZone::current());
}
