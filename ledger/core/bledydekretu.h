#pragma once
// What a posting must satisfy before it is saved, told apart from the editor that shows it.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

// What the checks read of a posting being edited.
struct DaneDekretu {
    bool bBrakWn = true, bBrakMa = true; // the symbol edits are empty
    bool bBrakKwoty = true;              // the amount edit is empty
    bool bKwotaWpisana = false;          // the row's KWOTA is not null
    bool bRozrachunkoweWn = false, bRozrachunkoweMa = false;
    int iKontoWn = 0, iKontoMa = 0;      // a null account counts as 0
    QDateTime tOperacji;                 // invalid: not given
    QDateTime tDokumentu;                // the head's date; invalid without a head
};

// The control a failed check sends the cursor to.
enum class PoleDekretu { Bez, Kwota, KontoWn, DataOperacji };

struct BladPolaDekretu {
    QString sTekst; // ". Brak kwoty !\n" and the like, without its number
    PoleDekretu pole = PoleDekretu::Bez;
};

// Every check the posting fails, in the order they are listed to the user.
std::vector<BladPolaDekretu> bledyDekretu(const DaneDekretu &d);
// The numbered list as the error box shows it after its header line.
QString sListaBledowDekretu(const std::vector<BladPolaDekretu> &bledy);
