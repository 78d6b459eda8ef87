#include "views/dashboard/DashboardView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "core/PomodoroTimer.h"
#include "core/SessionManager.h"
#include "data/Database.h"
#include "views/common/Colors.h"
#include "views/common/SymbolIcons.h"
#include "views/common/TextStyles.h"

DashboardView::DashboardView(
    Database &database, SessionManager &sessionManager, PomodoroTimer &pomodoroTimer, QWidget *parent)
    : QWidget(parent),
      m_database(database),
      m_sessionManager(sessionManager),
      m_pomodoroTimer(pomodoroTimer),
      m_current(new QLabel(this))
{
    setObjectName(QStringLiteral("dashboardView"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *sidebar = new QListWidget(this);
    sidebar->setObjectName(QStringLiteral("dashboardSidebar"));
    sidebar->setFixedWidth(200);
    const std::pair<const char *, const char *> tabs[] = {
        {"Timeline", "clock.fill"},
        {"Focus", "timer"},
        {"Calendar", "calendar"},
        {"Analytics", "chart.bar.fill"},
        {"Review", "tray.full.fill"},
        {"Settings", "gearshape.fill"},
    };
    for (const auto &[label, symbol] : tabs)
        sidebar->addItem(new QListWidgetItem(symbolIcon(QString::fromLatin1(symbol)), QString::fromLatin1(label)));
    sidebar->setCurrentRow(0);
    layout->addWidget(sidebar);

    auto *detail = new QVBoxLayout;
    detail->setContentsMargins(24, 24, 24, 24);
    m_current->setObjectName(QStringLiteral("dashboardCurrentActivity"));
    m_current->setTextFormat(Qt::PlainText);
    m_current->setFont(TextStyles::font(TextStyles::Style::title3, QFont::DemiBold));
    detail->addWidget(m_current);
    detail->addStretch(1);
    layout->addLayout(detail, 1);

    connect(
        &m_sessionManager, &SessionManager::currentSessionChanged, this, &DashboardView::refresh, Qt::QueuedConnection);
    connect(&m_pomodoroTimer, &PomodoroTimer::secondsLeftChanged, this, &DashboardView::refresh, Qt::QueuedConnection);
    connect(&m_pomodoroTimer, &PomodoroTimer::runStateChanged, this, &DashboardView::refresh, Qt::QueuedConnection);
    refresh();
}

void DashboardView::refresh()
{
    QString text = QStringLiteral("Waiting for the first activity…");
    if (const std::optional<ActivityRecord> session = m_sessionManager.currentSession())
        text = QStringLiteral("Now: ") + session->displayTitle();
    if (m_pomodoroTimer.runState() != PomodoroTimer::RunState::Idle)
        text += QStringLiteral("   ") + PomodoroTimer::modeText(m_pomodoroTimer.mode()) + QStringLiteral(" ")
            + m_pomodoroTimer.displayTime();
    m_current->setText(text);
}
