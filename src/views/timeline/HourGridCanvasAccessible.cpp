#include "views/timeline/HourGridCanvasAccessible.h"

#include "views/timeline/ChapterCardAccessible.h"
#include "views/timeline/HourGridCanvas.h"

HourGridCanvasAccessible::HourGridCanvasAccessible(HourGridCanvas *canvas)
    : QAccessibleWidget(canvas, QAccessible::List)
{
}

HourGridCanvasAccessible::~HourGridCanvasAccessible()
{
    for (QAccessible::Id id : std::as_const(m_cards))
        QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface *HourGridCanvasAccessible::create(const QString &className, QObject *object)
{
    if (className == QLatin1String("HourGridCanvas"))
        if (auto *canvas = qobject_cast<HourGridCanvas *>(object))
            return new HourGridCanvasAccessible(canvas);
    return nullptr;
}

HourGridCanvas *HourGridCanvasAccessible::canvas() const
{
    return static_cast<HourGridCanvas *>(widget());
}

int HourGridCanvasAccessible::childCount() const
{
    return int(canvas()->positioned().size());
}

QAccessibleInterface *HourGridCanvasAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    const qint64 chapterID = canvas()->positioned().at(index).id();
    if (const QAccessible::Id id = m_cards.value(chapterID))
        if (QAccessibleInterface *card = QAccessible::accessibleInterface(id))
            return card;
    prune();
    auto *card = new ChapterCardAccessible(canvas(), chapterID);
    m_cards.insert(chapterID, QAccessible::registerAccessibleInterface(card));
    return card;
}

void HourGridCanvasAccessible::prune() const
{
    // Other days' cards pile up as the user moves through days: drop those gone.
    if (m_cards.size() < 2 * childCount() + 64)
        return;
    for (auto it = m_cards.begin(); it != m_cards.end();) {
        if (canvas()->indexOf(it.key()) < 0) {
            QAccessible::deleteAccessibleInterface(it.value());
            it = m_cards.erase(it);
        } else {
            ++it;
        }
    }
}

int HourGridCanvasAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const auto *card = dynamic_cast<const ChapterCardAccessible *>(child);
    return card ? int(canvas()->indexOf(card->chapterID())) : -1;
}

QAccessibleInterface *HourGridCanvasAccessible::childAt(int x, int y) const
{
    // The card drawn last wins where cards overlap, as for a click.
    for (int i = childCount() - 1; i >= 0; --i) {
        QAccessibleInterface *card = child(i);
        if (card && card->rect().contains(x, y))
            return card;
    }
    return nullptr;
}

QAccessibleInterface *HourGridCanvasAccessible::focusChild() const
{
    if (!canvas()->hasFocus())
        return nullptr;
    const qsizetype index = canvas()->indexOf(canvas()->currentID());
    return index >= 0 ? child(int(index)) : nullptr;
}
