// aktualizacja_bazy: brings embedded company databases up to the program's version with the
// upgrade the programs' login runs (the same scripts and steps), without a window. For the demo
// installation, whose data go in at the program's version; a new database holds nothing to back
// up, so unlike the login no backup is made first.
//
//   aktualizacja_bazy BAZA...
#include <fb/client.h>
#include <sys/filenames.h>

#include "schemaupdate/cupdate.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    sys::useUtf8FileNames();
    fb::Client::useSharedEmbeddedRoot(QCoreApplication::applicationDirPath() + QStringLiteral("/fbroot"));
    const QStringList bazy = QCoreApplication::arguments().mid(1);
    if (bazy.isEmpty() || bazy.first().startsWith(QLatin1Char('-'))) {
        std::fputs("Użycie: aktualizacja_bazy BAZA...\n", stderr);
        return 2;
    }
    for (const QString &baza : bazy) {
        const QString plikBledow = baza + QStringLiteral(".aktualizacja.txt");
        const auto w = schemaupdate::aktualizujBaze(baza, QString(), QString(), QString(), plikBledow);
        if (w.bBledy || w.iDoWykonania < 0) {
            std::fprintf(stderr, "Nie zaktualizowano bazy %s: %s\nSzczegóły w pliku %s.\n", qPrintable(baza), qPrintable(w.sRaport),
                         qPrintable(plikBledow));
            return 1;
        }
        std::printf("Baza %s: wykonano %d kroków aktualizacji.\n", qPrintable(baza), w.iWykonane);
    }
    return 0;
}
