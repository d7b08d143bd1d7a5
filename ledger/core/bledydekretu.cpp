/*
 * Checks a posting's data without touching the editor, then numbers the failures found. The checks
 * are independent and none stops the others, so one posting can collect several messages.
 */
#include "bledydekretu.h"

// An untouched posting without dates gives three entries: no account, no amount, and equal
// accounts because both are 0.
std::vector<BladPolaDekretu> bledyDekretu(const DaneDekretu &d)
{
    std::vector<BladPolaDekretu> bledy;
    if (d.bBrakMa && d.bBrakWn)
        bledy.push_back({QStringLiteral(". Musisz podać przynajmniej jedno konto!\n"), PoleDekretu::Bez});
    if (d.bBrakKwoty)
        bledy.push_back({QStringLiteral(". Brak kwoty !\n"), PoleDekretu::Kwota});
    if (d.bKwotaWpisana && d.bBrakWn && d.bBrakMa)
        bledy.push_back({QStringLiteral(". Nie podano żadnego z kont WN lub MA!\n"), PoleDekretu::KontoWn});
    if (d.bRozrachunkoweWn && d.bRozrachunkoweMa)
        bledy.push_back({QStringLiteral(". Nie można utworzyć dekretu dla dwóch kont rozrachunkowych\n"), PoleDekretu::KontoWn});
    // Two empty sides are the same account as well.
    if (d.iKontoWn == d.iKontoMa)
        bledy.push_back({QStringLiteral(". Nie można utworzyć dekretu dla dwóch takich samych kont\n"), PoleDekretu::KontoWn});
    // The comparison includes the time of day, so a later hour on the document's own date fails
    // too. A missing date skips the check.
    if (d.tOperacji.isValid() && d.tDokumentu.isValid() && d.tOperacji > d.tDokumentu)
        bledy.push_back({QStringLiteral(". Data operacji gospodarczej nie może być większa od daty dokumentu\n"),
                         PoleDekretu::DataOperacji});
    return bledy;
}

QString sListaBledowDekretu(const std::vector<BladPolaDekretu> &bledy)
{
    QString s;
    // Each text starts with its full stop, so the first entry becomes "1. Brak kwoty !".
    for (std::size_t i = 0; i < bledy.size(); ++i)
        s += QString::number(i + 1) + bledy[i].sTekst;
    return s;
}
