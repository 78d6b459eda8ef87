#include "views/focus/TodoRow.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include "views/common/Colors.h"
#include "views/common/ElidedLabel.h"
#include "views/common/SymbolIcons.h"
#include "views/common/TextStyles.h"
#include "views/common/RingedButton.h"
#include "views/focus/ActiveBar.h"
#include "views/focus/DoneToggle.h"
#include "views/focus/FocusFigures.h"
#include "views/focus/TaskField.h"
#include "data/models/TextTrim.h"

using namespace Qt::StringLiterals;
using TextStyles::Style;

namespace {

// The row on the accessibility bus: an item of the task list, selected while
// it is the active task and checked once it is done, so a screen reader says
// both with its title.
class TodoRowAccessible final : public QAccessibleWidget
{
public:
    explicit TodoRowAccessible(TodoRow *row) : QAccessibleWidget(row, QAccessible::ListItem) { }

    static QAccessibleInterface *create(const QString &className, QObject *object)
    {
        if (className == QLatin1StringView(TodoRow::staticMetaObject.className()))
            if (auto *row = qobject_cast<TodoRow *>(object))
                return new TodoRowAccessible(row);
        return nullptr;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        const auto *row = static_cast<const TodoRow *>(widget());
        state.selectable = true;
        state.selected = row->isActive();
        state.checkable = true;
        state.checked = row->task().isCompleted;
        return state;
    }
};

} // namespace

TodoRow::TodoRow(const TodoItem &task, TodoRowActions actions, QWidget *parent)
    : TintedRow(parent), m_task(task), m_actions(std::move(actions)), m_accent(Colors::accent())
{
    // A function-local static, so the factory is installed once, when the first row is built.
    static const bool accessible = [] {
        QAccessible::installFactory(&TodoRowAccessible::create);
        return true;
    }();
    Q_UNUSED(accessible);
    setObjectName(u"todoRow"_s);
    // The row itself takes focus from Tab and from clicks; keyPressEvent acts only while the row
    // holds the focus.
    setFocusPolicy(Qt::StrongFocus);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 10, 16, 10);
    row->setSpacing(12);

    m_bar = new ActiveBar(this);
    row->addWidget(m_bar);

    m_done = new DoneToggle(this);
    connect(m_done, &DoneToggle::clicked, this, [this] {
        if (m_actions.onToggleDone)
            m_actions.onToggleDone();
    });
    row->addWidget(m_done, 0, Qt::AlignVCenter);

    m_title = new ElidedLabel(this);
    m_title->setObjectName(u"todoTitle"_s);
    m_title->setMaximumLines(2);
    m_title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_title->setCursor(Qt::PointingHandCursor);
    // The filter takes the title's mouse presses for the tap and long-press handling in
    // eventFilter.
    m_title->installEventFilter(this);
    row->addWidget(m_title, 1);

    m_edit = makeTaskField(u"Task title"_s, u"Task title"_s, this);
    m_edit->setObjectName(u"todoRenameField"_s);
    m_edit->hide();
    // The filter catches Return and Enter in the field so they commit the rename.
    m_edit->installEventFilter(this);
    row->addWidget(m_edit, 1);

    m_count = new TintedRow(this);
    m_count->setObjectName(u"todoPomodoros"_s);
    m_count->setTint(Colors::withOpacity(Colors::systemRed(), 0.1));
    auto *capsule = new QHBoxLayout(m_count);
    capsule->setContentsMargins(6, 2, 6, 2);
    capsule->setSpacing(3);
    const QColor countColour = Colors::withOpacity(Colors::systemRed(), 0.7);
    capsule->addWidget(TextStyles::makeLabel(u"🍅"_s, TextStyles::emoji(Style::caption), countColour, m_count));
    m_countText = TextStyles::makeLabel({}, TextStyles::digits(Style::caption, QFont::DemiBold), countColour, m_count);
    m_countText->setObjectName(u"todoPomodoroCount"_s);
    capsule->addWidget(m_countText);
    row->addWidget(m_count, 0, Qt::AlignVCenter);

    m_delete = new RingedToolButton(this);
    m_delete->setObjectName(u"todoDelete"_s);
    m_delete->setIcon(tintedSymbolIcon(u"xmark"_s, Colors::withOpacity(Colors::secondaryLabel(), 0.6)));
    m_delete->setIconSize(QSize(10, 10));
    m_delete->setAutoRaise(true);
    m_delete->setCursor(Qt::PointingHandCursor);
    m_delete->setToolTip(u"Delete task"_s);
    connect(m_delete, &QToolButton::clicked, this, [this] {
        if (m_actions.onDelete)
            m_actions.onDelete();
    });
    row->addWidget(m_delete, 0, Qt::AlignVCenter);

    m_longPress.setSingleShot(true);
    m_longPress.setTimerType(Qt::PreciseTimer);
    m_longPress.setInterval(LongPressMs);
    // Starts a rename only if the button is still down and the pointer has not moved past the
    // slop.
    connect(&m_longPress, &QTimer::timeout, this, [this] {
        if (m_pressing && !m_pressMoved)
            beginRename();
    });

    refresh();
}

void TodoRow::setTask(const TodoItem &task)
{
    m_task = task;
    refresh();
}

void TodoRow::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    refresh();
}

void TodoRow::setAccent(const QColor &accent)
{
    if (accent == m_accent)
        return;
    m_accent = accent;
    refresh();
}

void TodoRow::refresh()
{
    // The previously shown states are kept so that only real flips are sent to assistive
    // technology.
    const bool wasDone = m_shownDone;
    const bool wasActive = m_shownActive;
    m_shownDone = m_task.isCompleted;
    m_shownActive = m_active;
    // The tint snaps; only the bar fades.
    setTint(m_active ? Colors::withOpacity(m_accent, 0.06) : QColor(Qt::transparent));
    m_bar->setColour(m_accent);
    m_bar->setOn(m_active);
    m_done->setDone(m_task.isCompleted);
    m_done->setAccent(m_accent);

    m_title->setText(m_task.title);
    // The controls name the task they act on.
    const QString title = TextStyles::bounded(m_task.title);
    setAccessibleName(title);
    // When a task is both done and active, "Done" wins.
    setAccessibleDescription(m_task.isCompleted ? u"Done"_s : m_active ? u"Active task"_s : QString());
    m_done->setSubject(title);
    m_delete->setAccessibleName(u"Delete task: "_s + title);
    // Sent only when a state actually flipped and an accessibility client is listening; each
    // changed flag marks which state it was.
    if ((wasDone != m_shownDone || wasActive != m_shownActive) && QAccessible::isActive()) {
        QAccessible::State changed;
        changed.checked = wasDone != m_shownDone;
        changed.selected = wasActive != m_shownActive;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
    QFont font = TextStyles::font(Style::subheadline);
    font.setStrikeOut(m_task.isCompleted);
    m_title->setFont(font);
    TextStyles::setTextColour(m_title, m_task.isCompleted ? Colors::secondaryLabel() : Colors::label());

    // The capsule is hidden at 0. A radius of half its height gives it round ends.
    m_count->setVisible(m_task.pomodoroCount >= 1);
    m_countText->setText(QString::number(m_task.pomodoroCount));
    m_count->setAccessibleName(QStringLiteral("%1 pomodoros").arg(m_task.pomodoroCount));
    m_count->setRadius(m_count->sizeHint().height() / 2.0);
}

void TodoRow::beginRename()
{
    // Clearing m_pressing makes the coming release fall through in eventFilter, so a long press
    // never also selects.
    m_pressing = false;
    m_longPress.stop();
    m_edit->setText(m_task.title);
    m_editing = true;
    m_title->hide();
    m_edit->show();
}

void TodoRow::commitRename()
{
    const QString title = trimSpaces(m_edit->text());
    // An empty trimmed title closes the field and keeps the old title. A rename callback that
    // returns false leaves the field open with the text as typed.
    if (!title.isEmpty() && m_actions.onRename && !m_actions.onRename(title))
        return;
    // Before the field hides, which would pass the focus on down the chain.
    if (m_renamingFromKeyboard && m_edit->hasFocus())
        setFocus(Qt::OtherFocusReason);
    m_renamingFromKeyboard = false;
    m_editing = false;
    m_edit->hide();
    m_title->show();
}

void TodoRow::keyPressEvent(QKeyEvent *event)
{
    // The keypad modifier counts as plain, so Enter on the numeric keypad also starts a rename.
    const bool plain = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    // A key that comes up from one of the row's buttons is that button's.
    if (!plain || m_editing || !hasFocus())
        return TintedRow::keyPressEvent(event);
    switch (event->key()) {
    case Qt::Key_F2:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Typing needs the field's focus, which a long press leaves to a click.
        beginRename();
        // Set after beginRename, so that commitRename gives the focus back to the row.
        m_renamingFromKeyboard = true;
        m_edit->setFocus(Qt::OtherFocusReason);
        m_edit->selectAll();
        return;
    case Qt::Key_Space:
        // Shows the focus ring as a keyboard focus before the task is selected.
        m_ring.setFromKeyboard(true);
        update();
        if (m_actions.onSelect)
            m_actions.onSelect();
        return;
    default:
        return TintedRow::keyPressEvent(event);
    }
}

void TodoRow::focusInEvent(QFocusEvent *event)
{
    m_ring.focusIn(event->reason());
    TintedRow::focusInEvent(event);
    update();
}

void TodoRow::focusOutEvent(QFocusEvent *event)
{
    m_ring.focusOut();
    TintedRow::focusOutEvent(event);
    update();
}

void TodoRow::paintEvent(QPaintEvent *event)
{
    TintedRow::paintEvent(event);
    // Drawn over the tint, only while the row has the focus and the ring is due to show.
    if (m_ring.isShown() && hasFocus()) {
        QPainter p(this);
        FocusRing::paint(p, rect(), 4);
    }
}

bool TodoRow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        // Taken here: the field would pass the key on to the row, which would
        // take it for a new rename once this one has given the row the focus.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            commitRename();
            return true;
        }
    }
    if (watched != m_title)
        return TintedRow::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        m_pressing = true;
        m_pressMoved = false;
        m_pressAt = mouse->globalPosition();
        m_held.start();
        m_longPress.start();
        return true;
    }
    case QEvent::MouseMove: {
        if (!m_pressing)
            break;
        const QPointF moved = static_cast<QMouseEvent *>(event)->globalPosition() - m_pressAt;
        // Once the pointer has moved more than LongPressSlop from where it was pressed, the press
        // counts as moved and the long press is cancelled.
        if (std::hypot(moved.x(), moved.y()) > LongPressSlop) {
            m_pressMoved = true;
            m_longPress.stop();
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!m_pressing || static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
            break;
        m_pressing = false;
        m_longPress.stop();
        const QPointF moved = static_cast<QMouseEvent *>(event)->globalPosition() - m_pressAt;
        // A press that moved at any point is passed as LongPressSlop + 1, so it still counts as
        // moved even if the pointer came back to where it started.
        switch (pressKind(m_held.elapsed(), m_pressMoved ? LongPressSlop + 1 : std::hypot(moved.x(), moved.y()))) {
        case PressKind::Tap:
            if (m_actions.onSelect)
                m_actions.onSelect();
            break;
        case PressKind::LongPress:
            // Released in the same moment the timer was due: still a rename, never a select.
            beginRename();
            break;
        case PressKind::None:
            break;
        }
        return true;
    }
    default:
        break;
    }
    return TintedRow::eventFilter(watched, event);
}
