/*
 * Builds the check-in panel from a record and the category list, then counts down from
 * kCountdownSeconds with a one-second timer while the panel is shown. Chips, menu entries, Skip
 * and the countdown's end all go through answer(), which stops the timer and calls the host's
 * callback; m_answered blocks repeats until showFailure() clears it. Ticks are dropped while the
 * pointer rests on the panel or its menu is open, and hiding stops the timer that showing
 * restarts.
 */
#include "views/popup/ApprovalPopupView.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "views/common/CategoryChip.h"
#include "views/common/Colors.h"
#include "views/common/ElidedLabel.h"
#include "views/common/TextStyles.h"
#include "views/popup/PopupLook.h"
#include "views/popup/PopupRules.h"
#include "views/common/FailureLine.h"
#include "views/popup/PopupSymbol.h"

using TextStyles::makeLabel;
using TextStyles::Style;

ApprovalPopupView::ApprovalPopupView(const ActivityRecord &record, const QList<Category> &categories,
    const QList<qint64> &topCategoryIDs, Resolve onResolve, QWidget *parent)
    : QWidget(parent), m_onResolve(std::move(onResolve))
{
    setObjectName(QStringLiteral("approvalPopupView"));
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &ApprovalPopupView::tick);

    // Categories are indexed by ID because the chip and menu choosers return only IDs; ids keeps
    // the list's order for them.
    QHash<qint64, Category> byID;
    QList<qint64> ids;
    for (const Category &category : categories) {
        byID.insert(category.id, category);
        ids.append(category.id);
    }

    auto *rows = new QVBoxLayout(this);
    rows->setContentsMargins(kPopupPadding, kPopupPadding, kPopupPadding, kPopupPadding);
    rows->setSpacing(kPopupRowSpacing);

    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(6);
    titleRow->addWidget(new PopupSymbol(PopupSymbol::Shape::questionCircle, Colors::systemOrange(), this));
    auto *title = makeLabel(
        QStringLiteral("Quick check-in"), TextStyles::font(Style::subheadline, QFont::DemiBold), Colors::label(), this);
    title->setObjectName(QStringLiteral("titleLabel"));
    titleRow->addWidget(title);
    titleRow->addStretch();
    m_countdownLabel = makeLabel(QString(), TextStyles::digits(Style::caption2), Colors::tertiaryLabel(), this);
    m_countdownLabel->setObjectName(QStringLiteral("countdownLabel"));
    // A steady name: a label named by its text would tell the bus of a new
    // name every second, a stream a screen reader must wade through. The
    // seconds stay readable as the label's text.
    m_countdownLabel->setAccessibleName(QStringLiteral("Time left to answer"));
    titleRow->addWidget(m_countdownLabel);
    rows->addLayout(titleRow);
    // Shows the starting value, "45s", before the first tick.
    showCountdown();

    auto *questionRow = new QVBoxLayout;
    questionRow->setSpacing(3);
    const QString fullTitle = record.displayTitle();
    auto *recordTitle = new ElidedLabel(fullTitle, this);
    recordTitle->setFont(TextStyles::font(Style::caption, QFont::Medium));
    TextStyles::setTextColour(recordTitle, Colors::label());
    recordTitle->setObjectName(QStringLiteral("recordTitleLabel"));
    recordTitle->setToolTip(TextStyles::plainToolTip(fullTitle));
    questionRow->addWidget(recordTitle);
    auto *question = makeLabel(
        QStringLiteral("What were you doing?"), TextStyles::font(Style::caption), Colors::secondaryLabel(), this);
    question->setObjectName(QStringLiteral("questionLabel"));
    questionRow->addWidget(question);
    rows->addLayout(questionRow);

    auto *grid = new QGridLayout;
    grid->setSpacing(kPopupChipSpacing);
    // Chips fill the grid row by row: with three columns, i = 4 lands at row 1, column 1.
    const QList<qint64> chipIDs = chipCategoryIDs(ids, topCategoryIDs);
    for (int i = 0; i < chipIDs.size(); ++i) {
        // byID[] yields a default-built Category for an ID absent from categories, so the chosen
        // IDs must come from ids.
        const Category &category = byID[chipIDs[i]];
        auto *chip = new CategoryChip(category.icon, category.name, category.color(), {0.15, 0.30, false}, this);
        chip->setObjectName(QStringLiteral("chip_%1").arg(category.id));
        // The ID is copied into the lambda so each chip answers with its own category.
        const qint64 id = category.id;
        connect(chip, &QAbstractButton::clicked, this, [this, id] { answer(id); });
        grid->addWidget(chip, i / kPopupChipColumns, i % kPopupChipColumns);
    }
    // Equal stretch gives every column the same width, so chips line up even in a short last row.
    for (int column = 0; column < kPopupChipColumns; ++column)
        grid->setColumnStretch(column, 1);
    rows->addLayout(grid);

    auto *dismissRow = new QHBoxLayout;
    auto *skip = makePlainPopupButton(QStringLiteral("Skip"), this);
    skip->setObjectName(QStringLiteral("skipButton"));
    // Skip gives the same answer as a countdown that runs out: no category.
    connect(skip, &QAbstractButton::clicked, this, [this] { answer(std::nullopt); });
    dismissRow->addWidget(skip);
    dismissRow->addStretch();

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("moreMenu"));
    // moreMenuCategoryIDs gives the categories left out of the chips; each entry keeps its ID as
    // data and answers with it.
    for (qint64 id : moreMenuCategoryIDs(ids, topCategoryIDs)) {
        const Category &category = byID[id];
        // A menu reads "&" as the mark of a keyboard mnemonic; a name such as
        // "Music & Audio" must show its ampersand.
        QString text = category.icon + QLatin1Char(' ') + category.name;
        text.replace(QLatin1Char('&'), QLatin1String("&&"));
        QAction *item = m_menu->addAction(text);
        item->setData(id);
        connect(item, &QAction::triggered, this, [this, id] { answer(id); });
    }
    // Timers keep running while a menu is open, so an open menu holds the
    // countdown like a pointer resting on the popup.
    connect(m_menu, &QMenu::aboutToShow, this, [this] { m_menuOpen = true; });
    connect(m_menu, &QMenu::aboutToHide, this, [this] { m_menuOpen = false; });
    m_moreButton = new QToolButton(this);
    m_moreButton->setObjectName(QStringLiteral("moreButton"));
    m_moreButton->setText(QStringLiteral("More\u2026"));
    m_moreButton->setFont(TextStyles::font(Style::caption));
    m_moreButton->setAutoRaise(true);
    m_moreButton->setFocusPolicy(Qt::NoFocus);
    m_moreButton->setPopupMode(QToolButton::InstantPopup);
    m_moreButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_moreButton->setMenu(m_menu);
    dismissRow->addWidget(m_moreButton);
    rows->addLayout(dismissRow);
    m_failure = makePopupFailureLine(this);
    rows->addWidget(m_failure);
}

void ApprovalPopupView::showFailure(const DBError &error)
{
    // Clearing m_answered lets the next chip, menu entry or Skip reach the host again; the timer
    // is not restarted, so only the user can answer now.
    m_answered = false;
    m_failure->showFailure(QStringLiteral("Could not save"), error);
}

void ApprovalPopupView::showCountdown()
{
    m_countdownLabel->setText(QString::number(m_countdown) + QLatin1Char('s'));
}

void ApprovalPopupView::tick()
{
    // A tick that finds the popup held is lost, not postponed.
    if (m_answered || isPaused())
        return;
    // Example: starting at 45, the 45th counted tick shows "0s" and answers with no category.
    --m_countdown;
    showCountdown();
    if (m_countdown <= 0)
        answer(std::nullopt);
}

void ApprovalPopupView::answer(std::optional<qint64> categoryID)
{
    // The timer stops before the guard, so even a repeated answer leaves it stopped.
    m_timer.stop();
    // A later answer, such as a chip click after the countdown ran out, is ignored.
    if (m_answered)
        return;
    m_answered = true;
    if (m_onResolve)
        m_onResolve(categoryID);
}

void ApprovalPopupView::setHovered(bool hovered)
{
    m_hovered = hovered;
}

void ApprovalPopupView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Showing again after a hide resumes from the seconds left; a popup already answered or at
    // zero does not restart.
    if (!m_answered && m_countdown > 0)
        m_timer.start();
}

void ApprovalPopupView::hideEvent(QHideEvent *event)
{
    // A hidden popup stops counting, so its seconds pass only while it can be seen.
    m_timer.stop();
    QWidget::hideEvent(event);
}

void ApprovalPopupView::enterEvent(QEnterEvent *event)
{
    // Entering pauses the countdown through isPaused(); the timer keeps firing, but its ticks are
    // dropped.
    setHovered(true);
    QWidget::enterEvent(event);
}

void ApprovalPopupView::leaveEvent(QEvent *event)
{
    setHovered(false);
    QWidget::leaveEvent(event);
}
