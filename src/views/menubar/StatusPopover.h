#pragma once

#include <functional>

#include <QElapsedTimer>
#include <QWidget>

class MaterialCard;

// The transient panel under the status item: it closes when the user clicks
// anywhere else, and never takes the focus from the application in front.
// While it shows it has the keyboard, and on the accessibility bus it is the
// active window, so that a screen reader speaks what Tab moves to in it.
class StatusPopover final : public QWidget
{
    Q_OBJECT

public:
    // The content is built once and kept for the popover's life.
    explicit StatusPopover(QWidget *parent = nullptr);

    void setContent(QWidget *content);
    QWidget *content() const { return m_content; }

    // Where a popover of a given size goes, on screen.
    using Placement = std::function<QPoint(const QSize &)>;
    // Shows the popover where `place` puts it. Should the content change its
    // size while open, the popover is placed again, so it stays anchored and
    // on screen.
    void showPlaced(Placement place);
    // Closes it on the program's own request (a click on the icon, a menu
    // entry); only a close by a click elsewhere arms justClosed().
    void dismiss();
    // True for a moment after the popover closed. A click on the tray icon
    // first closes the popover (a click outside it) and then reaches the icon;
    // that click must not open it again.
    bool justClosed() const;

    // The height follows the content (the quick summary's is fixed).
    static constexpr int Width = 320;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    MaterialCard *m_card;
    QWidget *m_content = nullptr;
    Placement m_place;
    QElapsedTimer m_closedAt;
    bool m_dismissing = false;
};
