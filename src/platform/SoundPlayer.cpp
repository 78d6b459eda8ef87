#include "platform/SoundPlayer.h"

#include <canberra.h>

using namespace Qt::StringLiterals;

CanberraSoundPlayer::CanberraSoundPlayer() = default;

CanberraSoundPlayer::~CanberraSoundPlayer()
{
    if (m_context)
        ca_context_destroy(m_context);
}

QString CanberraSoundPlayer::eventID(const QString &name)
{
    if (name == "Tink"_L1)
        return u"bell"_s;
    if (name == "Pop"_L1)
        return u"message"_s;
    if (name == "Funk"_L1)
        return u"dialog-warning"_s;
    if (name == "Glass"_L1)
        return u"complete"_s;
    if (name == "Ping"_L1)
        return u"message-new-instant"_s;
    return {};
}

void CanberraSoundPlayer::play(const QString &name)
{
    const QString id = eventID(name);
    if (id.isEmpty() || m_failed)
        return;
    // The context is made on first use so a program that never plays a sound
    // never talks to the sound server; a failure is remembered and stays silent.
    if (!m_context) {
        if (ca_context_create(&m_context) != CA_SUCCESS) {
            m_context = nullptr;
            m_failed = true;
            return;
        }
        ca_context_change_props(
            m_context, CA_PROP_APPLICATION_NAME, "Tidewatch", CA_PROP_APPLICATION_ID, "tidewatch", nullptr);
    }
    // Asynchronous: returns at once, plays in the sound server.
    ca_context_play(m_context, 0, CA_PROP_EVENT_ID, id.toUtf8().constData(), CA_PROP_EVENT_DESCRIPTION,
        name.toUtf8().constData(), nullptr);
}
