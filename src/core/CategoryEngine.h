#pragma once

#include <memory>
#include <optional>

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include "core/ClassificationResult.h"
#include "data/models/Category.h"
#include "data/models/LearnedRule.h"

// Sorts a sample into one of the user's categories: the user's learned rules
// first, then the built-in tables by domain, bundle identifier, application
// name and window title, and "Other" when nothing knows better.
class CategoryEngine final
{
public:
    static constexpr qint64 fallbackCategoryID = Category::otherID;
    static constexpr double fallbackConfidence = 0.30;
    static constexpr double learnedConfidence = 0.99;

    CategoryEngine();

    const QList<LearnedRule> &learnedRules() const;
    // Replaces the whole list; a classification already under way keeps the old one.
    void setLearnedRules(const QList<LearnedRule> &rules);

    ClassificationResult classify(const QString &appName, const std::optional<QString> &bundleID,
        const std::optional<QString> &windowTitle, const std::optional<QString> &url,
        const std::optional<QString> &domain) const;

    // Sites whose pages differ too much to share one category (lower case).
    static const QSet<QString> &mixedContentDomains();
    // Whole-string membership of the lower-cased domain; absent or empty is not mixed.
    static bool isMixedDomain(const std::optional<QString> &domain);

    static bool isEducationalVideoTitle(const QString &title);

private:
    struct RuleIndex;

    // The domain arrives lower-cased.
    std::optional<ClassificationResult> classifyByDomain(
        const QString &domain, const std::optional<QString> &title) const;
    std::optional<ClassificationResult> classifyByBundleID(const QString &bundleID) const;
    std::optional<ClassificationResult> classifyByAppName(const QString &appName) const;
    std::optional<ClassificationResult> classifyByWindowTitle(const QString &title) const;

    // Shared so a classification can hold on to the list it started with.
    std::shared_ptr<const RuleIndex> m_rules;
};
