/*
 * Builds the welcome-back question as one vertical stack: a header, a wrapped sentence with the
 * away time, a grid of answer chips, a Dismiss button and a hidden failure line. Every chip and
 * Dismiss forward a fixed category id to the onResolve callback given at construction. The view
 * neither closes itself nor stores anything; the host decides both. After a failed store the host
 * calls showFailure, and the buttons stay live so the user can answer again.
 */
#include "views/popup/IdleReturnView.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/models/Category.h"
#include "views/common/CategoryChip.h"
#include "views/common/Colors.h"
#include "views/common/FailureLine.h"
#include "views/common/TextStyles.h"
#include "views/popup/PopupLook.h"
#include "views/popup/PopupRules.h"
#include "views/popup/PopupSymbol.h"

// The list is built once, on the first call, and every later call returns a reference to that same
// list; its order is the order of the chips in the grid.
const QList<IdleReturnView::Option> &IdleReturnView::options()
{
    // 6 is "Communication" among the default categories.
    static const QList<Option> list {
        {QStringLiteral("\u2615"), QStringLiteral("Break"), Category::awayID},
        {QStringLiteral("\U0001F37D\uFE0F"), QStringLiteral("Lunch"), Category::awayID},
        {QStringLiteral("\U0001F4DE"), QStringLiteral("On Call"), 6},
        {QStringLiteral("\U0001F3C3"), QStringLiteral("Away"), Category::awayID},
        {QStringLiteral("\U0001F4CB"), QStringLiteral("Meeting"), 6},
    };
    return list;
}

IdleReturnView::IdleReturnView(double idleDuration, std::function<void(qint64)> onResolve, QWidget *parent)
    : QWidget(parent), m_idleDuration(idleDuration), m_onResolve(std::move(onResolve))
{
    setObjectName(QStringLiteral("idleReturnView"));
    auto *rows = new QVBoxLayout(this);
    rows->setContentsMargins(kPopupPadding, kPopupPadding, kPopupPadding, kPopupPadding);
    rows->setSpacing(kPopupRowSpacing);

    auto *header = new QHBoxLayout;
    header->setSpacing(6);
    header->addWidget(new PopupSymbol(PopupSymbol::Shape::sleepingMoon, Colors::systemBlue(), this));
    auto *title = TextStyles::makeLabel(QStringLiteral("Welcome back!"),
        TextStyles::font(TextStyles::Style::subheadline, QFont::DemiBold), Colors::label(), this);
    title->setObjectName(QStringLiteral("titleLabel"));
    header->addWidget(title);
    header->addStretch();
    rows->addLayout(header);

    auto *question = TextStyles::makeLabel(
        QStringLiteral("You were away for %1. What were you doing?").arg(formatAwayDuration(idleDuration)),
        TextStyles::font(TextStyles::Style::caption), Colors::secondaryLabel(), this);
    question->setObjectName(QStringLiteral("questionLabel"));
    question->setWordWrap(true);
    rows->addWidget(question);

    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("optionGrid"));
    grid->setSpacing(kPopupChipSpacing);
    const CategoryChip::Look look {0.12, 0.25, true};
    int index = 0;
    // Each lambda captures its own copy of the option's id, so a chip always answers with the id
    // it was built with.
    for (const Option &option : options()) {
        auto *chip = new CategoryChip(option.icon, option.label, Colors::systemBlue(), look, this);
        chip->setObjectName(QStringLiteral("option_") + option.label);
        const qint64 id = option.categoryID;
        connect(chip, &QAbstractButton::clicked, this, [this, id] {
            // An empty callback is skipped here, because calling an empty std::function would
            // throw std::bad_function_call.
            if (m_onResolve)
                m_onResolve(id);
        });
        // Chips are placed row by row: with three columns, the fifth option (index 4) lands at row
        // 4 / 3 = 1, column 4 % 3 = 1.
        grid->addWidget(chip, index / kPopupChipColumns, index % kPopupChipColumns);
        ++index;
    }
    // Equal stretch on every column keeps the two chips of the short second row as wide as the
    // chips above them.
    for (int column = 0; column < kPopupChipColumns; ++column)
        grid->setColumnStretch(column, 1);
    rows->addLayout(grid);

    auto *dismiss = makePlainPopupButton(QStringLiteral("Dismiss"), this);
    dismiss->setObjectName(QStringLiteral("dismissButton"));
    connect(dismiss, &QAbstractButton::clicked, this, [this] {
        if (m_onResolve)
            m_onResolve(kDismissCategoryID);
    });
    // Left alignment lets the Maximum-policy button keep its text width instead of spanning the
    // row.
    rows->addWidget(dismiss, 0, Qt::AlignLeft);
    m_failure = makePopupFailureLine(this);
    rows->addWidget(m_failure);
}

void IdleReturnView::showFailure(const DBError &error)
{
    // Only the failure line changes; the chips and Dismiss stay connected for another answer.
    m_failure->showFailure(QStringLiteral("Could not save"), error);
}
