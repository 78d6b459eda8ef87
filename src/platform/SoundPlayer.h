#pragma once

#include <QString>

struct ca_context;

// Short system sounds by their names: "Tink", "Pop", "Funk", "Glass", "Ping".
// A name that cannot be played plays nothing.
class SoundPlayer
{
public:
    virtual ~SoundPlayer() = default;
    virtual void play(const QString &name) = 0;
};

// Plays the matching sound of the freedesktop sound theme through libcanberra.
// Silent where there is no sound server or no theme.
class CanberraSoundPlayer final : public SoundPlayer
{
public:
    CanberraSoundPlayer();
    ~CanberraSoundPlayer() override;
    CanberraSoundPlayer(const CanberraSoundPlayer &) = delete;
    CanberraSoundPlayer &operator=(const CanberraSoundPlayer &) = delete;

    void play(const QString &name) override;

    // The theme's event id for a sound name, or an empty text for an unknown name.
    static QString eventID(const QString &name);

private:
    ca_context *m_context = nullptr;
    bool m_failed = false;
};
