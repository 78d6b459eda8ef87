#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QTimer>
#include <QWidget>

#include "data/models/ActivityRecord.h"
#include "data/DBError.h"
#include "data/models/Category.h"

class FailureLine;
class QLabel;
class QMenu;
class QToolButton;

// The "Quick check-in" question about one record the classifier was unsure
// of: up to six likely categories as chips, the rest under "More…", "Skip",
// and a 45 second countdown after which the popup answers "no category" by
// itself. The countdown stands still while the pointer rests on the popup or
// its "More…" menu is open. It answers at most once, unless the host could
// not store the answer, and never closes itself; storing the answer and
// removing the panel are the host's work.
class ApprovalPopupView final : public QWidget
{
    Q_OBJECT
public:
    using Resolve = std::function<void(std::optional<qint64> categoryID)>;

    static constexpr int kCountdownSeconds = 45;

    ApprovalPopupView(const ActivityRecord &record, const QList<Category> &categories,
        const QList<qint64> &topCategoryIDs, Resolve onResolve, QWidget *parent = nullptr);

    int countdown() const { return m_countdown; }
    bool isCountingDown() const { return m_timer.isActive(); }
    bool isPaused() const { return m_hovered || m_menuOpen; }
    bool hasAnswered() const { return m_answered; }
    QMenu *moreMenu() const { return m_menu; }

    // One second of the countdown; the timer calls it, tests may too.
    void tick();
    // Pointer tracking; enter and leave events call it.
    void setHovered(bool hovered);
    // The host could not store the answer: the popup says why and takes
    // another one. The countdown, stopped by the answer, stays stopped.
    void showFailure(const DBError &error);
    FailureLine *failureLine() const { return m_failure; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void answer(std::optional<qint64> categoryID);
    void showCountdown();

    Resolve m_onResolve;
    int m_countdown = kCountdownSeconds;
    QTimer m_timer;
    bool m_hovered = false;
    bool m_menuOpen = false;
    bool m_answered = false;
    QLabel *m_countdownLabel = nullptr;
    QToolButton *m_moreButton = nullptr;
    QMenu *m_menu = nullptr;
    FailureLine *m_failure = nullptr;
};
