#include <cstdio>

#include <QCoreApplication>

#include "data/Database.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    try {
        const Database &db = Database::shared();
        std::printf("Tidewatch database: %s\n", qPrintable(db.path()));
    } catch (const DBError &error) {
        // Nothing works without the database: say why and stop.
        std::fprintf(stderr, "Database init failed: %s\n", qPrintable(error.description()));
        return 1;
    }
    return 0;
}
