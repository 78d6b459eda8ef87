#pragma once

#include <optional>

#include <QPointer>
#include <QWidget>

// The small always-on-top window that carries one popup. It never takes the
// keyboard focus from the application the user works in (its buttons still
// click), shows on every desktop, stays out of task bars and pagers, and can
// be dragged by its background. Where a compositor runs the card is
// translucent with rounded corners; otherwise the corners are cut by a mask.
class FloatingPanel final : public QWidget
{
    Q_OBJECT
public:
    explicit FloatingPanel(QWidget *content, QWidget *parent = nullptr);

    QWidget *content() const { return m_content; }
    bool isTranslucent() const { return m_translucent; }

    // Sizes the panel to its content, puts it at the bottom-right of the
    // screen under the pointer and shows it without activating it.
    void present();

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // A line the content shows later (why an answer was not stored) grows
    // the panel upward from where its bottom edge is.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitToContent();
    void keepPlacement();

    static constexpr int kMaxCorrections = 4;

    QPointer<QWidget> m_content;
    bool m_translucent;
    bool m_hintsApplied = false;
    std::optional<QPoint> m_placement;
    bool m_movedByUser = false;
    int m_corrections = 0;
    bool m_dragging = false;
    QPoint m_dragOffset;
};
