#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QScrollArea>
#include <QTimeZone>

#include "data/models/Category.h"
#include "views/timeline/TimelinePanels.h"

class QAbstractButton;
class QLabel;
class QVBoxLayout;

// What the timeline's two side panels share: a scrolling column on the
// control background, its header with the close button, the title card, the
// label-and-value rows, the small headings and the grid of category chips.
// Each panel is built once for the copy it shows and is replaced, not updated.
class TimelineSidePanel : public QScrollArea
{
    Q_OBJECT

public:
    static constexpr int width = 290;

protected:
    explicit TimelineSidePanel(QWidget *parent = nullptr);

    QVBoxLayout *column() const { return m_column; }
    QWidget *content() const { return m_content; }

    // "Detail", an optional badge ("Manual") and the close button.
    void addHeader(const std::optional<QString> &badge, std::function<void()> onClose);
    // The category's icon beside the title (two lines at most) and the subtitle.
    void addTitleCard(
        const QString &icon, const QString &title, const std::optional<QString> &subtitle, const QColor &tint);
    void addDetailRows(const QList<DetailRow> &rows);
    QLabel *addHeading(const QString &text);
    void addDivider();
    // A chip for each of the first 12 categories; the chip of `highlighted` is
    // tinted more strongly.
    void addCategoryGrid(
        const QList<Category> &categories, std::optional<qint64> highlighted, std::function<void(qint64)> onPick);

    // One record of a panel's list: an optional category icon, its title and
    // start time (the time above the title when `timeFirst`), its duration and
    // an edit button.
    void addRecordRow(const std::optional<QString> &icon, const ActivityRecord &record, const QTimeZone &zone,
        bool timeFirst, std::function<void()> onEdit);

private:
    QWidget *m_content;
    QVBoxLayout *m_column;
};
