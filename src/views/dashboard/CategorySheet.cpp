/*
 * Builds a fixed-width, window-modal sheet for naming a category, picking its emoji and choosing
 * its productivity from a row of exclusive toggle segments. The sheet decides nothing itself.
 * Confirm hands the name, icon and productivity to the owner's callback, while Cancel, Escape and
 * closing the window all go to the cancel callback. The owner then calls dismiss() to close and
 * delete the sheet, or showSaveFailure() to keep it open with the error shown.
 */
#include "views/dashboard/CategorySheet.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "views/common/Colors.h"
#include "views/common/FailureLine.h"
#include "views/common/KeyboardNavigation.h"
#include "views/common/TextStyles.h"
#include "views/dashboard/SettingsFigures.h"

using TextStyles::Style;

namespace {
constexpr int SheetWidth = 360;
constexpr int Margin = 24;

// The picker's segments as one joined row of toggle buttons.
QString segmentStyle(bool first, bool last)
{
    // Each segment has a full border except the first, and the rest drop their left edge so
    // neighbours share one line; only the outer ends are rounded. A checked segment takes the
    // accent colour, with the palette's highlighted-text colour for its text.
    const QColor border = Colors::separator();
    const QColor checked = Colors::accent();
    QString style
        = QStringLiteral("QPushButton { border: 1px solid %1; padding: 5px 6px; background: %2; %3 %4 }"
                         "QPushButton:checked { background: %5; color: %6; border-color: %5; }")
              .arg(border.name(QColor::HexArgb), Colors::controlBackground().name(),
                  first ? QStringLiteral("border-top-left-radius: 6px; border-bottom-left-radius: 6px;")
                        : QStringLiteral("border-left: none;"),
                  last ? QStringLiteral("border-top-right-radius: 6px; border-bottom-right-radius: 6px;") : QString(),
                  checked.name(), Colors::palette().color(QPalette::HighlightedText).name());
    return style;
}
} // namespace

CategorySheet::CategorySheet(const Texts &texts, const QString &name, const QString &icon,
    Category::Productivity productivity, Confirm onConfirm, Cancel onCancel, QWidget *parent)
    : SheetFit::Dialog(parent),
      m_icon(new QLineEdit(icon, this)),
      m_name(new QLineEdit(name, this)),
      m_productivity(new QButtonGroup(this)),
      m_confirm(new QPushButton(texts.confirm, this)),
      m_failure(new FailureLine(this)),
      m_onConfirm(std::move(onConfirm)),
      m_onCancel(std::move(onCancel))
{
    setObjectName(QStringLiteral("categorySheet"));
    setWindowTitle(texts.heading);
    // Window-modal blocks only the window the sheet belongs to, not the whole application.
    setWindowModality(Qt::WindowModal);
    setFixedWidth(SheetWidth);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(Margin, Margin, Margin, Margin);
    column->setSpacing(16);
    column->addWidget(TextStyles::makeLabel(
        texts.heading, TextStyles::font(Style::headline, QFont::DemiBold), Colors::label(), this));

    auto *fields = new QHBoxLayout;
    fields->setSpacing(8);
    m_icon->setObjectName(QStringLiteral("categoryIconField"));
    m_icon->setPlaceholderText(texts.iconPlaceholder);
    m_icon->setAccessibleName(QStringLiteral("Icon"));
    // The field holds one emoji, centred and in the emoji font, so a narrow fixed width is enough.
    m_icon->setFixedWidth(60);
    m_icon->setAlignment(Qt::AlignCenter);
    m_icon->setFont(TextStyles::emoji(Style::body));
    m_name->setObjectName(QStringLiteral("categoryNameField"));
    m_name->setPlaceholderText(QStringLiteral("Category name"));
    m_name->setAccessibleName(QStringLiteral("Category name"));
    fields->addWidget(m_icon);
    fields->addWidget(m_name, 1);
    column->addLayout(fields);

    // The label above the segments: beside them it would squeeze "Unproductive" out of 360 points.
    auto *pickerColumn = new QVBoxLayout;
    pickerColumn->setSpacing(6);
    pickerColumn->addWidget(TextStyles::makeLabel(
        QStringLiteral("Productivity"), TextStyles::font(Style::subheadline), Colors::secondaryLabel(), this));
    auto *picker = new QHBoxLayout;
    picker->setSpacing(0);
    pickerColumn->addLayout(picker);
    m_productivity->setExclusive(true);
    // Each entry of productivityChoices becomes a segment; only the first and last get rounded
    // ends.
    const qsizetype count = std::size(productivityChoices);
    for (qsizetype i = 0; i < count; ++i) {
        const Category::Productivity choice = productivityChoices[i];
        auto *segment = new QPushButton(productivityTitle(choice), this);
        segment->setObjectName(QStringLiteral("productivitySegment"));
        segment->setCheckable(true);
        // Only the segment matching the given productivity starts checked. If none matches, none
        // is checked and productivity() returns neutral.
        segment->setChecked(choice == productivity);
        segment->setFont(TextStyles::font(Style::caption));
        segment->setStyleSheet(segmentStyle(i == 0, i == count - 1));
        // The segment's place in the table: the raw value -1 would ask Qt to pick an id.
        m_productivity->addButton(segment, int(i));
        picker->addWidget(segment, 1);
    }
    column->addLayout(pickerColumn);

    m_failure->setObjectName(QStringLiteral("sheetFailure"));
    column->addWidget(m_failure);
    auto *buttons = new QHBoxLayout;
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("sheetCancelButton"));
    // Cancel is not auto-default, so Return in a field never reaches it.
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &CategorySheet::reject);
    m_confirm->setObjectName(QStringLiteral("sheetConfirmButton"));
    m_confirm->setDefault(true);
    // Confirm goes to confirm(), not accept(), so the sheet stays open until the owner dismisses
    // it.
    connect(m_confirm, &QPushButton::clicked, this, &CategorySheet::confirm);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    buttons->addWidget(m_confirm);
    column->addLayout(buttons);

    // Only an empty name holds the button back; spaces are a name.
    const auto refreshConfirm = [this] { m_confirm->setEnabled(!m_name->text().isEmpty()); };
    // The check runs on every edit and once now, so a sheet opened with an empty name starts with
    // Confirm off.
    connect(m_name, &QLineEdit::textChanged, this, refreshConfirm);
    refreshConfirm();
    // The fields were made before the buttons they sit between.
    KeyboardNavigation::orderTabsAsLaidOut(this);
    // Focus starts on the name, so typing goes there first.
    m_name->setFocus();
}

QString CategorySheet::name() const
{
    return m_name->text();
}

QString CategorySheet::icon() const
{
    return m_icon->text();
}

Category::Productivity CategorySheet::productivity() const
{
    const int checked = m_productivity->checkedId();
    // checkedId() is -1 when nothing is checked; that, or any id past the table, gives neutral.
    // Ids are table indexes, so id 2 gives productivityChoices[2].
    if (checked < 0 || checked >= int(std::size(productivityChoices)))
        return Category::Productivity::neutral;
    return productivityChoices[checked];
}

void CategorySheet::confirm()
{
    // Return in a field presses the default button even while it is disabled.
    if (!m_confirm->isEnabled())
        return;
    // The sheet stays open after this; the owner closes it with dismiss() or reports a failure.
    if (m_onConfirm)
        m_onConfirm(name(), icon(), productivity());
}

void CategorySheet::showSaveFailure(const std::optional<DBError> &error)
{
    // The failure line sits above the buttons, and the sheet stays open for another try.
    m_failure->showFailure(QStringLiteral("Could not save"), error);
}

// This replaces QDialog::reject, which Escape also calls. The dialog is not closed here; only the
// owner is told.
void CategorySheet::reject()
{
    if (m_onCancel)
        m_onCancel();
}

void CategorySheet::dismiss()
{
    // done() closes the dialog as Accepted. deleteLater() frees it once control is back in the
    // event loop, so a caller still inside one of its signals is not left holding a deleted
    // object.
    done(QDialog::Accepted);
    deleteLater();
}

void CategorySheet::closeEvent(QCloseEvent *event)
{
    // Ignoring the close keeps the window up; reject() then tells the owner, as Cancel would.
    event->ignore();
    reject();
}
