#pragma once

#include <QString>

// The active tab of a web browser.
struct TabInfo
{
    QString url;
    QString title;
    QString domain;

    friend bool operator==(const TabInfo &, const TabInfo &) = default;
};
