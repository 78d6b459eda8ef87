#pragma once

#include <functional>

class QAccessibleEvent;
class QString;
class QWidget;

// What a screen reader must hear that no move of the keyboard focus tells: a
// refused change shown in a failure line, the outcome of an action whose
// panel went away. Screen readers speak an object of the notification role
// the moment it comes on screen: Orca says "notification", its name and its
// description. Qt 6.4's bridge to the accessibility bus drops QAccessible's
// Alert events, so a notice coming on screen is the message that reaches them.
namespace Announcement {

// Makes `notice` a notice: on the accessibility bus it has the notification
// role, with its accessible name and description (a label without a name is
// named by its text), and it is announced each time it shows.
void makeNotice(QWidget *notice);

// Announces `notice` again, as though it had just come on screen: a second
// failure told by a line that already shows.
void announce(QWidget *notice);

// Says `text` once from the window that holds `within`, through a notice no
// one sees: the outcome of an action whose panel closed, a panel that opened
// beside the keyboard. It is told after what the event loop holds already,
// so after a focus the same action moved.
void say(QWidget *within, const QString &text);

// Tells the item the keyboard is on in `list` as focused once the list's
// own focus event has gone out. Qt tells a widget's focus after its focus-in
// handlers ran, so an item told from them comes first and a screen reader
// speaks the list ("List with 31 items") instead of the day or card the user
// is on. `item` gives the item's place among the list's accessible children
// when the time comes; -1 for none.
void focusItemAfterList(QWidget *list, std::function<int()> item);

// Keeps the accessibility bus free of the name, description and state
// changes of widgets that are not on screen: a view being built names hundreds of
// labels before it shows, and a screen reader wading through them drops the
// focus the user moved (Orca prunes its queue as a flood). What comes on
// screen is read afresh then. Of a page that shows or hides (a tab, a
// panel), only the page's own showing change is told, not each of its
// widgets'. Installed once, at start.
void quietOffScreenChanges();

// Whether the bus is told of `event`: not of the name changes above, nor of
// the hiding of a widget hidden with the page around it. (Which widgets
// come on screen with a page is known only once the page has shown, so
// those are held back as they come.)
bool tellsTheBus(QAccessibleEvent *event);

} // namespace Announcement
