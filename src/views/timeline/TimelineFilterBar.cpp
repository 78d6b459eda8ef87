/*
 * Builds the filter bar's buttons and mirrors the screen's state in m_minDuration, m_smartGroupOn
 * and m_mode. A click on a capsule or mode button asks the screen for a change, through m_actions,
 * only when it differs from the stored value. keepShownValue then sets the clicked button's check
 * back to the stored value, so a button shows a new choice only once the screen calls setState.
 * The constructor ends with setState on the member defaults, so every button starts checked or
 * unchecked by them.
 */
#include "views/timeline/TimelineFilterBar.h"

#include <QHBoxLayout>
#include <QLabel>

#include "views/common/Colors.h"
#include "views/common/TextStyles.h"
#include "views/common/TintedRow.h"
#include "views/timeline/SegmentButton.h"

using TextStyles::Style;

namespace {
constexpr qreal kModeRadius = 4;
constexpr qreal kModeTrackRadius = 5;
} // namespace

TimelineFilterBar::TimelineFilterBar(Actions actions, QWidget *parent) : QWidget(parent), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("timelineFilterBar"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 6, 16, 6);
    row->setSpacing(8);
    row->addWidget(TextStyles::makeLabel(
        QStringLiteral("Show"), TextStyles::font(Style::caption), Colors::secondaryLabel(), this));

    const QColor quiet = Colors::withOpacity(Colors::secondaryLabel(), 0.10);
    auto *capsules = new QHBoxLayout;
    capsules->setSpacing(4);
    // One capsule for each kDurationOptions entry, appended in order, so m_durations[i] pairs with
    // kDurationOptions[i] in setState.
    for (const DurationOption &option : kDurationOptions) {
        auto *capsule = new SegmentButton(QString::fromUtf8(option.label), {}, -1, quiet, this);
        // The object name carries the option's seconds: an option of 60 seconds gives duration60.
        capsule->setObjectName(QStringLiteral("duration%1").arg(option.seconds));
        capsule->setAccessibleName(QStringLiteral("Show ") + QString::fromUtf8(option.label));
        // Clicks never uncheck: the bar shows the screen's value, not the button's.
        connect(capsule, &QAbstractButton::clicked, this, [this, capsule, seconds = option.seconds] {
            if (seconds != m_minDuration)
                m_actions.minDuration(seconds);
            // m_minDuration is read after the action, so if the screen called setState inside it,
            // the clicked capsule stays checked; otherwise it goes back to what the bar showed
            // before.
            keepShownValue(capsule, seconds == m_minDuration);
        });
        m_durations.append(capsule);
        capsules->addWidget(capsule);
    }
    row->addLayout(capsules);

    m_smartGroup = new SegmentButton(QStringLiteral("Smart Group"), {}, -1, quiet, this);
    m_smartGroup->setObjectName(QStringLiteral("smartGroupToggle"));
    m_smartGroup->setAccessibleName(QStringLiteral("Smart Group"));
    m_smartGroup->setToolTip(
        QStringLiteral("Stitch same-resource sessions separated by \u22645 min (e.g. same video with tab switching)"));
    // Smart Group reacts to toggled, not clicked, and checks against m_smartGroupOn; unlike the
    // capsules, its check is left as the click set it until setState.
    connect(m_smartGroup, &QAbstractButton::toggled, this, [this](bool on) {
        if (on != m_smartGroupOn)
            m_actions.smartGroup(on);
    });
    row->addWidget(m_smartGroup);
    row->addStretch(1);

    auto *track = new TintedRow(this);
    track->setObjectName(QStringLiteral("modeSwitch"));
    track->setTint(quiet);
    track->setRadius(kModeTrackRadius);
    auto *modes = new QHBoxLayout(track);
    modes->setContentsMargins(0, 0, 0, 0);
    modes->setSpacing(0);
    const auto modeButton = [&](const QString &symbol, const QString &name, TimelineViewMode mode) {
        // kModeRadius is smaller than the track's kModeTrackRadius, and the transparent fill lets
        // the track's tint show through.
        auto *button = new SegmentButton({}, {}, kModeRadius, Qt::transparent, track);
        button->setSymbol(symbol);
        button->setObjectName(
            mode == TimelineViewMode::list ? QStringLiteral("listModeButton") : QStringLiteral("timelineModeButton"));
        button->setAccessibleName(name);
        button->setToolTip(name);
        connect(button, &QAbstractButton::clicked, this, [this, button, mode] {
            if (mode != m_mode)
                m_actions.viewMode(mode);
            keepShownValue(button, mode == m_mode);
        });
        modes->addWidget(button);
        return button;
    };
    m_list = modeButton(QStringLiteral("list.bullet"), QStringLiteral("List view"), TimelineViewMode::list);
    m_timeline
        = modeButton(QStringLiteral("timeline.selection"), QStringLiteral("Timeline view"), TimelineViewMode::timeline);
    row->addWidget(track);
    setState(m_minDuration, m_smartGroupOn, m_mode);
}

void TimelineFilterBar::keepShownValue(QAbstractButton *clicked, bool shown)
{
    // Set only where the click left it wrong: each change of a focused
    // button's check is spoken, and a click that lands is told once.
    if (clicked->isChecked() != shown)
        clicked->setChecked(shown);
}

void TimelineFilterBar::setState(int minDuration, bool smartGroup, TimelineViewMode mode)
{
    m_minDuration = minDuration;
    m_smartGroupOn = smartGroup;
    m_mode = mode;
    // This relies on m_durations holding exactly one button per kDurationOptions entry, in the
    // same order, as the constructor builds them.
    for (qsizetype i = 0; i < m_durations.size(); ++i)
        m_durations[i]->setChecked(kDurationOptions[i].seconds == minDuration);
    // Only Smart Group is blocked, because its toggled signal is the only one here that setChecked
    // fires and that reaches an action; the others act on clicked, which setChecked does not emit.
    const QSignalBlocker blocker(m_smartGroup);
    m_smartGroup->setChecked(smartGroup);
    m_list->setChecked(mode == TimelineViewMode::list);
    m_timeline->setChecked(mode == TimelineViewMode::timeline);
}
