/*
 * Keeps values in a hash: an unset key reads as an invalid QVariant, and removing an absent key
 * does nothing.
 */
#pragma once

#include <QHash>

#include "platform/Preferences.h"

// Preferences kept in memory for one test.
class FakePreferences final : public Preferences
{
public:
    QVariant value(const QString &key) const override { return m_values.value(key); }
    void setValue(const QString &key, const QVariant &value) override { m_values.insert(key, value); }
    void remove(const QString &key) override { m_values.remove(key); }

    QHash<QString, QVariant> m_values;
};
