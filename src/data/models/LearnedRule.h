#pragma once

#include <QString>

// A rule learned from the user's answers: text of one kind that maps straight
// to a category. Types: "domain", "bundle_id", "app_name", "url", "title".
struct LearnedRule
{
    QString ruleType;
    QString ruleKey;
    qint64 categoryID = 0;
};
