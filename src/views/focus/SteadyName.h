#pragma once

class QString;
class QWidget;

// A widget that shows what changes by the second (the time left of a phase)
// under a name that stays. A label named by its text, or a name set at each
// change, would tell the accessibility bus of a new name every second for as
// long as a phase runs, a stream a screen reader has to wade through. Here
// the bus is told of nothing; what the widget shows is read, when asked for,
// as its description.
namespace SteadyName {

// Gives `widget` its name once; it keeps the role it has on the bus.
void make(QWidget *widget, const QString &name);

// What `widget` shows now, read on request and told to no one.
void setReading(QWidget *widget, const QString &reading);

} // namespace SteadyName
