/*
 * Shows the records waiting for a category as a scrolling column of cards, with a busy page, an
 * empty page and the list stacked under one header. load marks the view busy and starts a fetch
 * through m_loads, whose result reaches apply; apply drops the ids in m_resolved, lays out the
 * cards and asks the session manager to recount, and a changed count comes back through takeCount
 * and may load again. Cards are built lazily: layOutCards puts the first records in order, reusing
 * unchanged cards, and buildCardsNearView adds a batch of CardBatch as the scroll nears the end. A
 * stored answer puts its id in m_resolved before the card goes or the list reloads.
 */
#include "views/dashboard/PendingReviewView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "core/SessionManager.h"
#include "data/Database.h"
#include "views/common/Colors.h"
#include "views/common/Divider.h"
#include "views/common/FailureLine.h"
#include "views/common/TextStyles.h"
#include "views/dashboard/PendingApprovalCard.h"
#include "views/dashboard/ReviewFigures.h"

using TextStyles::Style;

namespace {
// Cards built at a time as the list scrolls; a screenful and some.
constexpr int CardBatch = 8;
// A load this quick leaves the list in place instead of flashing the busy bar.
constexpr int BusyDelayMs = 150;

// The empty state's green check in a filled circle, drawn so it is green in
// every icon theme.
QPixmap checkmarkBadge(int size, qreal devicePixelRatio)
{
    // The pixmap is sized in device pixels and then tagged with the ratio, so painting uses
    // logical coordinates: size 48 at ratio 2 gives 96 by 96 pixels drawn as 48.
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Colors::systemGreen());
    // The one-pixel inset keeps the antialiased edge of the circle inside the pixmap.
    p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    QPainterPath tick;
    // The tick points are fractions of the size so the mark scales; at 48 the path runs from about
    // (13.9, 25.0) down to (21.1, 31.7) and up to (34.6, 17.3).
    tick.moveTo(size * 0.29, size * 0.52);
    tick.lineTo(size * 0.44, size * 0.66);
    tick.lineTo(size * 0.72, size * 0.36);
    // The stroke is 9% of the size, 4.32 pixels at 48, with round ends.
    p.setPen(QPen(Qt::white, size * 0.09, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Without clearing the green brush the open tick path would also be filled.
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
    return pixmap;
}
} // namespace

// m_seenCount starts at the current count, so takeCount ignores a notification that repeats it.
PendingReviewView::PendingReviewView(
    Database &database, const QList<Category> &categories, SessionManager &sessionManager, QWidget *parent)
    : DashboardTab(categories, parent),
      m_database(database),
      m_sessionManager(sessionManager),
      m_seenCount(sessionManager.pendingApprovalCount()),
      // Captures no part of the view: a load may still run when the view is gone.
      m_loads([&database] { return database.fetchPendingApprovals(Limit); },
          [this](QList<ActivityRecord> fetched) { apply(fetched); })
{
    setObjectName(QStringLiteral("pendingReviewView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());
    column->addWidget(makeDivider(this));

    m_busyPage = new QWidget(this);
    m_busyPage->setObjectName(QStringLiteral("reviewBusy"));
    auto *busy = new QVBoxLayout(m_busyPage);
    m_busyBar = new QProgressBar(m_busyPage);
    m_busyBar->setObjectName(QStringLiteral("reviewBusyBar"));
    m_busyBar->setAccessibleName(QStringLiteral("Loading"));
    // A range of 0 to 0 makes the bar an indeterminate busy indicator.
    m_busyBar->setRange(0, 0);
    m_busyBar->setTextVisible(false);
    m_busyBar->setFixedWidth(160);
    busy->addWidget(m_busyBar, 0, Qt::AlignCenter);

    m_list = new QScrollArea(this);
    m_list->setObjectName(QStringLiteral("reviewList"));
    // Not a Tab stop of its own: the focus moves through its controls, which it scrolls into view.
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width, and the horizontal bar stays off, so cards never
    // scroll sideways.
    m_list->setWidgetResizable(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget(m_list);
    content->setObjectName(QStringLiteral("reviewListContent"));
    m_cardColumn = new QVBoxLayout(content);
    m_cardColumn->setContentsMargins(24, 24, 24, 24);
    m_cardColumn->setSpacing(12);
    // The trailing stretch holds the cards to the top; layOutCards inserts each card before it.
    m_cardColumn->addStretch(1);
    m_list->setWidget(content);
    // Both signals recheck the distance to the end: scrolling moves it, and new cards or a resized
    // viewport change the range, so batches keep coming until the built cards reach two screens
    // past the view or all records are built.
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, &PendingReviewView::buildCardsNearView);
    connect(m_list->verticalScrollBar(), &QScrollBar::rangeChanged, this, &PendingReviewView::buildCardsNearView);

    auto *bodyHolder = new QWidget(this);
    // refreshBody chooses among these three pages by widget, not by index.
    m_body = new QStackedLayout(bodyHolder);
    m_body->addWidget(m_busyPage);
    m_body->addWidget(buildEmptyState());
    m_body->addWidget(m_list);
    column->addWidget(bodyHolder, 1);

    m_busyDelay = new QTimer(this);
    m_busyDelay->setSingleShot(true);
    m_busyDelay->setInterval(BusyDelayMs);
    // When the delay ends, the bar is shown only if the load is still running; a quicker load has
    // already stopped the timer in apply.
    connect(m_busyDelay, &QTimer::timeout, this, [this] {
        m_busyShown = m_loading;
        refreshBody();
    });

    connect(&m_sessionManager, &SessionManager::pendingApprovalCountChanged, this, &PendingReviewView::takeCount);
    // Before the first load ends, m_loadedOnce is false, so the busy page shows, though without
    // its bar until the delay has passed.
    refreshBody();
}

PendingReviewView::~PendingReviewView() = default;

QWidget *PendingReviewView::buildHeader()
{
    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("reviewHeader"));
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(24, 24, 24, 16);
    auto *text = new QVBoxLayout;
    text->setSpacing(3);
    text->addWidget(TextStyles::makeLabel(
        QStringLiteral("Review Activities"), TextStyles::font(Style::title2, QFont::Bold), Colors::label(), header));
    text->addWidget(TextStyles::makeLabel(QStringLiteral("These activities need a category. Tap one to categorize."),
        TextStyles::font(Style::caption), Colors::secondaryLabel(), header));
    m_failure = new FailureLine(header);
    m_failure->setObjectName(QStringLiteral("reviewFailure"));
    text->addWidget(m_failure);
    row->addLayout(text);
    row->addStretch(1);
    // refreshBody hides this button while nothing is pending.
    m_approveAll = new QPushButton(QStringLiteral("Approve All as-is"), header);
    m_approveAll->setObjectName(QStringLiteral("approveAllButton"));
    m_approveAll->setFont(TextStyles::font(Style::caption));
    TextStyles::setTextColour(m_approveAll, Colors::secondaryLabel());
    // A caption in a bordered button needs room around it to read as a button.
    m_approveAll->setMinimumSize(m_approveAll->sizeHint() + QSize(16, 6));
    connect(m_approveAll, &QPushButton::clicked, this, &PendingReviewView::approveAll);
    row->addWidget(m_approveAll, 0, Qt::AlignVCenter);
    return header;
}

QWidget *PendingReviewView::buildEmptyState()
{
    m_emptyPage = new QWidget(this);
    m_emptyPage->setObjectName(QStringLiteral("reviewEmpty"));
    auto *column = new QVBoxLayout(m_emptyPage);
    column->setSpacing(16);
    column->addStretch(1);
    auto *badge = new QLabel(m_emptyPage);
    // The badge is drawn for the pixel ratio the view has when it is built.
    badge->setPixmap(checkmarkBadge(48, devicePixelRatioF()));
    badge->setAccessibleName(QStringLiteral("Done"));
    column->addWidget(badge, 0, Qt::AlignHCenter);
    column->addWidget(TextStyles::makeLabel(QStringLiteral("All caught up!"),
                          TextStyles::font(Style::title3, QFont::DemiBold), Colors::label(), m_emptyPage),
        0, Qt::AlignHCenter);
    column->addWidget(TextStyles::makeLabel(QStringLiteral("No activities need review right now."),
                          TextStyles::font(Style::subheadline), Colors::secondaryLabel(), m_emptyPage),
        0, Qt::AlignHCenter);
    column->addStretch(1);
    return m_emptyPage;
}

void PendingReviewView::showEvent(QShowEvent *event)
{
    DashboardTab::showEvent(event);
    // Only a show the program itself makes, such as switching to this tab, reloads; a spontaneous
    // one from the window system, such as restoring a minimized window, keeps the list.
    if (!event->spontaneous())
        load();
}

void PendingReviewView::categoriesChanged()
{
    // Every card draws the list's chips: build as many again, afresh.
    const qsizetype built = std::max<qsizetype>(m_cards.size(), CardBatch);
    // Laying out zero cards deletes every built card; the second call builds them again with the
    // new categories, at least a batch and never more than pending: 3 built of 20 pending gives 8,
    // 12 built gives 12.
    layOutCards(0);
    layOutCards(std::min(built, m_pending.size()));
}

void PendingReviewView::load()
{
    m_loading = true;
    // A running delay is not restarted, so loads in quick succession do not push the busy bar back
    // further.
    if (!m_busyDelay->isActive())
        m_busyDelay->start();
    m_loads.start();
}

void PendingReviewView::apply(const QList<ActivityRecord> &fetched)
{
    // Every answer so far, those given while this load ran too: an answered card never comes back.
    m_pending = unresolvedRecords(fetched, m_resolved);
    m_loading = false;
    m_loadedOnce = true;
    m_busyShown = false;
    m_busyDelay->stop();
    // As many cards stay as were built, at least a batch, capped by the new list: 12 built and 5
    // fetched gives 5 cards, 3 built and 40 fetched gives 8.
    const qsizetype kept = std::max<qsizetype>(m_cards.size(), CardBatch);
    layOutCards(std::min(kept, m_pending.size()));
    refreshBody();
    buildCardsNearView();
    // If the recount differs from m_seenCount, takeCount starts another load; an equal count ends
    // the chain.
    m_sessionManager.refreshApprovalCount();
}

void PendingReviewView::takeCount(int count)
{
    // An unchanged count is ignored, which stops the reload chain.
    if (count == m_seenCount)
        return;
    m_seenCount = count;
    // A hidden view only records the count; its next show loads.
    if (isVisible())
        load();
}

void PendingReviewView::approve(qint64 activityID, qint64 categoryID)
{
    // A card whose answer could not be stored stays, with the reason.
    if (const std::optional<DBError> error = m_sessionManager.resolveApproval(activityID, categoryID)) {
        m_failure->showFailure(QStringLiteral("Could not approve the activity"), error);
        return;
    }
    m_failure->clearFailure();
    // The id stays out of every later load, even if the database still lists the record as
    // waiting.
    m_resolved.insert(activityID);
    removeRecord(activityID);
}

void PendingReviewView::skip(qint64 activityID)
{
    // The record is looked up so its own category can be written; an id not in the list writes
    // nothing but is still marked answered and removed.
    for (const ActivityRecord &record : std::as_const(m_pending))
        if (record.id == activityID) {
            // A card whose record could not be written stays, with the reason.
            if (!writeCategories({record}, QStringLiteral("Could not approve the activity")))
                return;
            break;
        }
    m_resolved.insert(activityID);
    removeRecord(activityID);
    // Recount after a skip so the sidebar's count and the reload chain follow.
    m_sessionManager.refreshApprovalCount();
}

void PendingReviewView::approveAll()
{
    // Every listed record or none, waiting for another program's lock once;
    // when it fails the list stays as the database holds it.
    const QList<ActivityRecord> listed = m_pending;
    if (!writeCategories(listed, QStringLiteral("Could not approve the activities")))
        return;
    for (const ActivityRecord &record : listed)
        m_resolved.insert(record.id);
    // A full reload rather than removing cards one by one: records past the Limit of 100 can then
    // come in.
    load();
}

bool PendingReviewView::writeCategories(const QList<ActivityRecord> &records, const QString &failure)
{
    QList<Database::CategoryChange> changes;
    for (const ActivityRecord &record : records)
        changes.append({record.id, acceptedCategoryID(record)});
    try {
        m_database.updateActivityCategories(changes, true);
    } catch (const DBError &error) {
        m_failure->showFailure(failure, error);
        return false;
    }
    m_failure->clearFailure();
    return true;
}

void PendingReviewView::removeRecord(qint64 activityID)
{
    m_pending.removeIf([activityID](const ActivityRecord &record) { return record.id == activityID; });
    // Only the first card with this id is removed; records never built have no card.
    for (qsizetype i = 0; i < m_cards.size(); ++i) {
        PendingApprovalCard *card = m_cards.at(i);
        if (card->activity().id != activityID)
            continue;
        m_cards.removeAt(i);
        // The click that led here is still being delivered to the card's chip.
        card->hide();
        card->deleteLater();
        break;
    }
    // The last removal turns to the empty page, and fewer cards may bring the end within reach of
    // another batch.
    refreshBody();
    buildCardsNearView();
}

void PendingReviewView::layOutCards(qsizetype count)
{
    // Every built card is taken out of the column and indexed by record id, to be reused if its
    // record is still among the first count.
    QHash<qint64, PendingApprovalCard *> built;
    for (PendingApprovalCard *card : std::as_const(m_cards)) {
        m_cardColumn->removeWidget(card);
        built.insert(card->activity().id, card);
    }
    QList<PendingApprovalCard *> cards;
    for (qsizetype i = 0; i < count; ++i) {
        // count must not exceed the pending list; each caller caps it with its size.
        const ActivityRecord &record = m_pending.at(i);
        // take removes a reused card from the map, so what remains afterwards is the cards to
        // discard.
        PendingApprovalCard *card = built.take(record.id);
        // A card whose record changed meanwhile draws it anew.
        if (card && !(card->activity() == record)) {
            delete card;
            card = nullptr;
        }
        if (!card) {
            const qint64 id = record.id;
            card = new PendingApprovalCard(
                record, categories(), [this, id](qint64 categoryID) { approve(id, categoryID); },
                [this, id] { skip(id); }, m_list->widget());
        }
        // Before the stretch that holds the cards to the top.
        m_cardColumn->insertWidget(m_cardColumn->count() - 1, card);
        card->show();
        cards.append(card);
    }
    // Cards past count, or for records no longer pending, are hidden now and deleted once control
    // returns to the event loop.
    for (PendingApprovalCard *card : std::as_const(built)) {
        card->hide();
        card->deleteLater();
    }
    m_cards = cards;
}

void PendingReviewView::buildCardsNearView()
{
    // Once every pending record has a card, nothing is left to build.
    if (m_cards.size() >= m_pending.size())
        return;
    const QScrollBar *bar = m_list->verticalScrollBar();
    // Within two screens of the end of the built cards: build the next batch.
    if (bar->maximum() - bar->value() > 2 * std::max(m_list->viewport()->height(), 1))
        return;
    // The next batch is capped by the list: 16 built of 20 pending builds 4 more.
    layOutCards(std::min(m_cards.size() + CardBatch, m_pending.size()));
}

void PendingReviewView::refreshBody()
{
    m_approveAll->setVisible(!m_pending.isEmpty());
    m_busyBar->setVisible(m_busyShown);
    // The busy page shows before the first load ends or while a load outlasts the delay; a quicker
    // reload leaves the current list or empty page on screen.
    if ((m_loading && m_busyShown) || !m_loadedOnce)
        m_body->setCurrentWidget(m_busyPage);
    else if (m_pending.isEmpty())
        m_body->setCurrentWidget(m_emptyPage);
    else
        m_body->setCurrentWidget(m_list);
}
