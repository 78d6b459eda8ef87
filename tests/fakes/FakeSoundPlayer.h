#pragma once

#include <QStringList>

#include "platform/SoundPlayer.h"

// Remembers the names of the sounds it was asked to play.
class FakeSoundPlayer final : public SoundPlayer
{
public:
    void play(const QString &name) override { m_played.append(name); }

    QStringList m_played;
};
