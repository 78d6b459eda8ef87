/*
 * Builds a centred column in the tab: a 48-pixel symbol, a title and a "Coming soon" line. The
 * line is returned so the caller can replace its text.
 */
#include "views/common/PlaceholderContent.h"

#include <QLabel>
#include <QVBoxLayout>

#include "views/common/Colors.h"
#include "views/common/SymbolIcons.h"
#include "views/common/TextStyles.h"

QLabel *fillPlaceholder(QWidget *tab, const QString &title, const QString &symbol)
{
    // The column becomes the tab's layout, so the tab must not have a layout yet.
    auto *column = new QVBoxLayout(tab);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(8);
    // A stretch of 1 above and 2 below sets the group a third of the way down the free height, not
    // at the exact middle.
    column->addStretch(1);
    auto *icon = new QLabel(tab);
    icon->setPixmap(symbolIcon(symbol).pixmap(48, 48));
    // The icon carries no text, so screen readers get the symbol's meaning from the symbol table.
    icon->setAccessibleName(symbolEntry(symbol).meaning);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto *heading = TextStyles::makeLabel(
        title, TextStyles::font(TextStyles::Style::title2, QFont::DemiBold), Colors::label(), tab);
    heading->setObjectName(QStringLiteral("placeholderTitle"));
    column->addWidget(heading, 0, Qt::AlignHCenter);
    auto *line = TextStyles::makeLabel(
        QStringLiteral("Coming soon"), TextStyles::font(TextStyles::Style::subheadline), Colors::secondaryLabel(), tab);
    line->setObjectName(QStringLiteral("placeholderLine"));
    line->setAlignment(Qt::AlignHCenter);
    column->addWidget(line, 0, Qt::AlignHCenter);
    column->addStretch(2);
    return line;
}
