#pragma once

#include <optional>

#include <QLabel>

#include "data/DBError.h"

// A line in a view or a sheet that says why the user's last change could
// not be stored ("Could not save: the disk is full."). Hidden until a write
// fails; the next change that lands hides it again. The reason comes from
// DBError::reason(); the text is plain, as it may name a category. It wraps
// rather than being cut, and on showing it brings itself into view: a
// scrolled view scrolls to it, a sheet grows to hold it. A screen reader
// hears it as a notice ("Not saved", then the line) wherever the keyboard is.
class FailureLine final : public QLabel
{
    Q_OBJECT

public:
    explicit FailureLine(QWidget *parent = nullptr);

    // `what` says what did not happen ("Could not save"); the reason follows.
    void showFailure(const QString &what, const std::optional<DBError> &error);
    void clearFailure();
    // Scrolls the nearest scrolled view to the line, or grows its window to
    // hold it; done by showFailure.
    void bringIntoView();

    // What the user reads for a failed write: what did not happen and why.
    static QString failureText(const QString &what, const std::optional<DBError> &error);
};
