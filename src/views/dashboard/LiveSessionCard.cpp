/*
 * Lays the live card out once. Each setSession then fills its labels, dot and tint from
 * liveCardLook, so the card keeps nothing between calls beyond what its widgets show.
 */
#include "views/dashboard/LiveSessionCard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "views/common/Colors.h"
#include "views/common/Dot.h"
#include "views/common/ElidedLabel.h"
#include "views/common/TextStyles.h"
#include "views/dashboard/DashboardFigures.h"

using TextStyles::Style;

LiveSessionCard::LiveSessionCard(QWidget *parent)
    : TintedRow(parent),
      m_icon(TextStyles::makeLabel({}, TextStyles::emoji(Style::title2), Colors::label(), this)),
      m_title(new ElidedLabel(this)),
      m_status(TextStyles::makeLabel({}, TextStyles::font(Style::caption2), Colors::secondaryLabel(), this)),
      m_dot(new Dot(8, this))
{
    setObjectName(QStringLiteral("liveSessionCard"));
    setRadius(10);
    m_icon->setObjectName(QStringLiteral("liveIcon"));
    m_title->setObjectName(QStringLiteral("liveTitle"));
    // The title label is created without a font or colour, unlike the labels made by makeLabel, so
    // both are set here.
    m_title->setFont(TextStyles::font(Style::caption, QFont::Medium));
    TextStyles::setTextColour(m_title, Colors::label());
    m_status->setObjectName(QStringLiteral("liveStatus"));
    m_dot->setObjectName(QStringLiteral("liveDot"));

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(10);
    auto *text = new QVBoxLayout;
    text->setSpacing(2);
    text->addWidget(m_title);
    text->addWidget(m_status);
    row->addWidget(m_icon);
    // Only the text column takes the spare width, so the emoji and the dot keep their own sizes.
    row->addLayout(text, 1);
    row->addWidget(m_dot, 0, Qt::AlignVCenter);
}

void LiveSessionCard::setSession(const ActivityRecord &session, const QList<Category> &categories)
{
    const LiveCardLook look = liveCardLook(session, categories);
    m_icon->setText(look.icon);
    m_title->setText(look.title);
    // The tooltip carries the title as plain text, so it can be read in full even when the label
    // cannot show all of it.
    m_title->setToolTip(TextStyles::plainToolTip(look.title));
    m_status->setText(look.status);
    m_dot->setColour(look.colour);
    // The card is washed in the category's colour at 12% opacity, while the dot shows that colour
    // in full.
    setTint(Colors::withOpacity(look.colour, 0.12));
    // The accessible name is read from the title label. For example, a record titled "Writing" in
    // category "Work" is read as "Writing, Live · Work".
    setAccessibleName(m_title->text() + QStringLiteral(", ") + look.status);
}
