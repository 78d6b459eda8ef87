#pragma once

#include <memory>

#include <QString>
#include <QVariant>

class QSettings;

// Per-user preference values under their documented key names. The program
// uses QSettings; tests use an in-memory store or a QSettings file of their own.
class Preferences
{
public:
    virtual ~Preferences() = default;
    // An invalid QVariant when the key is absent.
    virtual QVariant value(const QString &key) const = 0;
    virtual void setValue(const QString &key, const QVariant &value) = 0;
    virtual void remove(const QString &key) = 0;
};

class SettingsPreferences final : public Preferences
{
public:
    // The user's own settings file (~/.config/Tidewatch/Tidewatch.ini).
    SettingsPreferences();
    // A settings file at the given path (INI format).
    explicit SettingsPreferences(const QString &iniPath);
    ~SettingsPreferences() override;

    QVariant value(const QString &key) const override;
    void setValue(const QString &key, const QVariant &value) override;
    void remove(const QString &key) override;

private:
    std::unique_ptr<QSettings> m_settings;
};
