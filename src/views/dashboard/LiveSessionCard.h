#pragma once

#include <QList>

#include "data/models/ActivityRecord.h"
#include "data/models/Category.h"
#include "views/common/TintedRow.h"

class Dot;
class ElidedLabel;
class QLabel;

// The sidebar's card of the record being tracked: the category's emoji, the
// record's title on one line, "Live · " and the category's name, and a dot in
// the category's colour, on a rounded card tinted with that colour.
class LiveSessionCard final : public TintedRow
{
    Q_OBJECT

public:
    explicit LiveSessionCard(QWidget *parent = nullptr);

    void setSession(const ActivityRecord &session, const QList<Category> &categories);

private:
    QLabel *m_icon;
    ElidedLabel *m_title;
    QLabel *m_status;
    Dot *m_dot;
};
