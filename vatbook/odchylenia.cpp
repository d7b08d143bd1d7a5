/*
 * Compares the goods value of a month's purchase invoices with the value of their receipts and
 * posts the differences to the ledger as one document. wiersze does the comparison in a read-only
 * transaction of its own. iUtworzDokument reads the parameters and asks its questions in a first
 * transaction, closes it, calls wiersze, and then starts the same transaction object again to
 * delete the earlier document and write the new one, so that both changes are kept or dropped
 * together.
 */
#include "odchylenia.h"
#include "obliczenia.h"
#include "tdm.h"

#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"
#include "corelib/session/uprawnienia.h"
#include "ledger/core/paczkadekretow.h"
#include "ledger/core/tdmfinanse.h"

#include <fb/database.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/messagebox.h>

#include <QMap>

std::vector<COdchylenia::Wiersz> COdchylenia::wiersze(int iMiesiac) const
{
    std::vector<Wiersz> w;
    // An empty result therefore also stands for a missing dmMain, not just for a month without
    // deviations.
    if (!dmMain)
        return w;
    fb::Database *db = sesjaMain()->dbGlowna;
    fb::Transaction tr(db);
    // Reads the latest committed version of each record and does not wait for other users' open
    // changes.
    tr.setParams({QStringLiteral("read"), QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    auto p = fb::executeQuery(db, &tr, QStringLiteral("SELECT FIRST 1 COALESCE(CZY_PZ_Z_XQ, 0), COALESCE(ID_CECHY_TOWAROW, 0) FROM RE_PARAMETRY"));
    // Without a parameters row the receipts come from RE_PZ and the goods feature is 0.
    const bool bZXq = !p->eof() && p->field(0).asInteger() == 1;
    const int iCecha = p->eof() ? 0 : p->field(1).asInteger();
    p->close();
    // Receipts summed per invoice: an invoice may have several (a singleton subquery would fail).
    const QString przyjecia = bZXq ? QStringLiteral("JOIN XQ_DOKUMENTY c ON c.ID_FAKTURY = a.ID AND c.ID_KODU_DOK = 1")
                                   : QStringLiteral("JOIN RE_PZ c ON c.ID_FAKTURY = a.ID");
    // The inner join to the receipts leaves out invoices that have none. Goods lines are summed in
    // a subquery and not in a further join, which would count them once per receipt. The feature
    // is bound before the month because its marker comes first in the text. The grouping loop
    // below relies on ORDER BY a.ID, and c.ID decides which receipt is the first.
    auto q = fb::executeQuery(
        db, &tr,
        QStringLiteral("SELECT a.ID, a.NR_FAKTURY, a.DATA_WYSTAWIENIA, "
                       "(SELECT SUM(b.NETTO) FROM RE_FZ b WHERE b.ID_FAKTURY = a.ID AND b.ID_CECHA1 = ?), "
                       "c.NR_DOKUMENTU, c.DATA_DOKUMENTU, c.WARTOSC, m.NR_MAGAZYNU "
                       "FROM DOK_FZ a %1 LEFT JOIN KL_MAGAZYNY m ON m.ID = c.ID_MAGAZYNU "
                       "WHERE a.KOMPLET_PZ = 1 AND a.ID_OKRESU_KOMPL = ? ORDER BY a.ID, c.ID")
            .arg(przyjecia),
        {iCecha, iMiesiac});
    // Each pass builds one invoice from its run of adjacent rows. Only the inner loop moves the
    // cursor; it takes at least the current row, so the outer loop always advances.
    while (!q->eof()) {
        Wiersz r;
        r.idFaktury = q->field(0).asInteger();
        r.nrFaktury = q->field(1).asString();
        r.dataFaktury = q->field(2).isNull() ? QDateTime() : q->field(2).asDateTime();
        // SUM gives null when the invoice has no line with the goods feature; its goods value is
        // then 0 and the whole receipt value becomes the deviation.
        r.wartoscFaktury = q->field(3).isNull() ? sys::Decimal(0, 2) : q->field(3).asDecimal();
        r.dataPz = q->field(5).isNull() ? QDateTime() : q->field(5).asDateTime();
        r.magazyn = q->field(7).isNull() ? QString() : q->field(7).asString();
        QStringList numery;
        // The end of data is tested before the field is read, since next() may have passed the
        // last row.
        for (; !q->eof() && q->field(0).asInteger() == r.idFaktury; q->next()) {
            numery << (q->field(4).isNull() ? QString() : QString::number(q->field(4).asInteger()));
            // A receipt without a value adds nothing to the sum, yet its number is still listed.
            if (!q->field(6).isNull())
                r.wartoscPz += q->field(6).asDecimal();
        }
        r.nrPz = numery.join(QStringLiteral(", "));
        // Positive when the invoice exceeds its receipts: 1000.00 against 600.00 + 395.50 gives
        // 4.50. Receipts of 1010.00 would give -10.00.
        r.odchylenie = (r.wartoscFaktury - r.wartoscPz).rescaled(2);
        if (r.wartoscFaktury != r.wartoscPz)
            w.push_back(r);
    }
    q->close();
    tr.commit();
    return w;
}

int COdchylenia::iUtworzDokument(int iMiesiac, int iRok)
{
    if (!dmMain || !dmFinanse || !DM)
        return 0;
    // Posting needs a right of at least 1 to the window TfrmFZ; below that nothing is read or
    // written.
    if (uprawnieniaMain()->iPobierzUprawnienieOkna(QStringLiteral("TfrmFZ")) < 1) {
        ui::error(m_owner, QStringLiteral("Brak uprawnień"), uprawnieniaMain()->sBrakDopisuEdycji);
        return 0;
    }
    // A month outside 1..12 has 0 days and ends here, before an invalid date could be built. Month
    // 2 of 2024 gives 29, so the document is dated 29 February.
    const int iDni = iDniWMiesiacu(iRok, iMiesiac);
    if (iDni <= 0) {
        ui::error(m_owner, QStringLiteral("Uwaga "), QStringLiteral("Nie wybrano miesiąca odchyleń."));
        return 0;
    }
    const QDateTime koniec(QDate(iRok, iMiesiac, iDni), QTime(0, 0));
    fb::Database *db = sesjaMain()->dbGlowna;
    fb::Transaction tr(db);
    try {
        // The parameters as stored now, not as the data module read them at opening.
        int iKod = 0;
        QString sWn, sMa;
        {
            auto p = fb::executeQuery(db, &tr, QStringLiteral("SELECT FIRST 1 COALESCE(ID_KODU_DOK_ODCHYLEN, 0), KONTO_ODCHYLEN_PZ, "
                                                              "KONTO_ODCHYLEN_FAKT FROM RE_PARAMETRY"));
            if (!p->eof()) {
                iKod = p->field(0).asInteger();
                sWn = p->field(1).isNull() ? QString() : p->field(1).asString().trimmed();
                sMa = p->field(2).isNull() ? QString() : p->field(2).asString().trimmed();
            }
            p->close();
        }
        // The month's earlier deviation document, replaced in the same piece of work.
        int iPoprzedni = 0;
        // An earlier document is recognised by its code together with the month as both number and
        // period, so without a code there is nothing to look for.
        if (iKod > 0) {
            auto s = fb::executeQuery(db, &tr,
                                      QStringLiteral("SELECT FIRST 1 ID FROM JV_DOKUMENTY WHERE RODZAJ_ID = ? AND INDEKS_RDOK = ? "
                                                     "AND ID_OKRESU = ? ORDER BY ID"),
                                      {iKod, iMiesiac, iMiesiac});
            iPoprzedni = s->eof() ? 0 : s->field(0).asInteger();
            s->close();
        }
        if (iPoprzedni > 0) {
            // Replacing takes two consents, this one and the confirmation below. A refusal of
            // either ends the transaction and leaves the earlier document as it was.
            if (ui::MessageBox::show(m_owner, QStringLiteral("Uwaga"),
                                     QStringLiteral("W miesiącu: %1 już tworzono odchylenia!\n\nCzy chcesz skasować poprzednio tworzony  "
                                                    "i ponownie utworzyć ?")
                                         .arg(iMiesiac),
                                     ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNoCancel)
                != ui::MessageBox::Button::Yes) {
                tr.rollback();
                return 0;
            }
            if (!ui::confirm(m_owner, QStringLiteral("Potwierdzenie"), QStringLiteral("Czy chcesz usunąć ten dokument księgowy?"))) {
                tr.rollback();
                ui::error(m_owner, QStringLiteral("Błąd "), QStringLiteral("Nie usunięto dekretów"));
                return 0;
            }
        }
        // Closes the reading stage; tr is started again further down for the writes.
        tr.commit();
        const std::vector<Wiersz> lista = wiersze(iMiesiac);
        // Nothing has been deleted yet, so a month without deviations keeps its earlier document
        // even though the user agreed to replace it.
        if (lista.empty()) {
            ui::MessageBox::show(m_owner, QStringLiteral("Uwaga "), QStringLiteral("Nie występują odchylenia dla wybranego m-ca"),
                                 ui::MessageBox::Icon::Information);
            return 0;
        }
        // Checked after the list, so a missing code is reported only when there is something to
        // post.
        if (iKod <= 0) {
            ui::error(m_owner, QStringLiteral("Uwaga "), QStringLiteral("Nie wstawiono w Parametrach KODU DOKUMENTU ODCHULEŃ"));
            ui::MessageBox::show(m_owner, QStringLiteral("Uwaga "), QStringLiteral("Nie Stworzono dokumentu odchyleń"),
                                 ui::MessageBox::Icon::Information);
            return 0;
        }
        tr.start();
        // The deletion runs in the transaction of the new document: if a later posting fails, the
        // rollback brings the old document back.
        if (iPoprzedni > 0)
            dmFinanse->bUsunDokumentJV(db, &tr, iPoprzedni);
        // The document and one posting per invoice of the month as one batch of the ledger's
        // posting interface, the lines numbered one after the other.
        PaczkaDekretow paczka(dmFinanse, db, &tr);
        const int iDokument = paczka.iDokument(iMiesiac, iMiesiac, iKod, QString(), koniec, koniec,
                                               QStringLiteral("OPIS ODCHYLENIA"), QString());
        // The deviation is passed with its sign and the two accounts keep their places, so an
        // invoice below its receipts is posted as a negative amount.
        for (const Wiersz &r : lista)
            paczka.iDekret(iDokument, sWn, sMa, r.odchylenie,
                           QStringLiteral("Odchylenia PZ ") + r.nrPz + QStringLiteral("  i faktury : ") + r.nrFaktury, koniec,
                           koniec, r.nrFaktury, 0, QString());
        tr.commit();
        ui::MessageBox::show(m_owner, QStringLiteral("Uwaga "),
                             QStringLiteral("Poprawnie zapisano dokument odchyleń w JV o numerze  miesiąca: %1").arg(iMiesiac),
                             ui::MessageBox::Icon::Information);
        return iDokument;
    } catch (const std::exception &e) {
        // An exception from wiersze arrives when tr is already committed and not yet restarted,
        // and then there is nothing to roll back.
        if (tr.inTransaction())
            tr.rollback();
        // A ledger posting error carries its own text; other exceptions are described by CTeksty.
        // The cast is made on a pointer because it then gives null for another type instead of
        // throwing.
        const QString sPowod =
            dynamic_cast<const BladDekretu *>(&e) ? static_cast<const BladDekretu &>(e).tekst() : CTeksty::sOpisBledu(e);
        ui::error(m_owner, QStringLiteral("Błąd w zapisie! "),
                  QStringLiteral("Nie utworzono dokumentu odchyleń w JV ") + sPowod + QStringLiteral("\nNic nie zapisano."));
        return 0;
    }
}
