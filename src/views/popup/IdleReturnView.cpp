#include "views/popup/IdleReturnView.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "views/common/Colors.h"
#include "views/popup/PopupChip.h"
#include "views/popup/PopupLook.h"
#include "views/popup/PopupRules.h"
#include "views/popup/PopupSymbol.h"

const QList<IdleReturnView::Option> &IdleReturnView::options()
{
    // 15 is "Away / Break", 6 is "Communication" among the default categories.
    static const QList<Option> list {
        {QStringLiteral("\u2615"), QStringLiteral("Break"), 15},
        {QStringLiteral("\U0001F37D\uFE0F"), QStringLiteral("Lunch"), 15},
        {QStringLiteral("\U0001F4DE"), QStringLiteral("On Call"), 6},
        {QStringLiteral("\U0001F3C3"), QStringLiteral("Away"), 15},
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
    auto *title = new QLabel(QStringLiteral("Welcome back!"), this);
    title->setObjectName(QStringLiteral("titleLabel"));
    title->setFont(popupFont(PopupText::subheadline, QFont::DemiBold));
    header->addWidget(title);
    header->addStretch();
    rows->addLayout(header);

    auto *question = new QLabel(
        QStringLiteral("You were away for %1. What were you doing?").arg(formatAwayDuration(idleDuration)), this);
    question->setObjectName(QStringLiteral("questionLabel"));
    question->setFont(popupFont(PopupText::caption));
    question->setWordWrap(true);
    QPalette dimmed = question->palette();
    dimmed.setColor(QPalette::WindowText, Colors::secondaryLabel());
    question->setPalette(dimmed);
    rows->addWidget(question);

    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("optionGrid"));
    grid->setSpacing(kPopupChipSpacing);
    const PopupChip::Tint blue {Colors::systemBlue(), 0.12, 0.25};
    int index = 0;
    for (const Option &option : options()) {
        auto *chip = new PopupChip(option.icon, option.label, blue, true, this);
        chip->setObjectName(QStringLiteral("option_") + option.label);
        const qint64 id = option.categoryID;
        connect(chip, &QAbstractButton::clicked, this, [this, id] {
            if (m_onResolve)
                m_onResolve(id);
        });
        grid->addWidget(chip, index / kPopupChipColumns, index % kPopupChipColumns);
        ++index;
    }
    for (int column = 0; column < kPopupChipColumns; ++column)
        grid->setColumnStretch(column, 1);
    rows->addLayout(grid);

    auto *dismiss = makePlainPopupButton(QStringLiteral("Dismiss"), this);
    dismiss->setObjectName(QStringLiteral("dismissButton"));
    connect(dismiss, &QAbstractButton::clicked, this, [this] {
        if (m_onResolve)
            m_onResolve(kDismissCategoryID);
    });
    rows->addWidget(dismiss, 0, Qt::AlignLeft);
}
