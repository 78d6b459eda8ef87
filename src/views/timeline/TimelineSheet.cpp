#include "views/timeline/TimelineSheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "views/common/Colors.h"
#include "views/common/FailureLine.h"
#include "views/common/KeyboardNavigation.h"
#include "views/common/TextStyles.h"

using TextStyles::Style;

TimelineSheet::TimelineSheet(const QString &title, QWidget *parent) : QDialog(parent), m_sections(new QVBoxLayout(this))
{
    setWindowTitle(title);
    setWindowModality(Qt::WindowModal);
    setFixedWidth(sheetWidth);
    m_sections->setContentsMargins(24, 24, 24, 24);
    m_sections->setSpacing(18);
}

void TimelineSheet::closeSheet()
{
    done(QDialog::Accepted);
}

void TimelineSheet::showSaveFailure(const std::optional<DBError> &error)
{
    if (m_failure)
        m_failure->showFailure(QStringLiteral("Could not save"), error);
}

void TimelineSheet::showEvent(QShowEvent *event)
{
    KeyboardNavigation::orderTabsAsLaidOut(this);
    QDialog::showEvent(event);
}

QWidget *TimelineSheet::addSection(const QString &heading, int spacing, QWidget *content)
{
    auto *box = new QWidget(this);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    column->addWidget(
        TextStyles::makeLabel(heading, TextStyles::font(Style::subheadline, QFont::Medium), Colors::label(), box));
    content->setParent(box);
    column->addWidget(content);
    m_sections->addWidget(box);
    return box;
}

QPushButton *TimelineSheet::addButtonRow(
    const QString &confirm, const std::function<void()> &onCancel, const std::function<void()> &onConfirm)
{
    m_failure = new FailureLine(this);
    m_failure->setObjectName(QStringLiteral("saveFailure"));
    m_sections->addWidget(m_failure);
    auto *row = new QHBoxLayout;
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setAutoDefault(false);
    auto *confirmButton = new QPushButton(confirm, this);
    confirmButton->setObjectName(QStringLiteral("confirmButton"));
    confirmButton->setAutoDefault(false);
    // Prominent: filled with the accent colour while it can be pressed; the
    // style's own dimmed look while it cannot.
    QPalette palette = confirmButton->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Button, Colors::accent());
        palette.setColor(group, QPalette::ButtonText, palette.color(group, QPalette::HighlightedText));
    }
    confirmButton->setPalette(palette);
    connect(cancel, &QPushButton::clicked, this, [onCancel] { onCancel(); });
    connect(confirmButton, &QPushButton::clicked, this, [onConfirm] { onConfirm(); });
    row->addWidget(cancel);
    row->addStretch(1);
    row->addWidget(confirmButton);
    m_sections->addLayout(row);
    return confirmButton;
}
