#include "views/timeline/ActivityListSection.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "views/common/Colors.h"
#include "views/common/SymbolIcons.h"
#include "views/common/TextStyles.h"
#include "views/timeline/ActivityRowDelegate.h"

using TextStyles::Style;

ActivityListSection::ActivityListSection(Actions actions, QWidget *parent)
    : QWidget(parent), m_actions(std::move(actions)), m_model(new ActivityListModel(this)), m_list(new QListView(this))
{
    setObjectName(QStringLiteral("activityList"));
    m_list->setObjectName(QStringLiteral("activityListView"));
    m_list->setAccessibleName(QStringLiteral("Activities"));
    m_list->setModel(m_model);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setUniformItemSizes(true);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setMouseTracking(true);
    m_list->viewport()->setAutoFillBackground(false);
    m_list->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    // Each action runs once the click is handled: it rebuilds the model the
    // view is still dispatching the click on.
    const auto later = [this](std::function<void(const TimelineBlock &)> ActivityListSection::Actions::*action) {
        return [this, action](int row) {
            QMetaObject::invokeMethod(
                this, [this, action, block = m_model->block(row)] { (m_actions.*action)(block); },
                Qt::QueuedConnection);
        };
    };
    m_list->setItemDelegate(
        new ActivityRowDelegate({later(&Actions::tap), later(&Actions::edit), later(&Actions::remove)}, m_list));

    m_empty = buildEmptyState();
    m_stack = new QStackedLayout(this);
    m_stack->addWidget(m_list);
    m_stack->addWidget(m_empty);
}

QWidget *ActivityListSection::buildEmptyState()
{
    auto *empty = new QWidget(this);
    empty->setObjectName(QStringLiteral("activityListEmpty"));
    auto *column = new QVBoxLayout(empty);
    column->setSpacing(12);
    column->addStretch(1);
    auto *symbol = new QLabel(empty);
    symbol->setPixmap(symbolIcon(QStringLiteral("clock.badge.questionmark")).pixmap(36, 36));
    column->addWidget(symbol, 0, Qt::AlignHCenter);
    QLabel *text = TextStyles::makeLabel(QStringLiteral("No activities recorded"), TextStyles::font(Style::subheadline),
        Colors::secondaryLabel(), empty);
    column->addWidget(text, 0, Qt::AlignHCenter);
    m_showAll = new QPushButton(QStringLiteral("Show all (remove filter)"), empty);
    m_showAll->setObjectName(QStringLiteral("showAllButton"));
    m_showAll->setFont(TextStyles::font(Style::caption));
    connect(m_showAll, &QPushButton::clicked, this, [this] { m_actions.showAll(); });
    column->addWidget(m_showAll, 0, Qt::AlignHCenter);
    column->addStretch(2);
    empty->setMinimumHeight(200);
    return empty;
}

void ActivityListSection::setBlocks(
    const QList<TimelineBlock> &blocks, const QList<Category> &categories, const QTimeZone &zone, bool filterOn)
{
    // A reload after a delete or a filter change keeps the user's place.
    const int scrolled = m_list->verticalScrollBar()->value();
    m_model->setBlocks(blocks, categories, zone);
    m_list->verticalScrollBar()->setValue(scrolled);
    m_showAll->setVisible(filterOn);
    m_stack->setCurrentWidget(blocks.isEmpty() ? m_empty : m_list);
}
