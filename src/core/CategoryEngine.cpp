#include "core/CategoryEngine.h"

#include <algorithm>

#include "core/RuleTables.h"

using namespace Qt::StringLiterals;

namespace {

// True when the domain is the entry or a subdomain of it. Entries with a path
// or a trailing full stop are no host names and match by plain ending, as before.
bool domainMatches(const QString &domain, QLatin1StringView entry)
{
    if (!domain.endsWith(entry))
        return false;
    if (domain.size() == entry.size())
        return true;
    if (entry.endsWith(u'.') || entry.contains(u'/'))
        return true;
    return domain.at(domain.size() - entry.size() - 1) == u'.';
}

bool present(const std::optional<QString> &text)
{
    return text.has_value() && !text->isEmpty();
}

} // namespace

// The learned rules, kept both as given and as one lookup table per rule type.
// Only the first rule for a type and key counts, as in the list.
struct CategoryEngine::RuleIndex
{
    QList<LearnedRule> rules;
    QHash<QString, qint64> byDomain;
    QHash<QString, qint64> byBundleID;
    QHash<QString, qint64> byAppName;
    QHash<QString, qint64> byUrl;
    QHash<QString, qint64> byTitle;

    explicit RuleIndex(const QList<LearnedRule> &list) : rules(list)
    {
        for (const LearnedRule &rule : list) {
            QHash<QString, qint64> *table = nullptr;
            if (rule.ruleType == "domain"_L1)
                table = &byDomain;
            else if (rule.ruleType == "bundle_id"_L1)
                table = &byBundleID;
            else if (rule.ruleType == "app_name"_L1)
                table = &byAppName;
            else if (rule.ruleType == "url"_L1)
                table = &byUrl;
            else if (rule.ruleType == "title"_L1)
                table = &byTitle;
            if (table && !table->contains(rule.ruleKey))
                table->insert(rule.ruleKey, rule.categoryID);
        }
    }
};

CategoryEngine::CategoryEngine() : m_rules(std::make_shared<const RuleIndex>(QList<LearnedRule> {})) { }

const QList<LearnedRule> &CategoryEngine::learnedRules() const
{
    return m_rules->rules;
}

void CategoryEngine::setLearnedRules(const QList<LearnedRule> &rules)
{
    m_rules = std::make_shared<const RuleIndex>(rules);
}

const QSet<QString> &CategoryEngine::mixedContentDomains()
{
    static const QSet<QString> domains = [] {
        QSet<QString> set;
        for (QLatin1StringView d : RuleTables::mixedContentDomains())
            set.insert(QString(d));
        return set;
    }();
    return domains;
}

bool CategoryEngine::isMixedDomain(const std::optional<QString> &domain)
{
    return present(domain) && mixedContentDomains().contains(domain->toLower());
}

ClassificationResult CategoryEngine::classify(const QString &appName, const std::optional<QString> &bundleID,
    const std::optional<QString> &windowTitle, const std::optional<QString> &url,
    const std::optional<QString> &domain) const
{
    const std::shared_ptr<const RuleIndex> rules = m_rules;

    auto lookup = [](const QHash<QString, qint64> &table, const QString &key) -> std::optional<ClassificationResult> {
        const auto it = table.constFind(key);
        if (it == table.cend())
            return std::nullopt;
        return ClassificationResult(it.value(), learnedConfidence);
    };

    // Lower-cased once here; every table holds lower-case entries.
    const QString lowerDomain = present(domain) ? domain->toLower() : QString();
    const bool mixed = !lowerDomain.isEmpty() && mixedContentDomains().contains(lowerDomain);

    if (mixed) {
        if (present(url))
            if (auto r = lookup(rules->byUrl, *url))
                return *r;
        if (present(windowTitle))
            if (auto r = lookup(rules->byTitle, *windowTitle))
                return *r;
    } else {
        if (present(domain))
            if (auto r = lookup(rules->byDomain, *domain))
                return *r;
        if (present(bundleID))
            if (auto r = lookup(rules->byBundleID, *bundleID))
                return *r;
        if (auto r = lookup(rules->byAppName, appName))
            return *r;
    }

    if (!lowerDomain.isEmpty())
        if (auto r = classifyByDomain(lowerDomain, windowTitle))
            return *r;
    if (bundleID)
        if (auto r = classifyByBundleID(*bundleID))
            return *r;
    if (auto r = classifyByAppName(appName))
        return *r;
    if (windowTitle)
        if (auto r = classifyByWindowTitle(*windowTitle))
            return *r;
    return {fallbackCategoryID, fallbackConfidence};
}

std::optional<ClassificationResult> CategoryEngine::classifyByDomain(
    const QString &d, const std::optional<QString> &title) const
{
    const QLatin1StringView mainHost = RuleTables::videoSiteMainDomain();
    const auto &hosts = RuleTables::videoSiteHosts();
    const bool videoSite = std::find(hosts.begin(), hosts.end(), d) != hosts.end()
        || (d.size() > mainHost.size() && d.endsWith(mainHost) && d.at(d.size() - mainHost.size() - 1) == u'.');
    if (videoSite) {
        // Every answer here stays below the approval threshold: only the user
        // can tell a lecture from a music video for sure.
        if (title && isEducationalVideoTitle(*title))
            return ClassificationResult(4, 0.58);
        if (title && !title->isEmpty() && *title != RuleTables::videoSiteBareTitle())
            return ClassificationResult(16, 0.45);
        return ClassificationResult(16, 0.55);
    }

    for (const RuleTables::DomainRow &row : RuleTables::domainTable())
        for (QLatin1StringView entry : row.domains)
            if (domainMatches(d, entry))
                return ClassificationResult(row.categoryID, row.confidence);
    return std::nullopt;
}

std::optional<ClassificationResult> CategoryEngine::classifyByBundleID(const QString &bundleID) const
{
    if (bundleID.isEmpty())
        return std::nullopt;
    for (const RuleTables::PrefixRow &row : RuleTables::prefixTable())
        if (bundleID.startsWith(row.prefix))
            return ClassificationResult(row.categoryID, row.confidence);
    return std::nullopt;
}

std::optional<ClassificationResult> CategoryEngine::classifyByAppName(const QString &appName) const
{
    const QString name = appName.toLower();
    for (const RuleTables::KeywordRow &row : RuleTables::keywordTable())
        for (QLatin1StringView keyword : row.keywords)
            if (name.contains(keyword))
                return ClassificationResult(row.categoryID, row.confidence);
    return std::nullopt;
}

std::optional<ClassificationResult> CategoryEngine::classifyByWindowTitle(const QString &title) const
{
    const QString t = title.toLower();
    for (QLatin1StringView extension : RuleTables::codeFileExtensions())
        if (t.contains(extension))
            return ClassificationResult(1, 0.80);
    return std::nullopt;
}

bool CategoryEngine::isEducationalVideoTitle(const QString &title)
{
    const QString t = title.toLower();
    qsizetype educational = 0;
    for (QLatin1StringView keyword : RuleTables::educationalKeywords())
        educational += t.contains(keyword) ? 1 : 0;
    qsizetype entertainment = 0;
    for (QLatin1StringView keyword : RuleTables::entertainmentKeywords())
        entertainment += t.contains(keyword) ? 1 : 0;
    return entertainment < educational;
}
