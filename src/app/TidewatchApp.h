#pragma once

// The program: the application object, the one-instance guard, the desktop's
// services and the AppDelegate that starts everything. The event loop drives
// it from then on; the program has no loop of its own.
class TidewatchApp
{
public:
    // Runs until "Quit Tidewatch"; returns the process's exit status.
    static int run(int argc, char **argv);
};
