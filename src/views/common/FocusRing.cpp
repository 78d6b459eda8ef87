#include "views/common/FocusRing.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>

#include "views/common/Colors.h"

namespace {

// Whether the last press the program received was a key rather than a
// pointer's button. Qt gives a window's first focus no other reason than its
// activation, whatever opened it.
class LastPress final : public QObject
{
public:
    using QObject::QObject;
    static inline bool wasKey = false;

    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            wasKey = true;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
            wasKey = false;
            break;
        default:
            break;
        }
        return false;
    }
};

void watchPresses()
{
    qApp->installEventFilter(new LastPress(qApp));
}
Q_COREAPP_STARTUP_FUNCTION(watchPresses)

} // namespace

void FocusRing::focusIn(Qt::FocusReason reason)
{
    m_focused = true;
    switch (reason) {
    case Qt::MouseFocusReason:
        m_fromKeyboard = false;
        break;
    case Qt::ActiveWindowFocusReason:
        // A window opened or came back: by a key, or by the pointer.
        m_fromKeyboard = LastPress::wasKey;
        break;
    case Qt::PopupFocusReason:
        // A menu closing: the focus returns as it left.
        break;
    default:
        m_fromKeyboard = true;
        break;
    }
}

void FocusRing::focusOut()
{
    m_focused = false;
}

void FocusRing::setFromKeyboard(bool fromKeyboard)
{
    m_fromKeyboard = fromKeyboard;
}

void FocusRing::paint(QPainter &painter, const QRectF &box, qreal radius, const QColor &colour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour.isValid() ? colour : Colors::accent(), width));
    const qreal inset = width / 2;
    const qreal rounding = qMax<qreal>(0, radius - inset);
    painter.drawRoundedRect(box.adjusted(inset, inset, -inset, -inset), rounding, rounding);
    painter.restore();
}

QRectF FocusRing::fillInside(const QRectF &box)
{
    const qreal inset = width + gap;
    return box.adjusted(inset, inset, -inset, -inset);
}
