#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "data/models/Category.h"

// One stretch of tracked time: an application, a window, a web page or being
// away, from when to when, in which category. One row of `activities`.
// Times are seconds since 1970 with their fraction (QDateTime would cut them
// to milliseconds).
struct ActivityRecord
{
    qint64 id = -1; // -1 until stored
    QString appName;
    std::optional<QString> bundleID;
    std::optional<QString> windowTitle;
    std::optional<QString> url;
    std::optional<QString> urlDomain;
    std::optional<qint64> categoryID;
    double confidence = 1.0;
    bool needsApproval = false;
    bool isApproved = false;
    double startTime = 0.0;
    std::optional<double> endTime;
    int durationSeconds = 0;
    bool isManual = false;
    std::optional<QString> notes;

    bool operator==(const ActivityRecord &other) const = default;

    // The sampler stores idle stretches under this application name.
    static constexpr char16_t awayName[] = u"Away";

    bool isIdle() const;
    // The row's title: the page title for sites whose titles say more than
    // their domain, else the domain, else the window title, else the app name.
    QString displayTitle() const;
    std::optional<QString> displaySubtitle() const;
    std::optional<QString> displayNotes() const;

    static ActivityRecord idle(double startTime, qint64 categoryID = Category::awayID);
    static ActivityRecord manual(
        double start, double end, qint64 categoryID, const QString &title, const std::optional<QString> &notes);

    // Whole seconds from start to end, truncated toward zero, never below 0.
    static int wholeSecondsBetween(double start, double end);

    // Hosts whose page titles are shown in place of the domain (a sub-domain
    // counts too), and the site and browser names stripped from those titles.
    static const QStringList &titlePriorityDomains();
    static const QStringList &browserTitleSuffixes();
    static bool isPriorityDomain(const QString &domain);
    static QString cleanBrowserTitle(const QString &title);
};
