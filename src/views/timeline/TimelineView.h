#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QDialog>
#include <QPointer>
#include <QTimeZone>

#include "data/models/ActivityRecord.h"
#include "views/common/DashboardTab.h"
#include "views/common/LatestLoad.h"
#include "views/timeline/TimelineSidePanel.h"
#include "views/timeline/TimelineState.h"

class ActivityListSection;
class Clock;
class Database;
class HourGridCanvas;
class QScrollArea;
class QHBoxLayout;
class QStackedLayout;
class QVBoxLayout;
class SelectedDay;
class FailureLine;
class TimelineDayHeader;
class TimelineFilterBar;

class QPropertyAnimation;
class QShortcut;

// The timeline tab: the records of one calendar day as a list of blocks or as
// chapters on an hour grid, the bars that pick the day and the filters, and a
// side panel for the selected block or chapter.
//
// All of its state is one TimelineState; every action goes through `reduce`,
// which says what reloads and what clears a selection. The day's records load
// off the main thread, the newest load winning; records of another day than
// the one in the header are never shown. Esc closes the side panel.
class TimelineView final : public DashboardTab
{
    Q_OBJECT

public:
    // Reads the records whose start lies in [from, to], on a pool thread.
    using DayFetch = std::function<QList<ActivityRecord>(double from, double to)>;
    using ManualSave = std::function<void(
        double start, double end, qint64 categoryID, const QString &title, const std::optional<QString> &notes)>;
    // Build the sheets' dialogs; the view opens them window-modal, runs their
    // callbacks and closes them. A dialog rejected by the window (Esc, its
    // close button) counts as dismissed.
    using ManualEntryFactory = std::function<QDialog *(QWidget *parent, double date, const QList<Category> &categories,
        ManualSave onSave, std::function<void()> onCancel)>;
    using EditSheetFactory = std::function<QDialog *(QWidget *parent, const ActivityRecord &record,
        const QList<Category> &categories, Database &database, std::function<void()> onDone)>;

    TimelineView(Database &database, const QList<Category> &categories, SelectedDay &selectedDay, const Clock &clock,
        QWidget *parent = nullptr);
    ~TimelineView() override;

    SelectedDay &selectedDay() const { return m_selectedDay; }
    const TimelineState &state() const { return m_state; }
    // The records shown: the last load of the selected day, empty until it arrives.
    const QList<ActivityRecord> &activities() const { return m_activities; }

    // Reloads the selected day's records in the background.
    void load();
    // Every action of the screen, its sections and its sheets.
    void dispatch(const TimelineAction &action);

    // The manual-entry sheet's save: stores the record, reloads when the
    // insert succeeded, closes the sheet.
    void saveManualEntry(
        double start, double end, qint64 categoryID, const QString &title, const std::optional<QString> &notes);

    void setDayFetch(DayFetch fetch) { m_fetch = std::move(fetch); }
    void setManualEntryFactory(ManualEntryFactory factory) { m_manualEntryFactory = std::move(factory); }
    void setEditSheetFactory(EditSheetFactory factory) { m_editSheetFactory = std::move(factory); }
    // The side panel shown, if any.
    TimelineSidePanel *sidePanel() const { return m_panelKey ? m_panel.data() : nullptr; }
    // Whether the side panel stands beside the day's list or canvas only,
    // below the day header and the filter bar (too narrow for the panel
    // beside the whole column), rather than beside the whole column.
    bool panelBelowBars() const { return m_panelBelowBars; }
    // The bars' width, or the list and the panel beside each other, below them.
    QSize minimumSizeHint() const override;
    // Why the last change made in the view could not be stored; hidden when it was.
    FailureLine *failureLine() const { return m_failure; }
    // The dialog of the sheet shown, if any.
    QDialog *sheet() const { return m_sheet; }
    // What the keyboard works on: the list of the day's blocks or the canvas,
    // by the mode shown.
    QWidget *dayContent() const;

signals:
    // A load of the selected day has been taken over and shown.
    void dayLoaded();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void categoriesChanged() override;

private:
    struct DayRecords
    {
        double dayStart = 0.0;
        QList<ActivityRecord> records;
    };

    QWidget *buildMainColumn();
    void applyRecords(const DayRecords &day);
    void followSharedDay(const QDate &date);
    void stepDay(int days);
    void refresh();
    void refreshHeader();
    void refreshList();
    void refreshCanvas();
    void refreshPanel();
    void slidePanel(bool open);
    // Beside the whole column where both fit, beside the list alone, below
    // the bars, where they do not: it never covers a control.
    void placePanel();
    void scrollToCurrentHour();
    void presentManualEntry();
    void presentEditSheet();
    void openSheet(QDialog *sheet, const QString &name, const TimelineAction &onWindowClose);
    void closeSheet();
    void closePanelFromKeyboard();
    // Tells a screen reader the records went to the category, the panel having closed.
    void announceMovedTo(qint64 categoryID);
    void returnFocusFromPanel();
    // True when every record was moved; otherwise none was and the view says why.
    bool recategorize(const QList<ActivityRecord> &records, qint64 categoryID);
    void deleteBlock(const TimelineBlock &block);
    double dayStart() const;

    Database &m_database;
    SelectedDay &m_selectedDay;
    const Clock &m_clock;
    QTimeZone m_zone;
    TimelineState m_state;
    QList<ActivityRecord> m_activities;
    DayFetch m_fetch;
    LatestLoad<DayRecords> m_loads;
    ManualEntryFactory m_manualEntryFactory;
    EditSheetFactory m_editSheetFactory;
    QPointer<QDialog> m_sheet;
    // Where the keyboard was when the sheet opened, to go back to when it closes.
    QPointer<QWidget> m_sheetOpener;

    TimelineDayHeader *m_header = nullptr;
    TimelineFilterBar *m_filterBar = nullptr;
    FailureLine *m_failure = nullptr;
    QWidget *m_modes = nullptr;
    QStackedLayout *m_modeStack = nullptr;
    ActivityListSection *m_list = nullptr;
    QScrollArea *m_canvasScroll = nullptr;
    HourGridCanvas *m_canvas = nullptr;
    QWidget *m_mainColumn = nullptr;
    QWidget *m_panelHost = nullptr;
    bool m_panelBelowBars = false;
    // The row of the list or canvas, where a panel goes at narrow widths.
    QHBoxLayout *m_contentRow = nullptr;
    QVBoxLayout *m_panelSlot = nullptr;
    QPointer<TimelineSidePanel> m_panel;
    // What the panel shows: the mode and the selection's id; none for no panel.
    std::optional<std::pair<TimelineViewMode, qint64>> m_panelKey;
    QPropertyAnimation *m_panelSlide = nullptr;
    QShortcut *m_closePanel = nullptr;
};
