/*
 * Answers the accessibility bus's questions about the canvas from its positioned chapters. It
 * makes one ChapterCardAccessible per chapter id the first time that child is asked for and
 * registers it, so later requests reuse it by its stored id. Children are indexed in positioned()
 * order, and the focused child is the canvas's current card.
 */
#include "views/timeline/HourGridCanvasAccessible.h"

#include "views/timeline/ChapterCardAccessible.h"
#include "views/timeline/HourGridCanvas.h"

HourGridCanvasAccessible::HourGridCanvasAccessible(HourGridCanvas *canvas) : PaintedListAccessible(canvas) { }

int HourGridCanvasAccessible::childCount() const
{
    return int(painted()->positioned().size());
}

QAccessibleInterface *HourGridCanvasAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    const qint64 chapterID = painted()->positioned().at(index).id();
    // A stored id whose interface can no longer be found falls through, and a fresh interface
    // replaces it.
    if (const QAccessible::Id id = m_items.value(chapterID))
        if (QAccessibleInterface *card = QAccessible::accessibleInterface(id))
            return card;
    prune();
    auto *card = new ChapterCardAccessible(painted(), chapterID);
    m_items.insert(chapterID, QAccessible::registerAccessibleInterface(card));
    return card;
}

void HourGridCanvasAccessible::prune() const
{
    // Other days' cards pile up as the user moves through days: drop those gone.
    if (m_items.size() < 2 * childCount() + 64)
        return;
    // The sweep runs only once the map holds at least twice the day's children plus 64 entries (84
    // for a day of 10 cards). It deregisters and erases every entry whose chapter the canvas no
    // longer shows.
    for (auto it = m_items.begin(); it != m_items.end();) {
        if (painted()->indexOf(it.key()) < 0) {
            QAccessible::deleteAccessibleInterface(it.value());
            it = m_items.erase(it);
        } else {
            ++it;
        }
    }
}

int HourGridCanvasAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const auto *card = dynamic_cast<const ChapterCardAccessible *>(child);
    return card ? int(painted()->indexOf(card->chapterID())) : -1;
}

int HourGridCanvasAccessible::focusedIndex() const
{
    return int(painted()->indexOf(painted()->currentID()));
}
