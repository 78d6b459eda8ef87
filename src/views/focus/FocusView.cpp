#include "views/focus/FocusView.h"

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QShowEvent>
#include <QBoxLayout>

#include "core/PomodoroTimer.h"
#include "data/Database.h"
#include "views/common/Colors.h"
#include "views/common/Divider.h"
#include "views/common/PomodoroColors.h"
#include "views/focus/TaskSection.h"
#include "views/focus/TimerSection.h"
#include "views/focus/TimerSettingsSheet.h"

using namespace Qt::StringLiterals;

FocusView::FocusView(PomodoroTimer &timer, Database &database, QWidget *parent)
    : DashboardTab({}, parent),
      m_timer(timer),
      m_database(database),
      m_taskLoad([&database] { return database.fetchTodayTodos(); },
          [this](const QList<TodoItem> &tasks) { applyTasks(tasks); })
{
    setObjectName(u"focusView"_s);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Colors::windowBackground());
    setPalette(palette);

    m_arrangement = new QBoxLayout(QBoxLayout::TopToBottom, this);
    m_arrangement->setContentsMargins(0, 0, 0, 0);
    m_arrangement->setSpacing(0);
    m_timerSection = new TimerSection(m_timer, this);
    m_timerSection->setOnOpenSettings([this] { openSettings(); });
    m_arrangement->addWidget(m_timerSection);
    m_arrangement->addWidget(m_belowTimer = makeDivider(this));
    m_arrangement->addWidget(m_besideTimer = makeVerticalDivider(this));
    m_besideTimer->hide();
    m_taskSection = new TaskSection(
        m_timer, m_database, [this] { loadTasks(); }, this);
    m_arrangement->addWidget(m_taskSection, 1);

    connect(&m_timer, &PomodoroTimer::modeChanged, this, &FocusView::applyMode);
    applyMode();
}

FocusView::~FocusView() = default;

void FocusView::showEvent(QShowEvent *event)
{
    DashboardTab::showEvent(event);
    // The window the tab is shown in hears the space bar that its controls left.
    if (window() != m_spaceWindow) {
        if (m_spaceWindow)
            m_spaceWindow->removeEventFilter(this);
        m_spaceWindow = window();
        m_spaceWindow->installEventFilter(this);
    }
    if (!event->spontaneous())
        loadTasks();
}

QSize FocusView::minimumSizeHint() const
{
    const QSize timer = m_timerSection->minimumSizeHint();
    const QSize tasks = m_taskSection->minimumSizeHint();
    return {timer.width() + 1 + tasks.width(), std::max(timer.height(), tasks.height())};
}

void FocusView::resizeEvent(QResizeEvent *event)
{
    DashboardTab::resizeEvent(event);
    arrange();
}

void FocusView::arrange()
{
    const int stacked = m_timerSection->minimumSizeHint().height() + 1 + m_taskSection->minimumSizeHint().height();
    const bool sideBySide = height() < stacked;
    if (sideBySide == m_sideBySide)
        return;
    m_sideBySide = sideBySide;
    m_arrangement->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_belowTimer->setVisible(!sideBySide);
    m_besideTimer->setVisible(sideBySide);
}

bool FocusView::eventFilter(QObject *watched, QEvent *event)
{
    // A key goes first to the focused control and then up through its
    // parents, each of which may take it: a button presses, a list chooses,
    // a text field types. What reaches the window was taken by none of them,
    // or nothing had the focus; only then is the space bar the timer's.
    if (watched == m_spaceWindow && event->type() == QEvent::KeyPress && isVisible()) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
            // Held down, it starts or pauses once.
            if (!key->isAutoRepeat())
                m_timerSection->startOrPause();
            return true;
        }
    }
    return DashboardTab::eventFilter(watched, event);
}

void FocusView::keyPressEvent(QKeyEvent *event)
{
    // A button takes Space but not Enter, which comes up here from the focused one.
    const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier);
    auto *button = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
    if (enter && button && button->isEnabled() && isAncestorOf(button)) {
        button->click();
        return;
    }
    DashboardTab::keyPressEvent(event);
}

void FocusView::loadTasks()
{
    m_taskLoad.start();
}

void FocusView::applyTasks(const QList<TodoItem> &tasks)
{
    m_timerSection->setTasks(tasks);
    m_taskSection->setTasks(tasks);
}

void FocusView::applyMode()
{
    m_taskSection->setAccent(pomodoroModeColour(m_timer.mode()));
}

void FocusView::openSettings()
{
    if (m_settingsSheet)
        return;
    m_settingsSheet = new TimerSettingsSheet(m_timer, this);
    // "Done" is the sheet's only way out: it stores the values, resets an idle countdown and closes.
    m_settingsSheet->setOnDone([this] {
        m_timer.saveSettings();
        m_timer.applySettings();
        m_settingsSheet->closeSheet();
        m_settingsSheet->deleteLater();
        m_settingsSheet = nullptr;
    });
    m_settingsSheet->open();
}
