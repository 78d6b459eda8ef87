#include "app/TidewatchApp.h"

int main(int argc, char **argv)
{
    return TidewatchApp::run(argc, argv);
}
