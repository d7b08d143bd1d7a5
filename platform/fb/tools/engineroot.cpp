// Prepares the engine root an installation's programs run with (the same folder they would
// otherwise make beside themselves at their first start), so an installed tree needs no
// write access to its own bin/ folder.
// Usage: fb_engine_root FOLDER
#include <fb/client.h>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "Użycie: fb_engine_root FOLDER\n");
        return 2;
    }
    if (!fb::Client::useSharedEmbeddedRoot(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "Nie można przygotować folderu silnika bazy danych: %s\n", argv[1]);
        return 1;
    }
    return 0;
}
