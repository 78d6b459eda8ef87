#pragma once

// How the program's text fields are told on the accessibility bus. Qt's own
// interface for a line edit answers each offset with an attribute run that
// starts and ends at that offset. Orca joins the runs of one language and
// reads a field up to the end of the last one, one short of the text: a
// field holding "Coding" was heard as "Codin", a one-emoji field as nothing.
// Ours is Qt's in all else, with one run over the whole text.
namespace TextFieldAccessible {

// Every line edit made from now on, or whose interface is made from now on,
// is told with ours. Safe to call more than once.
void install();

} // namespace TextFieldAccessible
