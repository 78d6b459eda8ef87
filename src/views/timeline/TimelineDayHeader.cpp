#include "views/timeline/TimelineDayHeader.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include "views/common/Colors.h"
#include "views/common/SymbolIcons.h"
#include "views/common/TextStyles.h"

using TextStyles::Style;

namespace {

// The add button's plus cut out of a disc in the accent colour, drawn rather
// than taken from the icon theme: themes draw "add" as a bare plus.
QPixmap filledPlus(const QColor &accent, int size, qreal devicePixelRatio)
{
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawEllipse(QRectF(0.5, 0.5, size - 1.0, size - 1.0));
    const qreal arm = size * 0.27;
    const qreal centre = size / 2.0;
    p.setPen(QPen(Qt::white, qMax(1.5, size * 0.11), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(centre - arm, centre), QPointF(centre + arm, centre));
    p.drawLine(QPointF(centre, centre - arm), QPointF(centre, centre + arm));
    return pixmap;
}

QIcon filledPlusIcon(const QColor &accent, int size)
{
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0})
        icon.addPixmap(filledPlus(accent, size, ratio));
    return icon;
}

} // namespace

TimelineDayHeader::TimelineDayHeader(Actions actions, QWidget *parent) : QWidget(parent), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("timelineDayHeader"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 10, 16, 10);

    QToolButton *previous = plainButton(
        QStringLiteral("chevron.left"), QStringLiteral("Previous day"), QStringLiteral("previousDayButton"));
    connect(previous, &QToolButton::clicked, this, [this] { m_actions.previous(); });
    row->addWidget(previous);
    row->addStretch(1);

    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    m_title = TextStyles::makeLabel({}, TextStyles::font(Style::headline), Colors::label(), this);
    // The dashboard's tests and the calendar's day tap look for the day under this name.
    m_title->setObjectName(QStringLiteral("timelineDay"));
    m_summary = TextStyles::makeLabel({}, TextStyles::font(Style::caption), Colors::secondaryLabel(), this);
    m_summary->setObjectName(QStringLiteral("timelineSummary"));
    titles->addWidget(m_title, 0, Qt::AlignHCenter);
    titles->addWidget(m_summary, 0, Qt::AlignHCenter);
    row->addLayout(titles);
    row->addStretch(1);

    m_next = plainButton(QStringLiteral("chevron.right"), QStringLiteral("Next day"), QStringLiteral("nextDayButton"));
    connect(m_next, &QToolButton::clicked, this, [this] { m_actions.next(); });
    row->addWidget(m_next);

    auto *today = new QToolButton(this);
    today->setObjectName(QStringLiteral("todayButton"));
    today->setText(QStringLiteral("Today"));
    today->setAccessibleName(QStringLiteral("Today"));
    today->setFont(TextStyles::font(Style::caption));
    today->setAutoRaise(true);
    today->setCursor(Qt::PointingHandCursor);
    connect(today, &QToolButton::clicked, this, [this] { m_actions.today(); });
    row->addSpacing(8);
    row->addWidget(today);

    QToolButton *add = plainButton(
        QStringLiteral("plus.circle.fill"), QStringLiteral("Add manual activity"), QStringLiteral("addManualButton"));
    add->setIcon(filledPlusIcon(Colors::accent(), add->iconSize().height()));
    connect(add, &QToolButton::clicked, this, [this] { m_actions.add(); });
    row->addSpacing(8);
    row->addWidget(add);
}

QToolButton *TimelineDayHeader::plainButton(const QString &symbol, const QString &name, const QString &objectName)
{
    QToolButton *button = makeSymbolButton(symbol, name, this);
    button->setObjectName(objectName);
    return button;
}

void TimelineDayHeader::setDay(const QString &title, const QString &summary, bool isToday)
{
    m_title->setText(title);
    m_summary->setText(summary);
    m_next->setEnabled(!isToday);
}
