/* Moves the wall clock of a process forward, for the end-to-end scripts: the
 * number of seconds in the file named by $TIDEWATCH_CLOCK_SHIFT_FILE (read on
 * every call, so a script can jump time while the program runs) is added to
 * CLOCK_REALTIME. The monotonic clock, which drives the event loop's timers,
 * is left alone. Built by the scripts with `cc -shared -fPIC` and loaded with
 * LD_PRELOAD. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static long shift_seconds(void)
{
    const char *path = getenv("TIDEWATCH_CLOCK_SHIFT_FILE");
    long seconds = 0;
    FILE *file = path ? fopen(path, "r") : NULL;
    if (file) {
        if (fscanf(file, "%ld", &seconds) != 1)
            seconds = 0;
        fclose(file);
    }
    return seconds;
}

int clock_gettime(clockid_t clock, struct timespec *when)
{
    static int (*real)(clockid_t, struct timespec *);
    if (!real)
        real = (int (*)(clockid_t, struct timespec *))dlsym(RTLD_NEXT, "clock_gettime");
    int result = real(clock, when);
    if (result == 0 && (clock == CLOCK_REALTIME || clock == CLOCK_REALTIME_COARSE))
        when->tv_sec += shift_seconds();
    return result;
}
