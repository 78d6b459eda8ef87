#pragma once

#include <vector>

#include <QLatin1StringView>
#include <QtGlobal>

// The built-in classification tables. Order is part of the data: every table
// is scanned top to bottom and the first matching row wins.
namespace RuleTables {

struct DomainRow
{
    std::vector<QLatin1StringView> domains;
    qint64 categoryID;
    double confidence;
};

struct PrefixRow
{
    QLatin1StringView prefix;
    qint64 categoryID;
    double confidence;
};

struct KeywordRow
{
    std::vector<QLatin1StringView> keywords;
    qint64 categoryID;
    double confidence;
};

// Sites told apart page by page: classified and learned by URL and title.
const std::vector<QLatin1StringView> &mixedContentDomains();

// The video-sharing site: hosts compared whole, plus any subdomain of the main one.
QLatin1StringView videoSiteMainDomain();
const std::vector<QLatin1StringView> &videoSiteHosts();
// A video page whose title is just this says nothing about the video.
QLatin1StringView videoSiteBareTitle();
const std::vector<QLatin1StringView> &educationalKeywords();
const std::vector<QLatin1StringView> &entertainmentKeywords();

const std::vector<DomainRow> &domainTable();
// Bundle-identifier prefixes; case-sensitive.
const std::vector<PrefixRow> &prefixTable();
// Keywords looked for inside the lower-cased application name.
const std::vector<KeywordRow> &keywordTable();
// Looked for anywhere in the lower-cased window title.
const std::vector<QLatin1StringView> &codeFileExtensions();

} // namespace RuleTables
