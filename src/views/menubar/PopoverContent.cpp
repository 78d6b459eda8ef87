#include "views/menubar/PopoverContent.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "views/common/Colors.h"
#include "views/common/TextStyles.h"

QWidget *createPopoverContent(
    SessionManager &, Database &, PomodoroTimer &, std::function<void()> onOpenDashboard, QWidget *parent)
{
    // Until the day's summary view is in place the popover offers the way to the dashboard.
    auto *content = new QWidget(parent);
    content->setObjectName(QStringLiteral("popoverContent"));
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(14, 14, 14, 14);
    auto *heading = new QLabel(QStringLiteral("Tidewatch"), content);
    heading->setFont(TextStyles::headline());
    layout->addWidget(heading);
    layout->addStretch(1);
    auto *open = new QPushButton(QStringLiteral("Open Dashboard"), content);
    open->setObjectName(QStringLiteral("openDashboardButton"));
    QObject::connect(open, &QPushButton::clicked, content, [onOpenDashboard] {
        if (onOpenDashboard)
            onOpenDashboard();
    });
    layout->addWidget(open);
    return content;
}
