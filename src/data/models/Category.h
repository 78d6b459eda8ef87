#pragma once

#include <optional>

#include <QColor>
#include <QList>
#include <QString>

// Parses a colour from hexadecimal text such as "#AEAEB2". Forgiving like a
// text scanner: surrounding white space, one "#", an optional "0x" and trailing
// junk are accepted; the lowest 24 bits of the number are red, green and blue.
// Text with no readable digits gives opaque black. Never fails.
QColor colorFromHex(const QString &hex);

// One of the user's categories; one row of `categories`.
struct Category
{
    // Stored as 1, 0 and -1.
    enum class Productivity
    {
        productive = 1,
        neutral = 0,
        unproductive = -1
    };

    qint64 id = 0;
    QString name;
    QString colorHex;
    QString icon;
    Productivity productivity = Productivity::neutral;
    std::optional<qint64> parentID;
    bool isSystem = false;
    int sortOrder = 0;

    // Ids with a fixed meaning among the defaults.
    static constexpr qint64 awayID = 15;
    static constexpr qint64 otherID = 21;

    QColor color() const { return colorFromHex(colorHex); }

    static int rawValue(Productivity p) { return static_cast<int>(p); }
    // The rating stored under a number; none for anything but 1, 0 and -1.
    static std::optional<Productivity> productivityFromRaw(qint64 raw);

    // The 21 default categories a new database is filled with.
    static const QList<Category> &seeded();
};
