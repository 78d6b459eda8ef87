#include "platform/DesktopScriptEnvironment.h"

#include <QHash>

#include "platform/Accessibility.h"
#include "platform/Workspace.h"

namespace {

std::optional<QString> identifierForProductName(const QString &name)
{
    static const QHash<QString, QString> products {
        {QStringLiteral("Safari"), QStringLiteral("com.apple.Safari")},
        {QStringLiteral("Firefox"), QStringLiteral("org.mozilla.firefox")},
        {QStringLiteral("Arc"), QStringLiteral("company.thebrowser.Browser")},
        {QStringLiteral("Orion"), QStringLiteral("com.kagi.kagimacOS")},
        {QStringLiteral("Google Chrome"), QStringLiteral("com.google.Chrome")},
    };
    const auto it = products.constFind(name);
    if (it == products.constEnd())
        return std::nullopt;
    return *it;
}

} // namespace

DesktopScriptEnvironment::DesktopScriptEnvironment(const Workspace &workspace, const Accessibility &accessibility)
    : m_workspace(workspace), m_accessibility(accessibility)
{
}

std::optional<QString> DesktopScriptEnvironment::frontWindowName(const QString &application) const
{
    const QList<RunningApplication> apps = m_workspace.runningApplications();
    const std::optional<QString> identifier = identifierForProductName(application);
    for (const RunningApplication &app : apps) {
        if (app.localizedName == application || (identifier && app.bundleIdentifier == identifier))
            return m_accessibility.focusedWindowTitle(app.processIdentifier);
    }
    return std::nullopt;
}
