/*
 * Builds the shared frame of the timeline's sheets: a fixed-width, window-modal dialog with a
 * scrolling body of titled sections and a footer that holds a failure line and a Cancel/confirm
 * row. Subclasses call addSection for each section in reading order and addButtonRow once.
 * showSaveFailure has an effect only after addButtonRow has created the failure line. The footer
 * sits outside the scrolling body, so it stays in view however tall the body grows.
 */
#include "views/timeline/TimelineSheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "views/common/Colors.h"
#include "views/common/FailureLine.h"
#include "views/common/KeyboardNavigation.h"
#include "views/common/SheetFit.h"
#include "views/common/TextStyles.h"

using TextStyles::Style;

namespace {
constexpr int Margin = 24;
constexpr int SectionSpacing = 18;
} // namespace

TimelineSheet::TimelineSheet(const QString &title, QWidget *parent) : SheetFit::Dialog(parent)
{
    setWindowTitle(title);
    setWindowModality(Qt::WindowModal);
    setFixedWidth(sheetWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The sections scroll on a screen too low for them; the failure line and
    // the buttons below them stay in view.
    auto *content = new QWidget;
    m_sections = new QVBoxLayout(content);
    // There is no bottom margin here because the footer's top margin of SectionSpacing supplies
    // the gap between the last section and the failure line.
    m_sections->setContentsMargins(Margin, Margin, Margin, 0);
    m_sections->setSpacing(SectionSpacing);
    // Stretch 1 gives the scrolling body all spare height and leaves the footer at its natural
    // size.
    column->addWidget(new SheetFit::Body(content, this), 1);
    m_footer = new QVBoxLayout;
    m_footer->setContentsMargins(Margin, SectionSpacing, Margin, Margin);
    m_footer->setSpacing(SectionSpacing);
    column->addLayout(m_footer);
}

void TimelineSheet::closeSheet()
{
    // The dialog is accepted, not rejected, so anything connected to rejected() for a dismissal
    // does not also run after a button the presenter already handled.
    done(QDialog::Accepted);
}

void TimelineSheet::showSaveFailure(const std::optional<DBError> &error)
{
    // Before addButtonRow there is no failure line, and the call does nothing.
    if (m_failure)
        m_failure->showFailure(QStringLiteral("Could not save"), error);
}

void TimelineSheet::showEvent(QShowEvent *event)
{
    // The tabs are reordered on every show, after subclasses have added their sections, so the
    // chain matches the final layout.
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
    // Reparenting hands ownership of the content to the section box, whatever parent the content
    // was created with.
    content->setParent(box);
    column->addWidget(content);
    m_sections->addWidget(box);
    return box;
}

QPushButton *TimelineSheet::addButtonRow(
    const QString &confirm, const std::function<void()> &onCancel, const std::function<void()> &onConfirm)
{
    // The failure line is created here rather than in the constructor, so a sheet gets one only
    // together with its button row.
    m_failure = new FailureLine(this);
    m_failure->setObjectName(QStringLiteral("saveFailure"));
    m_footer->addWidget(m_failure);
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
    // Only the Active and Inactive groups are recoloured. The Disabled group keeps the style's
    // colours, which gives the dimmed look while the button cannot be pressed.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Button, Colors::accent());
        // The text takes the same group's HighlightedText colour so that it contrasts with the
        // accent fill.
        palette.setColor(group, QPalette::ButtonText, palette.color(group, QPalette::HighlightedText));
    }
    confirmButton->setPalette(palette);
    // The callbacks are copied into the lambdas, so the caller's std::function objects need not
    // outlive this call.
    connect(cancel, &QPushButton::clicked, this, [onCancel] { onCancel(); });
    connect(confirmButton, &QPushButton::clicked, this, [onConfirm] { onConfirm(); });
    row->addWidget(cancel);
    row->addStretch(1);
    row->addWidget(confirmButton);
    m_footer->addLayout(row);
    return confirmButton;
}
