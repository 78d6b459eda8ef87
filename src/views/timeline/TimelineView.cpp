#include "views/timeline/TimelineView.h"
#include "views/timeline/TimelineSheets.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QHBoxLayout>
#include <QApplication>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QListView>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "data/DBError.h"
#include "platform/LocalZone.h"
#include "data/Database.h"
#include "platform/Clock.h"
#include "views/common/DateText.h"
#include "views/common/Divider.h"
#include "views/common/Announcement.h"
#include "views/common/FailureLine.h"
#include "views/common/SelectedDay.h"
#include "views/timeline/ActivityDetailPanel.h"
#include "views/timeline/ActivityListSection.h"
#include "views/timeline/ChapterDetailPanel.h"
#include "views/timeline/HourGridCanvas.h"
#include "views/timeline/TimelineBlocks.h"
#include "views/timeline/TimelineCanvasGeometry.h"
#include "views/timeline/TimelineChapters.h"
#include "views/timeline/TimelineDay.h"
#include "views/timeline/TimelineDayHeader.h"
#include "views/timeline/TimelineFilterBar.h"
#include "views/timeline/TimelineLayout.h"
#include "views/timeline/TimelineSheet.h"
#include "views/timeline/TimelineTexts.h"

using namespace TimelineEvent;

namespace {
// The panel slides in and out over this long, easing in and out.
constexpr int kPanelSlideMs = 180;
// The canvas scrolls to the current hour this long after it comes into view.
constexpr int kAutoScrollDelayMs = 150;

QDateTime momentOf(double seconds, const QTimeZone &zone)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(std::floor(seconds * 1000.0)), zone);
}

} // namespace

TimelineView::TimelineView(Database &database, const QList<Category> &categories, SelectedDay &selectedDay,
    const Clock &clock, QWidget *parent)
    : DashboardTab(categories, parent),
      m_database(database),
      m_selectedDay(selectedDay),
      m_clock(clock),
      m_zone(LocalZone::current()),
      m_fetch([&db = database](double from, double to) { return db.fetchActivities(from, to); }),
      m_loads([] { return DayRecords {}; }, [this](const DayRecords &day) { applyRecords(day); }),
      // The edit sheet learns of the tracked record's edits once the
      // dashboard hands it the session manager.
      m_manualEntryFactory(manualEntrySheetFactory(clock)),
      m_editSheetFactory(editActivitySheetFactory(nullptr))
{
    setObjectName(QStringLiteral("timelineView"));
    m_state.selectedDate = momentOn(m_selectedDay.date(), m_clock.now(), m_zone);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_mainColumn = buildMainColumn();
    row->addWidget(m_mainColumn, 1);

    m_panelHost = new QWidget(this);
    m_panelHost->setObjectName(QStringLiteral("timelinePanelHost"));
    auto *host = new QHBoxLayout(m_panelHost);
    host->setContentsMargins(0, 0, 0, 0);
    host->setSpacing(0);
    host->addWidget(makeVerticalDivider(m_panelHost));
    m_panelSlot = new QVBoxLayout;
    m_panelSlot->setContentsMargins(0, 0, 0, 0);
    host->addLayout(m_panelSlot);
    m_panelHost->setMaximumWidth(0);
    m_panelHost->hide();
    row->addWidget(m_panelHost);
    m_panelSlide = new QPropertyAnimation(m_panelHost, "maximumWidth", this);
    m_panelSlide->setDuration(kPanelSlideMs);
    m_panelSlide->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_panelSlide, &QPropertyAnimation::finished, this, [this] {
        if (m_panelHost->maximumWidth() == 0)
            m_panelHost->hide();
    });

    // Only while a panel shows: otherwise Esc is the window's (a dialog's own dismissal).
    m_closePanel = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    m_closePanel->setContext(Qt::WidgetWithChildrenShortcut);
    m_closePanel->setEnabled(false);
    connect(m_closePanel, &QShortcut::activated, this, &TimelineView::closePanelFromKeyboard);

    connect(&m_selectedDay, &SelectedDay::dateChanged, this, &TimelineView::followSharedDay);
    refresh();
}

TimelineView::~TimelineView()
{
    m_loads.waitForAll();
}

QWidget *TimelineView::buildMainColumn()
{
    auto *main = new QWidget(this);
    main->setObjectName(QStringLiteral("timelineMainColumn"));
    auto *column = new QVBoxLayout(main);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_header = new TimelineDayHeader(
        {[this] { stepDay(-1); }, [this] { stepDay(1); }, [this] { dispatch(DateSelected {m_clock.now()}); },
            [this] { dispatch(ManualEntryRequested {}); }},
        main);
    column->addWidget(m_header);
    column->addWidget(makeDivider(main));
    m_filterBar = new TimelineFilterBar({[this](int seconds) { dispatch(MinDurationSelected {seconds}); },
                                            [this](bool on) { dispatch(SmartGroupSet {on}); },
                                            [this](TimelineViewMode mode) { dispatch(ViewModeSelected {mode}); }},
        main);
    column->addWidget(m_filterBar);
    column->addWidget(makeDivider(main));
    // Why a change made here (a delete, a new category) could not be stored.
    m_failure = new FailureLine(main);
    m_failure->setObjectName(QStringLiteral("timelineFailure"));
    m_failure->setContentsMargins(16, 6, 16, 6);
    column->addWidget(m_failure);

    // A plain holder, not a QStackedWidget: the bus shows that as an unnamed
    // "layered pane", which a screen reader says each time the keyboard
    // comes back to the day (Esc from a side panel).
    m_modes = new QWidget(main);
    m_modes->setObjectName(QStringLiteral("timelineModes"));
    m_modeStack = new QStackedLayout(m_modes);
    m_modeStack->setContentsMargins(0, 0, 0, 0);
    m_list = new ActivityListSection(
        {[this](const TimelineBlock &block) { dispatch(BlockTapped {block}); },
            [this](const TimelineBlock &block) { dispatch(EditRequested {block.primary()}); },
            [this](const TimelineBlock &block) { deleteBlock(block); }, [this] { dispatch(MinDurationSelected {0}); }},
        m_modes);
    m_modeStack->addWidget(m_list);
    m_canvasScroll = new QScrollArea(m_modes);
    m_canvasScroll->setObjectName(QStringLiteral("timelineCanvasScroll"));
    // Not a Tab stop of its own: the focus moves through its controls, which it scrolls into view.
    m_canvasScroll->setFocusPolicy(Qt::NoFocus);
    m_canvasScroll->setFrameShape(QFrame::NoFrame);
    m_canvasScroll->setWidgetResizable(true);
    m_canvas = new HourGridCanvas([this](const TimelineChapter &chapter) { dispatch(ChapterTapped {chapter}); });
    m_canvas->setZone(m_zone);
    m_canvasScroll->setWidget(m_canvas);
    m_modeStack->addWidget(m_canvasScroll);
    m_contentRow = new QHBoxLayout;
    m_contentRow->setContentsMargins(0, 0, 0, 0);
    m_contentRow->setSpacing(0);
    m_contentRow->addWidget(m_modes, 1);
    column->addLayout(m_contentRow, 1);
    return main;
}

double TimelineView::dayStart() const
{
    return dayBounds(m_state.selectedDate, m_zone).start;
}

void TimelineView::load()
{
    const DayBounds bounds = dayBounds(m_state.selectedDate, m_zone);
    m_loads.setLoader([fetch = m_fetch, bounds] { return DayRecords {bounds.start, fetch(bounds.start, bounds.end)}; });
    m_loads.start();
}

void TimelineView::applyRecords(const DayRecords &day)
{
    // The newest load is of the day in the header; this guards a result that
    // raced a change of day made since it started.
    if (day.dayStart != dayStart())
        return;
    m_activities = day.records;
    refresh();
    emit dayLoaded();
}

void TimelineView::dispatch(const TimelineAction &action)
{
    const TimelineState before = m_state;
    const TimelineTransition transition = reduce(m_state, action);
    m_state = transition.state;
    if (m_state.selectedDate != before.selectedDate) {
        // The records held are another day's: show none until the new day's arrive.
        if (dayBounds(before.selectedDate, m_zone).start != dayStart())
            m_activities.clear();
        m_selectedDay.setDate(momentOf(m_state.selectedDate, m_zone).date());
    }
    if (transition.reload)
        load();
    refresh();
    if (transition.scrollToCurrentHour)
        QTimer::singleShot(kAutoScrollDelayMs, this, &TimelineView::scrollToCurrentHour);

    if (!m_state.showManualEntry && before.showManualEntry)
        closeSheet();
    if (!m_state.editingActivity && before.editingActivity)
        closeSheet();
    if (m_state.showManualEntry && !before.showManualEntry)
        presentManualEntry();
    if (m_state.editingActivity && !before.editingActivity)
        presentEditSheet();
}

void TimelineView::followSharedDay(const QDate &date)
{
    if (date == momentOf(m_state.selectedDate, m_zone).date())
        return;
    dispatch(DateSelected {momentOn(date, m_clock.now(), m_zone)});
}

void TimelineView::stepDay(int days)
{
    dispatch(DateSelected {shiftDay(m_state.selectedDate, days, m_zone)});
    // The day's title changes away from the button the keyboard is on.
    Announcement::say(this, longDateText(momentOf(m_state.selectedDate, m_zone).date()));
}

void TimelineView::showEvent(QShowEvent *event)
{
    DashboardTab::showEvent(event);
    if (!event->spontaneous())
        dispatch(Shown {});
}

void TimelineView::categoriesChanged()
{
    m_panelKey.reset();
    refresh();
}

void TimelineView::refresh()
{
    refreshHeader();
    m_filterBar->setState(m_state.minDurationFilter, m_state.groupSameCategory, m_state.viewMode);
    m_modeStack->setCurrentIndex(m_state.viewMode == TimelineViewMode::list ? 0 : 1);
    if (m_state.viewMode == TimelineViewMode::list)
        refreshList();
    else
        refreshCanvas();
    refreshPanel();
}

void TimelineView::refreshHeader()
{
    // The summary counts the whole day, whatever the filters hide; it is read
    // anew on every rebuild, as the other tabs may have changed the day.
    const DaySummary summary = m_database.daySummary(m_state.selectedDate);
    const QString day = longDateText(momentOf(m_state.selectedDate, m_zone).date());
    m_header->setDay(day, daySummaryText(summary), isSameDay(m_state.selectedDate, m_clock.now(), m_zone));
    // The day content is named with its day: a screen reader entering it
    // (from the calendar's Enter, or by Tab) says which day it shows.
    const QString canvasName = QStringLiteral("Day timeline, ") + day;
    if (m_canvas->accessibleName() != canvasName) {
        m_canvas->setAccessibleName(canvasName);
        m_list->listView()->setAccessibleName(QStringLiteral("Activities, ") + day);
    }
}

void TimelineView::refreshList()
{
    m_list->setBlocks(computeBlocks(m_activities, m_state.minDurationFilter, m_state.groupSameCategory), categories(),
        m_zone, m_state.minDurationFilter > 0);
    m_list->setSelectedID(m_state.selectedBlock ? m_state.selectedBlock->id() : -1);
}

void TimelineView::refreshCanvas()
{
    const DayBounds bounds = dayBounds(m_state.selectedDate, m_zone);
    const QList<TimelineChapter> chapters
        = computeChapters(m_activities, m_state.minDurationFilter, m_state.groupSameCategory);
    // The clock is read at each rebuild: the line stays where it was drawn until the next one.
    const double now = m_clock.now();
    m_canvas->setData(layoutChapters(chapters, bounds.start, bounds.length()), categories(),
        m_state.selectedChapter ? m_state.selectedChapter->id() : -1,
        isSameDay(m_state.selectedDate, now, m_zone) ? std::optional(nowLineY(now, bounds.start)) : std::nullopt);
}

void TimelineView::refreshPanel()
{
    std::optional<std::pair<TimelineViewMode, qint64>> key;
    if (m_state.viewMode == TimelineViewMode::list && m_state.selectedBlock)
        key = std::pair(TimelineViewMode::list, m_state.selectedBlock->id());
    else if (m_state.viewMode == TimelineViewMode::timeline && m_state.selectedChapter)
        key = std::pair(TimelineViewMode::timeline, m_state.selectedChapter->id());
    if (key == m_panelKey && (m_panel || !key))
        return;
    const bool wasOpen = m_panelKey.has_value();
    m_panelKey = key;
    m_closePanel->setEnabled(key.has_value());
    returnFocusFromPanel();
    if (!key) {
        // The old panel slides out with its content and goes afterwards.
        slidePanel(false);
        return;
    }
    if (m_panel) {
        // Deleted later: the panel's own button may be what got us here.
        m_panel->hide();
        m_panel->deleteLater();
    }
    if (key->first == TimelineViewMode::list) {
        const TimelineBlock block = *m_state.selectedBlock;
        m_panel = new ActivityDetailPanel(block, categories(), m_zone,
            {[this] { dispatch(BlockPanelClosed {}); },
                [this, block](qint64 categoryID) {
                    if (recategorize(block.activities, categoryID)) {
                        dispatch(BlockRecategorized {});
                        announceMovedTo(categoryID);
                    }
                },
                [this](const ActivityRecord &record) { dispatch(EditRequested {record}); },
                [this, block] { deleteBlock(block); }},
            m_panelHost);
    } else {
        const TimelineChapter chapter = *m_state.selectedChapter;
        m_panel = new ChapterDetailPanel(chapter, categories(), m_zone,
            {[this] { dispatch(ChapterPanelClosed {}); },
                [this, chapter](qint64 categoryID) {
                    // Idle records too: the chapter is moved as a whole.
                    if (recategorize(chapter.activities, categoryID)) {
                        dispatch(ChapterRecategorized {});
                        announceMovedTo(categoryID);
                    }
                },
                [this](const ActivityRecord &record) { dispatch(EditRequested {record}); }},
            m_panelHost);
    }
    m_panelSlot->addWidget(m_panel);
    if (!wasOpen || !m_panelHost->isVisible())
        slidePanel(true);
    // The keyboard stays on the day; what opened beside it is told.
    const QString title = key->first == TimelineViewMode::list
        ? m_state.selectedBlock->primary().displayTitle()
        : m_state.selectedChapter->primaryActivity().displayTitle();
    Announcement::say(this, QStringLiteral("Detail: ") + title);
}

void TimelineView::announceMovedTo(qint64 categoryID)
{
    // The panel has closed on the change; what it did is told.
    for (const Category &category : categories())
        if (category.id == categoryID)
            Announcement::say(this, QStringLiteral("Moved to ") + category.name);
}

void TimelineView::closePanelFromKeyboard()
{
    if (!m_panelKey)
        return;
    dispatch(m_panelKey->first == TimelineViewMode::list ? TimelineAction(BlockPanelClosed {})
                                                         : TimelineAction(ChapterPanelClosed {}));
}

void TimelineView::returnFocusFromPanel()
{
    // A panel that goes (closed, replaced, or after its action) takes the
    // focus with it: the keyboard goes on where the panel was opened from.
    if (m_panelHost->isAncestorOf(QApplication::focusWidget()))
        dayContent()->setFocus(Qt::OtherFocusReason);
}

QWidget *TimelineView::dayContent() const
{
    if (m_state.viewMode == TimelineViewMode::list)
        return m_list->listView();
    return m_canvas;
}

void TimelineView::slidePanel(bool open)
{
    const int target = open ? TimelineSidePanel::width + 1 : 0;
    if (open)
        m_panelHost->show();
    // A panel on its way out still shows its buttons for the slide: a second
    // click on one must not repeat what the first did.
    m_panelHost->setAttribute(Qt::WA_TransparentForMouseEvents, !open);
    if (!open && m_panelHost->isAncestorOf(QApplication::focusWidget()))
        QApplication::focusWidget()->clearFocus();
    m_panelSlide->stop();
    m_panelSlide->setStartValue(qMin(m_panelHost->maximumWidth(), TimelineSidePanel::width + 1));
    m_panelSlide->setEndValue(target);
    m_panelSlide->start();
}

void TimelineView::resizeEvent(QResizeEvent *event)
{
    DashboardTab::resizeEvent(event);
    placePanel();
}

QSize TimelineView::minimumSizeHint() const
{
    return m_mainColumn->minimumSizeHint();
}

void TimelineView::placePanel()
{
    // The day header and the filter bar keep their whole width: a panel
    // beside the whole column where the width holds both, else beside the
    // list or canvas alone, below the bars, which then gets narrower.
    const int panelWidth = TimelineSidePanel::width + 1;
    const int bars = std::max(m_header->minimumSizeHint().width(), m_filterBar->minimumSizeHint().width());
    const bool belowBars = width() < std::max(bars, m_modes->minimumSizeHint().width()) + panelWidth;
    if (belowBars == m_panelBelowBars)
        return;
    m_panelBelowBars = belowBars;
    // Moving to another parent hides it and drops the focus it holds: both are given back.
    const bool shown = !m_panelHost->isHidden();
    QPointer<QWidget> focus
        = m_panelHost->isAncestorOf(QApplication::focusWidget()) ? QApplication::focusWidget() : nullptr;
    auto *outer = static_cast<QHBoxLayout *>(layout());
    (belowBars ? static_cast<QLayout *>(outer) : m_contentRow)->removeWidget(m_panelHost);
    (belowBars ? m_contentRow : outer)->addWidget(m_panelHost);
    m_panelHost->setVisible(shown);
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
}

void TimelineView::scrollToCurrentHour()
{
    if (m_state.viewMode != TimelineViewMode::timeline)
        return;
    const int hour = autoScrollHour(m_clock.now(), m_zone);
    m_canvasScroll->verticalScrollBar()->setValue(int(hourRowTop(hour)));
}

bool TimelineView::recategorize(const QList<ActivityRecord> &records, qint64 categoryID)
{
    // Every record, the ones already in the category too: each is marked
    // approved. All of them or none, so the panel stays open on a failure
    // with the list as the database holds it.
    QList<Database::CategoryChange> changes;
    for (const ActivityRecord &record : records)
        changes.append({record.id, categoryID});
    try {
        m_database.updateActivityCategories(changes, true);
    } catch (const DBError &error) {
        m_failure->showFailure(QStringLiteral("Could not change the category"), error);
        return false;
    }
    m_failure->clearFailure();
    return true;
}

void TimelineView::deleteBlock(const TimelineBlock &block)
{
    // Only the longest record goes; the block's others come back after the reload.
    if (!m_database.deleteActivity(block.primary().id)) {
        m_failure->showFailure(QStringLiteral("Could not delete the activity"), m_database.lastWriteError());
        return;
    }
    m_failure->clearFailure();
    dispatch(BlockDeleted {block.id()});
    Announcement::say(this, QStringLiteral("Activity deleted"));
}

void TimelineView::saveManualEntry(
    double start, double end, qint64 categoryID, const QString &title, const std::optional<QString> &notes)
{
    std::optional<DBError> failure;
    if (storeManualEntry(m_database, start, end, categoryID, title, notes, &failure)) {
        m_failure->clearFailure();
        dispatch(ManualEntrySaved {true});
        Announcement::say(this, QStringLiteral("Activity added"));
        return;
    }
    // Not stored: the sheet stays with what was entered and says why.
    if (auto *sheet = qobject_cast<TimelineSheet *>(m_sheet.data()))
        sheet->showSaveFailure(failure);
    else
        m_failure->showFailure(QStringLiteral("Could not save the activity"), failure);
}

void TimelineView::presentManualEntry()
{
    if (!m_manualEntryFactory) {
        dispatch(ManualEntryClosed {});
        return;
    }
    openSheet(m_manualEntryFactory(
                  this, m_state.selectedDate, categories(),
                  [this](double start, double end, qint64 categoryID, const QString &title,
                      const std::optional<QString> &notes) { saveManualEntry(start, end, categoryID, title, notes); },
                  [this] { dispatch(ManualEntryClosed {}); }),
        QStringLiteral("manualEntrySheet"), ManualEntryClosed {});
}

void TimelineView::presentEditSheet()
{
    // Closed by the window, the edit sheet reloads nothing and keeps the selections.
    if (!m_editSheetFactory) {
        dispatch(EditDismissed {});
        return;
    }
    openSheet(
        m_editSheetFactory(this, *m_state.editingActivity, categories(), m_database, [this] { dispatch(EditDone {}); }),
        QStringLiteral("editActivitySheet"), EditDismissed {});
}

void TimelineView::openSheet(QDialog *sheet, const QString &name, const TimelineAction &onWindowClose)
{
    m_sheet = sheet;
    m_sheetOpener = QApplication::focusWidget();
    sheet->setObjectName(name);
    sheet->setWindowModality(Qt::WindowModal);
    // Esc or the window's close button: the platform's own dismissal.
    connect(sheet, &QDialog::finished, this, [this, onWindowClose] { dispatch(onWindowClose); });
    sheet->open();
}

void TimelineView::closeSheet()
{
    if (!m_sheet)
        return;
    QDialog *sheet = m_sheet;
    m_sheet = nullptr;
    // Closing it ourselves is not the window's dismissal.
    disconnect(sheet, nullptr, this, nullptr);
    sheet->hide();
    sheet->deleteLater();
    // The keyboard goes back where the sheet was opened from (the panel's
    // edit button), else to the day; the canvas keeps its scroll and card.
    // A panel the save closed still shows as it slides out, and then hides
    // its button with the focus on it: the day takes the keyboard then too.
    const bool openerGoing = m_sheetOpener && !m_panelKey && m_panelHost->isAncestorOf(m_sheetOpener);
    QWidget *back = m_sheetOpener && m_sheetOpener->isVisible() && !openerGoing ? m_sheetOpener.data() : dayContent();
    if (isVisible())
        back->setFocus(Qt::ActiveWindowFocusReason);
}
