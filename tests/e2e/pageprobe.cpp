// Reads a browser's active page from the accessibility bus, as the sampler
// does, and prints it (or "no page" or "no answer", failing); with a count, reads that many times on a warm
// connection and prints the wall time of the reads, the CPU time spent and
// the resident memory before and after. With a title, reads the page of the
// window of that title, as the sampler does for the window in front (a count
// of 0 reads once); with a place too (X,Y,WIDTH,HEIGHT on the screen), the
// window of that title at that place. A negative count watches: reads that
// many times, 20 ms apart, and prints each result with the milliseconds
// since the start. With "until", reads on one connection, 20 ms apart, until
// the page's URL begins with PREFIX, and prints it; fails only once the
// browser has ended, as a busy machine may keep a single read from being
// answered in time.
//   pageprobe PID [COUNT [TITLE [PLACE]]]
//   pageprobe PID until PREFIX [TITLE]
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <signal.h>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include "platform/dbus/AtspiPageReader.h"

namespace {

// Resident memory of this process, in KiB.
long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').constFirst().toLong();
    }
    return -1;
}

double cpuSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: pageprobe PID [COUNT [TITLE [X,Y,WIDTH,HEIGHT]]]\n");
        return 2;
    }
    const qint64 pid = QString::fromLocal8Bit(argv[1]).toLongLong();
    if (argc > 3 && qstrcmp(argv[2], "until") == 0) {
        const QString prefix = QString::fromLocal8Bit(argv[3]);
        const std::optional<QString> title = argc > 4 ? std::optional(QString::fromLocal8Bit(argv[4])) : std::nullopt;
        AtspiPageReader reader;
        while (::kill(pid_t(pid), 0) == 0) {
            const PageReading reading = reader.readPage(pid, title, std::nullopt);
            if (reading.result == PageReading::Result::Page && reading.page.url.startsWith(prefix)) {
                std::printf("%s\t%s\n", qPrintable(reading.page.url), qPrintable(reading.page.title));
                return 0;
            }
            QThread::msleep(20);
        }
        std::printf("the browser ended\n");
        return 1;
    }
    const int count = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 0;
    const std::optional<QString> title = argc > 3 ? std::optional(QString::fromLocal8Bit(argv[3])) : std::nullopt;
    std::optional<QRect> bounds;
    if (argc > 4) {
        const QStringList place = QString::fromLocal8Bit(argv[4]).split(QLatin1Char(','));
        if (place.size() == 4)
            bounds = QRect(place.at(0).toInt(), place.at(1).toInt(), place.at(2).toInt(), place.at(3).toInt());
    }
    AtspiPageReader reader;
    if (count < 0) {
        QElapsedTimer watch;
        watch.start();
        for (int i = 0; i < -count; ++i) {
            const PageReading reading = reader.readPage(pid, title, bounds);
            const QByteArray result = reading.result == PageReading::Result::Page ? reading.page.url.toLocal8Bit()
                : reading.result == PageReading::Result::NoPage                   ? QByteArray("no page")
                                                                                  : QByteArray("no answer");
            std::printf("%lld\t%s\n", qlonglong(watch.elapsed()), result.constData());
            QThread::msleep(20);
        }
        return 0;
    }
    QElapsedTimer first;
    first.start();
    const PageReading reading = reader.readPage(pid, title, bounds);
    const double firstMs = first.nsecsElapsed() / 1e6;
    if (count <= 0) {
        switch (reading.result) {
        case PageReading::Result::Page:
            std::printf("%s\t%s\n", qPrintable(reading.page.url), qPrintable(reading.page.title));
            return 0;
        case PageReading::Result::NoPage:
            std::printf("no page\n");
            return 1;
        case PageReading::Result::NoAnswer:
            std::printf("no answer\n");
            return 1;
        }
    }
    std::vector<double> times;
    times.reserve(size_t(count));
    int failures = 0;
    const long rssStart = residentKiB();
    const double cpuStart = cpuSeconds();
    for (int i = 0; i < count; ++i) {
        QElapsedTimer timer;
        timer.start();
        if (reader.readPage(pid, title, bounds).result != PageReading::Result::Page)
            ++failures;
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    const double cpuMs = (cpuSeconds() - cpuStart) * 1000.0 / count;
    std::sort(times.begin(), times.end());
    std::printf("reads %d failed %d first %.2f ms median %.2f ms p95 %.2f ms max %.2f ms cpu %.3f ms/read "
                "rss %ld -> %ld KiB\n",
        count, failures, firstMs, times[times.size() / 2], times[times.size() * 95 / 100], times.back(), cpuMs,
        rssStart, residentKiB());
    return failures == 0 ? 0 : 1;
}
