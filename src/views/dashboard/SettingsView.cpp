#include "views/dashboard/SettingsView.h"

#include <algorithm>
#include <utility>

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "data/Database.h"
#include "platform/Clock.h"
#include "views/common/Announcement.h"
#include "views/common/Colors.h"
#include "views/common/Divider.h"
#include "views/common/FailureLine.h"
#include "views/common/KeyboardNavigation.h"
#include "views/common/SymbolIcons.h"
#include "views/common/TextStyles.h"
#include "views/dashboard/CategoryRow.h"
#include "views/dashboard/EditCategorySheet.h"

using TextStyles::Style;

namespace {
constexpr int Inset = 24;

// Fusion draws its push buttons tight around the text; these stand alone and need room.
void giveRoom(QPushButton *button)
{
    button->setMinimumSize(button->sizeHint() + QSize(16, 8));
}

// A button of the data management section: a red trash and a red label.
QPushButton *makeDeleteDataButton(const QString &text, QWidget *parent)
{
    const QColor red = Colors::systemRed();
    const QFont font = TextStyles::font(Style::subheadline);
    const int iconSize = QFontMetrics(font).height();
    auto *button = new QPushButton(tintedSymbolIcon(QStringLiteral("trash"), red), text, parent);
    button->setIconSize(QSize(iconSize, iconSize));
    button->setFont(font);
    TextStyles::setTextColour(button, red);
    button->setAutoDefault(false);
    giveRoom(button);
    return button;
}
} // namespace

SettingsView::SettingsView(Database &database, const QList<Category> &categories, CategoriesWritten onCategoriesWritten,
    const Clock &clock, QWidget *parent)
    : DashboardTab(categories, parent),
      m_database(database),
      m_onCategoriesWritten(std::move(onCategoriesWritten)),
      m_clock(clock)
{
    setObjectName(QStringLiteral("settingsView"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("settingsScroll"));
    // Not a Tab stop of its own: the focus moves through its controls, which it scrolls into view.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll);

    auto *content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("settingsContent"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, Inset, 0, 0);
    column->setSpacing(20);

    auto *heading = TextStyles::makeLabel(
        QStringLiteral("Categories"), TextStyles::font(Style::title2, QFont::DemiBold), Colors::label(), content);
    heading->setContentsMargins(Inset, 0, Inset, 0);
    column->addWidget(heading);

    auto *list = new QWidget(content);
    list->setObjectName(QStringLiteral("categoryList"));
    m_rowColumn = new QVBoxLayout(list);
    m_rowColumn->setContentsMargins(Inset, 0, Inset, 0);
    // The gap between rows lets the window show through as a hairline.
    m_rowColumn->setSpacing(1);
    column->addWidget(list);
    // Shown under the row the user acted on (placeCategoryFailure), not under all of them.
    m_categoryFailure = new FailureLine(list);
    m_categoryFailure->setObjectName(QStringLiteral("categoryFailure"));
    m_categoryFailure->setContentsMargins(4, 6, 4, 6);
    m_rowColumn->addWidget(m_categoryFailure);

    auto *add
        = new QPushButton(symbolIcon(QStringLiteral("plus.circle.fill")), QStringLiteral("Add Category"), content);
    add->setObjectName(QStringLiteral("addCategoryButton"));
    add->setAutoDefault(false);
    giveRoom(add);
    connect(add, &QPushButton::clicked, this, &SettingsView::showNewCategorySheet);
    auto *addRow = new QHBoxLayout;
    addRow->setContentsMargins(Inset, 0, Inset, 0);
    addRow->addWidget(add);
    addRow->addStretch(1);
    column->addLayout(addRow);

    auto *divider = new QVBoxLayout;
    divider->setContentsMargins(Inset, 0, Inset, 0);
    divider->addWidget(makeDivider(content));
    column->addLayout(divider);
    column->addWidget(buildDataManagement(content));
    column->addStretch(1);
    scroll->setWidget(content);
    // Tab may come in from the sidebar, far from where the page is scrolled.
    KeyboardNavigation::revealFocusIn(scroll);

    refreshRows();
}

QWidget *SettingsView::buildDataManagement(QWidget *parent)
{
    auto *section = new QWidget(parent);
    section->setObjectName(QStringLiteral("dataManagement"));
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(Inset, 0, Inset, Inset);
    column->setSpacing(12);
    column->addWidget(TextStyles::makeLabel(QStringLiteral("Data Management"),
        TextStyles::font(Style::subheadline, QFont::DemiBold), Colors::secondaryLabel(), section));
    const struct
    {
        QString text;
        QString objectName;
        DataAge age;
    } choices[] = {
        {QStringLiteral("Delete data older than 3 months"), QStringLiteral("deleteOlderThan3Months"),
            DataAge::threeMonths},
        {QStringLiteral("Delete data older than 1 year"), QStringLiteral("deleteOlderThan1Year"), DataAge::oneYear},
    };
    for (const auto &choice : choices) {
        QPushButton *button = makeDeleteDataButton(choice.text, section);
        button->setObjectName(choice.objectName);
        connect(button, &QPushButton::clicked, this, [this, age = choice.age] { deleteDataOlderThan(age); });
        column->addWidget(button, 0, Qt::AlignLeft);
    }
    m_dataFailure = new FailureLine(section);
    m_dataFailure->setObjectName(QStringLiteral("dataFailure"));
    column->addWidget(m_dataFailure);
    // The focus stays on the button pressed, so a screen reader hears this
    // line as a notice when it comes on screen or says something new.
    m_dataResult = TextStyles::makeLabel(
        QString(), TextStyles::font(Style::caption, QFont::Medium), Colors::secondaryLabel(), section);
    m_dataResult->setObjectName(QStringLiteral("dataResult"));
    m_dataResult->setWordWrap(true);
    Announcement::makeNotice(m_dataResult);
    m_dataResult->hide();
    column->addWidget(m_dataResult);
    return section;
}

void SettingsView::categoriesChanged()
{
    refreshRows();
}

void SettingsView::refreshRows()
{
    const QList<Category> &list = categories();
    // Rows are kept and refilled; only the count changes what is built.
    while (m_rows.size() > list.size()) {
        // Later: the row's own delete button may be what led here.
        CategoryRow *row = m_rows.takeLast();
        row->hide();
        row->deleteLater();
    }
    while (m_rows.size() < list.size()) {
        auto *row = new CategoryRow([this](const Category &category) { showEditSheet(category); },
            [this](const Category &category) { deleteCategory(category); }, m_rowColumn->parentWidget());
        m_rowColumn->addWidget(row);
        m_rows.append(row);
    }
    for (qsizetype i = 0; i < list.size(); ++i) {
        m_rows.at(i)->setCategory(list.at(i));
        m_rows.at(i)->setEnds(i == 0, i == list.size() - 1);
    }
    // Rows made after the buttons below them would come after those in the chain.
    KeyboardNavigation::orderTabsAsLaidOut(this);
}

void SettingsView::reloadCategories()
{
    const QList<Category> categories = m_database.fetchCategories();
    setCategories(categories);
    if (m_onCategoriesWritten)
        m_onCategoriesWritten(categories);
}

void SettingsView::showNewCategorySheet()
{
    if (m_newSheet)
        return;
    m_newSheet = new CategorySheet(
        {QStringLiteral("New Category"), QStringLiteral("Icon (emoji)"), QStringLiteral("Add")}, m_newName, m_newIcon,
        m_newProductivity,
        [this](const QString &name, const QString &icon, Category::Productivity productivity) {
            addCategory(name, icon, productivity);
        },
        [this] {
            // What was typed is there when the sheet opens again.
            m_newName = m_newSheet->name();
            m_newIcon = m_newSheet->icon();
            m_newProductivity = m_newSheet->productivity();
            closeNewSheet();
        },
        this);
    m_newSheet->setObjectName(QStringLiteral("newCategorySheet"));
    m_newSheet->open();
}

void SettingsView::addCategory(const QString &name, const QString &icon, Category::Productivity productivity)
{
    try {
        m_database.insertCategory(newCategory(name, icon, productivity));
    } catch (const DBError &error) {
        // Not stored (a name another category has, a lock, a full disk): the
        // sheet stays with what was typed and says why.
        if (m_newSheet)
            m_newSheet->showSaveFailure(error);
        return;
    }
    reloadCategories();
    closeNewSheet();
    m_newName.clear();
    m_newIcon = newCategoryIcon;
    m_newProductivity = productivity;
}

void SettingsView::closeNewSheet()
{
    if (CategorySheet *sheet = std::exchange(m_newSheet, nullptr))
        sheet->dismiss();
}

void SettingsView::showEditSheet(const Category &category)
{
    closeEditSheet();
    m_editSheet = new EditCategorySheet(
        category, [this](const Category &edited) { saveCategory(edited); }, [this] { closeEditSheet(); }, this);
    m_editSheet->open();
}

void SettingsView::saveCategory(const Category &edited)
{
    try {
        m_database.updateCategory(edited);
    } catch (const DBError &error) {
        if (m_editSheet)
            m_editSheet->showSaveFailure(error);
        return;
    }
    reloadCategories();
    closeEditSheet();
}

void SettingsView::closeEditSheet()
{
    if (EditCategorySheet *sheet = std::exchange(m_editSheet, nullptr))
        sheet->dismiss();
}

void SettingsView::deleteCategory(const Category &category)
{
    try {
        m_database.deleteCategory(category.id);
        m_categoryFailure->clearFailure();
    } catch (const DBError &error) {
        // Nothing of it was done: the list read next shows the category still there.
        placeCategoryFailure(category.id);
        m_categoryFailure->showFailure(QStringLiteral("Could not delete %1").arg(category.name), error);
    }
    reloadCategories();
}

void SettingsView::placeCategoryFailure(qint64 categoryID)
{
    const auto row = std::find_if(
        m_rows.cbegin(), m_rows.cend(), [categoryID](CategoryRow *r) { return r->category().id == categoryID; });
    if (row == m_rows.cend())
        return;
    m_rowColumn->removeWidget(m_categoryFailure);
    m_rowColumn->insertWidget(m_rowColumn->indexOf(*row) + 1, m_categoryFailure);
}

void SettingsView::deleteDataOlderThan(DataAge age)
{
    // The cut-off goes to SQLite as a bound number. Nothing here shows records,
    // so nothing is reloaded here. One statement: all of the old records go, or none.
    const std::optional<qint64> deleted = m_database.deleteActivitiesBefore(dataCutoff(m_clock.now(), age));
    if (!deleted) {
        m_dataResult->hide();
        m_dataFailure->showFailure(QStringLiteral("Could not delete the old data"), m_database.lastWriteError());
        return;
    }
    m_dataFailure->clearFailure();
    m_dataResult->setText(deletedDataText(age, *deleted));
    const bool wasShown = m_dataResult->isVisible();
    m_dataResult->show();
    if (wasShown)
        Announcement::announce(m_dataResult);
    emit recordsDeleted();
}
