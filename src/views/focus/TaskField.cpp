/*
 * Builds a frameless line edit in the subheadline font with a transparent Base colour, so the
 * row's background shows behind the typed title.
 */
#include "views/focus/TaskField.h"

#include <QLineEdit>

#include "views/common/TextStyles.h"

QLineEdit *makeTaskField(const QString &placeholder, const QString &accessibleName, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setPlaceholderText(placeholder);
    field->setAccessibleName(accessibleName);
    field->setFrame(false);
    field->setFont(TextStyles::font(TextStyles::Style::subheadline));
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    field->setPalette(palette);
    return field;
}
