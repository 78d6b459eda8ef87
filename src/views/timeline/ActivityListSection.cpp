/*
 * Wires an ActivityListModel to a QListView painted by ActivityRowDelegate, and a stacked layout
 * shows an empty-state page instead when there are no blocks. Clicks relayed by the delegate and
 * Enter or Space caught in the event filter are both queued and carry a copy of their block, since
 * the action may rebuild the model while the view is still handling the event. The event filter
 * also drives the focus ring and the current row: losing focus parks the current block's id in
 * m_awayID, gaining focus restores it, and setBlocks carries the current row across a reload by
 * block id.
 */
#include "views/timeline/ActivityListSection.h"

#include <utility>

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>

#include "views/common/Announcement.h"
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
    // Every row has the same height, so the view measures one row instead of each of them.
    m_list->setUniformItemSizes(true);
    // No selection: the highlighted block comes only from setSelectedID, and the current index is
    // just the keyboard position.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setMouseTracking(true);
    // With no fill and a transparent stylesheet, the parent's background shows behind the rows.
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
    m_delegate
        = new ActivityRowDelegate({later(&Actions::tap), later(&Actions::edit), later(&Actions::remove)}, m_list);
    m_list->setItemDelegate(m_delegate);
    m_list->setFocusPolicy(Qt::StrongFocus);
    // The list itself gets focus and key events, the viewport gets the mouse presses; both pass
    // through eventFilter.
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);

    m_empty = buildEmptyState();
    // The list is the first page and the empty state the second; setBlocks chooses between them.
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
    symbol->setPixmap(
        tintedSymbolIcon(QStringLiteral("clock.badge.questionmark"), Colors::secondaryLabel()).pixmap(36, 36));
    column->addWidget(symbol, 0, Qt::AlignHCenter);
    QLabel *text = TextStyles::makeLabel(QStringLiteral("No activities recorded"), TextStyles::font(Style::subheadline),
        Colors::secondaryLabel(), empty);
    column->addWidget(text, 0, Qt::AlignHCenter);
    // Its visibility is set by setBlocks from whether a filter is on.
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
    // A reload after a delete or a filter change keeps the user's place: the
    // scrolled distance, and the current row on its block (else on its row).
    const int scrolled = m_list->verticalScrollBar()->value();
    // While the focus is away there is no current index, so the block remembered at focus out
    // stands in; for example row 5 holding block 42 gives currentRow 5 and currentID 42.
    const QModelIndex current = m_list->currentIndex();
    const int currentRow = current.isValid() ? current.row() : rowOf(m_awayID);
    const qint64 currentID = current.isValid() ? m_model->block(current.row()).id() : m_awayID;
    m_model->setBlocks(blocks, categories, zone);
    if (currentRow >= 0 && !blocks.isEmpty()) {
        // Start from the same row number clamped to the new last row, then move to the block's row
        // if it is still there. With block 42 at row 5 of 10 deleted, 9 rows remain and row 5 now
        // holds the next block; if 42 moved to row 3, row becomes 3.
        int row = int(std::min<qsizetype>(currentRow, blocks.size() - 1));
        for (qsizetype i = 0; i < blocks.size(); ++i)
            if (blocks.at(i).id() == currentID)
                row = int(i);
        // With focus the row becomes current again; without focus it is only remembered, so the
        // list still has no current row while away.
        if (m_list->hasFocus())
            m_list->selectionModel()->setCurrentIndex(m_model->index(row), QItemSelectionModel::NoUpdate);
        else
            m_awayID = m_model->block(row).id();
    }
    // The reset can move the scroll bar, so the distance read before it is put back.
    m_list->verticalScrollBar()->setValue(scrolled);
    m_showAll->setVisible(filterOn);
    m_stack->setCurrentWidget(blocks.isEmpty() ? m_empty : m_list);
}

int ActivityListSection::rowOf(qint64 blockID) const
{
    // A negative id matches nothing and returns -1 without scanning.
    for (int row = 0; blockID >= 0 && row < m_model->rowCount(); ++row)
        if (m_model->block(row).id() == blockID)
            return row;
    return -1;
}

int ActivityListSection::startingRow() const
{
    for (int row = 0; row < m_model->rowCount(); ++row)
        if (m_model->isSelected(row))
            return row;
    // Otherwise the row under the top-left corner, so the keyboard starts on a row in view; 0 when
    // no row is there.
    const QModelIndex top = m_list->indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : 0;
}

void ActivityListSection::showRing()
{
    // The delegate paints from this flag, so the viewport is repainted to show or hide the ring at
    // once.
    m_delegate->setFocusRingShown(m_ring.isShown());
    m_list->viewport()->update();
}

bool ActivityListSection::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            // A press means the mouse is in use, so the ring is hidden; returning false lets the
            // view handle the press as usual.
            m_ring.setFromKeyboard(false);
            showRing();
        }
        return false;
    }
    if (watched != m_list)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        m_ring.focusIn(reason);
        // Back on the row it left. Not for a click, which makes its own row
        // current: a scroll to another between the press and the release
        // would move the row away.
        const int away = rowOf(std::exchange(m_awayID, -1));
        // Only when nothing is current yet and there are rows: the remembered block's row if
        // found, else startingRow.
        if (reason != Qt::MouseFocusReason && !m_list->currentIndex().isValid() && m_model->rowCount() > 0)
            m_list->selectionModel()->setCurrentIndex(
                m_model->index(away >= 0 ? away : startingRow()), QItemSelectionModel::NoUpdate);
        // The row is told after the list: the last focus told is what is heard.
        Announcement::focusItemAfterList(m_list, [this] { return m_list->currentIndex().row(); });
        showRing();
        break;
    }
    case QEvent::FocusOut:
        m_ring.focusOut();
        // Giving up the current row on focus out keeps its block's id for the next focus in.
        if (const QModelIndex current = m_list->currentIndex(); current.isValid()) {
            m_awayID = m_model->block(current.row()).id();
            m_list->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        }
        showRing();
        break;
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        // The keypad's Enter arrives with the keypad modifier, so that alone still counts as
        // plain.
        const bool plain = key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            // With a modifier or with no current row, the key is left to the view.
            if (!plain || !m_list->currentIndex().isValid())
                break;
            m_ring.setFromKeyboard(true);
            showRing();
            // Like a click, once the key is handled: the tap rebuilds the rows.
            QMetaObject::invokeMethod(
                this, [this, block = m_model->block(m_list->currentIndex().row())] { m_actions.tap(block); },
                Qt::QueuedConnection);
            // Consumed, so the view does not act on the key as well.
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            // Navigation keys turn the ring on but are not consumed: the view moves the current
            // row itself.
            m_ring.setFromKeyboard(true);
            showRing();
            break;
        default:
            break;
        }
        break;
    }
    default:
        break;
    }
    // Every event not returned above also goes on to the view.
    return QWidget::eventFilter(watched, event);
}
