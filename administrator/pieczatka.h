#pragma once
// The stamp preview of the company page and of the registered database editor: one label per
// stored line of an owner's stamp (AD_PIECZATKA), centred as a block in a group box.

#include <QFont>
#include <QList>
#include <QString>

class QGroupBox;
class QWidget;

namespace fb {
class Transaction;
}

// Replaces the preview in `grupa` with the lines of owner iFirma. bSzerokoscGrupy: the group
// takes the stamp's width + 50 (50 without lines), as on the company page; otherwise it keeps
// its width and, without lines, the previous preview stays. Returns the running top below the
// last line (20 without lines). Errors are shown by no box: the preview is only a picture.
int iPokazLiniePieczatki(QGroupBox *grupa, int iFirma, bool bSzerokoscGrupy);
// Opens the stamp editor of owner iFirma modally; true when a stamp was saved.
bool bPokazEdytorPieczatki(QWidget *owner, int iFirma);
// Whether this program has the stamp editor.
bool bEdytorPieczatkiDostepny();

// One line of a stamp: its text, font and alignment.
struct LiniaPieczatki {
    QString sTekst;
    QFont font;
    int iWyrownanie = 2; // 0 left, 1 right, 2 centre
};

// The stored rows of owner iFirma's stamp as one text, read in `tr`: what a save compares
// with what its editor read, so another user's stamp is never overwritten unseen.
QString sZapisanaPieczatka(int iFirma, fb::Transaction *tr);

enum class ZapisPieczatki { Zapisana, ZmienionaPrzezInnego, Blad };
// Replaces owner iFirma's stamp with `linie` (every line iSzerokosc wide) as one unit of work
// in the administration database: the old lines go and the new ones come, or nothing changes.
// ZmienionaPrzezInnego when the stored stamp is no longer sOdczytana; Blad with the engine's
// text in *sBlad when the database refused.
ZapisPieczatki zapiszPieczatke(int iFirma, const QList<LiniaPieczatki> &linie, int iSzerokosc, const QString &sOdczytana,
                               QString *sBlad);
