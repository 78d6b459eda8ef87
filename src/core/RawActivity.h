#pragma once

#include <optional>

#include <QMetaType>
#include <QString>

// One sample of what the user is doing. Two samples are equal when they name
// the same application, bundle identifier and domain and agree on idleness:
// a new title or a new page on the same site is the same activity. Absent
// never equals empty.
//
// `lateBy` says that what the sample shows had come earlier than the sample:
// a browser that did not answer as its window's title changed tells the page
// late, and this many seconds before the sample it was already in front.
struct RawActivity
{
    QString appName;
    std::optional<QString> bundleID;
    std::optional<QString> windowTitle;
    std::optional<QString> url;
    std::optional<QString> urlDomain;
    bool isIdle = false;
    double idleSeconds = 0.0;
    double lateBy = 0.0;

    friend bool operator==(const RawActivity &a, const RawActivity &b)
    {
        return a.appName == b.appName && a.bundleID == b.bundleID && a.urlDomain == b.urlDomain && a.isIdle == b.isIdle;
    }
};

Q_DECLARE_METATYPE(RawActivity)
