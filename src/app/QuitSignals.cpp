#include "app/QuitSignals.h"

#include <cerrno>
#include <csignal>
#include <utility>

#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>

namespace {

// [0] is written by the handler, [1] read on the main thread.
int s_sockets[2] = {-1, -1};

} // namespace

QuitSignals::QuitSignals(QObject *parent) : QObject(parent)
{
    Q_ASSERT(s_sockets[0] == -1);
    // Non-blocking, so a handler can never wait on a full socket.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, s_sockets) != 0) {
        s_sockets[0] = s_sockets[1] = -1;
        return;
    }
    m_notifier = new QSocketNotifier(s_sockets[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitSignals::readSignals);

    struct sigaction action = {};
    action.sa_handler = &QuitSignals::handle;
    sigemptyset(&action.sa_mask);
    // Calls the signal interrupts go on rather than fail with EINTR.
    action.sa_flags = SA_RESTART;
    for (const int number : signalNumbers()) {
        // A signal ignored from the start stays ignored: "nohup tidewatch"
        // must outlive the terminal's SIGHUP.
        struct sigaction previous = {};
        if (::sigaction(number, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN)
            continue;
        if (::sigaction(number, &action, nullptr) == 0)
            m_handled.append(number);
    }
}

QuitSignals::~QuitSignals()
{
    if (s_sockets[0] == -1)
        return;
    for (const int number : std::as_const(m_handled))
        std::signal(number, SIG_DFL);
    delete m_notifier;
    ::close(s_sockets[0]);
    ::close(s_sockets[1]);
    s_sockets[0] = s_sockets[1] = -1;
}

QList<int> QuitSignals::signalNumbers()
{
    return {SIGTERM, SIGINT, SIGHUP};
}

void QuitSignals::handle(int signalNumber)
{
    // Only async-signal-safe calls here; errno belongs to the code interrupted.
    const int savedErrno = errno;
    const char byte = static_cast<char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(s_sockets[0], &byte, 1);
    errno = savedErrno;
}

void QuitSignals::readSignals()
{
    char bytes[16];
    const ssize_t count = ::read(s_sockets[1], bytes, sizeof bytes);
    for (ssize_t i = 0; i < count; ++i)
        emit quitRequested(bytes[i]);
}
