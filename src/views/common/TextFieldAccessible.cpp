/*
 * Gives every QLineEdit an accessible interface of its own, registered by install() as a factory
 * that Qt consults when it makes an interface for an object. The one class answers the widget,
 * text and editable-text roles. Reads and geometry come from the field's displayed text, and
 * writes go back through setText. Offsets count UTF-16 units, so an emoji outside the basic plane
 * takes two. install() has to run before a field's interface is first made.
 */
#include "views/common/TextFieldAccessible.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QValidator>

namespace {

class LineEditAccessible final : public QAccessibleWidget,
                                 public QAccessibleTextInterface,
                                 public QAccessibleEditableTextInterface
{
public:
    explicit LineEditAccessible(QLineEdit *field) : QAccessibleWidget(field, QAccessible::EditableText)
    {
        // Any object connected to these signals is reported as controlled by the field.
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    // The class-name check limits this to the call Qt makes for the QLineEdit class, and the cast
    // refuses any object that is not a line edit. A null result lets Qt try another way of making
    // the interface.
    static QAccessibleInterface *create(const QString &className, QObject *object)
    {
        auto *field = qobject_cast<QLineEdit *>(object);
        return field && className == QLatin1String("QLineEdit") ? new LineEditAccessible(field) : nullptr;
    }

    QString text(QAccessible::Text t) const override
    {
        // The Value is what the field shows, dots for a password, falling back on the widget
        // base's text. A Description that is still empty falls to the placeholder, so an empty
        // field says what it expects.
        QString text = t == QAccessible::Value ? field()->displayText() : QString();
        if (text.isEmpty())
            text = QAccessibleWidget::text(t);
        if (text.isEmpty() && t == QAccessible::Description)
            text = field()->placeholderText();
        return text;
    }

    void setText(QAccessible::Text t, const QString &text) override
    {
        // Only Value writes into the field; the name, the description and the other kinds go to
        // the widget base.
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
            return;
        }
        // validate may rewrite its candidate, so a copy is passed and the rewritten text is what
        // gets set. Anything short of Acceptable, Intermediate included, leaves the field
        // unchanged.
        QString accepted = text;
        int position = 0;
        if (field()->validator() && field()->validator()->validate(accepted, position) != QValidator::Acceptable)
            return;
        field()->setText(accepted);
    }

    QAccessible::State state() const override
    {
        // Starts from the widget's own state (focus, enabled, visible) and adds the text flags.
        // Every echo mode other than Normal, NoEcho included, is flagged as a password edit.
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.readOnly = field()->isReadOnly();
        state.passwordEdit = field()->echoMode() != QLineEdit::Normal;
        state.selectableText = true;
        return state;
    }

    // Without these two casts, a client asking for the text or editable-text interface would reach
    // only the widget's.
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // A line edit's text has one look throughout: one run, from the first
    // character to the last, wherever it is asked about.
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    // Only index 0 is a selection. Its end is the start plus the selected length: with "odi"
    // selected from 1, the range is 1..4.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0)
            return;
        *startOffset = field()->selectionStart();
        *endOffset = *startOffset + int(field()->selectedText().size());
    }
    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    // A line edit holds at most one selection, so adding one replaces whatever is there.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            field()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        // QLineEdit takes a start and a length, so the end offset is turned into a length.
        if (selectionIndex == 0)
            field()->setSelection(startOffset, endOffset - startOffset);
    }

    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }

    QString text(int startOffset, int endOffset) const override
    {
        // A reversed range gives nothing; 1..4 of "Coding" gives "odi".
        return startOffset > endOffset ? QString() : field()->displayText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(field()->displayText().size()); }

    // -2 is the bridge's "at the cursor".
    QString textBeforeOffset(
        int offset, QAccessible::TextBoundaryType boundary, int *startOffset, int *endOffset) const override
    {
        // -2 becomes the cursor position before the base implementation looks for the boundary.
        return QAccessibleTextInterface::textBeforeOffset(atCursor(offset), boundary, startOffset, endOffset);
    }
    QString textAfterOffset(
        int offset, QAccessible::TextBoundaryType boundary, int *startOffset, int *endOffset) const override
    {
        return QAccessibleTextInterface::textAfterOffset(atCursor(offset), boundary, startOffset, endOffset);
    }
    QString textAtOffset(
        int offset, QAccessible::TextBoundaryType boundary, int *startOffset, int *endOffset) const override
    {
        return QAccessibleTextInterface::textAtOffset(atCursor(offset), boundary, startOffset, endOffset);
    }

    // Measured from where the field draws its cursor, which takes in its
    // margins, alignment and scrolling.
    QRect characterRect(int offset) const override
    {
        // Offsets outside the shown text get an empty rectangle. The cursor rectangle says where
        // the cursor's character is drawn. Take away the width of the text before the cursor to
        // get where character 0 would sit, scrolling included. Example: cursor at 3 drawn at x 40
        // and "Cod" 27 wide give an origin of 13; offset 1 then starts at 13 plus the width of
        // "C".
        const QString shown = field()->displayText();
        if (offset < 0 || offset >= shown.size())
            return {};
        const QFontMetrics metrics(field()->font());
        const QRect cursor = field()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int origin = cursor.x() - metrics.horizontalAdvance(shown.left(field()->cursorPosition()));
        const QRect rect(origin + metrics.horizontalAdvance(shown.left(offset)), cursor.y(),
            metrics.horizontalAdvance(shown.mid(offset, 1)), cursor.height());
        // Widget coordinates become screen coordinates, the frame the bridge works in.
        return rect.translated(field()->mapToGlobal(QPoint()));
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        // The screen point is brought into the field's coordinates, and the field picks the
        // nearest cursor position to it.
        return field()->cursorPositionAt(field()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        // The field scrolls to keep its cursor in view. Sending the cursor to the end and then to
        // the start leaves it at the substring's start.
        field()->setCursorPosition(endIndex);
        field()->setCursorPosition(startIndex);
    }

    void deleteText(int startOffset, int endOffset) override
    {
        // These edits index text(), the real content, while the reads above use displayText(); the
        // two differ only when the field masks its text. Setting the whole text emits textChanged.
        field()->setText(field()->text().remove(startOffset, endOffset - startOffset));
    }
    void insertText(int offset, const QString &text) override
    {
        field()->setText(field()->text().insert(offset, text));
    }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        field()->setText(field()->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    // The widget is always the QLineEdit the constructor was given, so the static cast holds.
    QLineEdit *field() const { return static_cast<QLineEdit *>(widget()); }
    // Any other offset, negative ones included, passes through unchanged.
    int atCursor(int offset) const { return offset == -2 ? cursorPosition() : offset; }
};

} // namespace

void TextFieldAccessible::install()
{
    // A function-local static is initialised once, and thread-safely, so the factory is registered
    // only once however often install() is called.
    static const bool installed = [] {
        QAccessible::installFactory(&LineEditAccessible::create);
        return true;
    }();
    Q_UNUSED(installed);
}
