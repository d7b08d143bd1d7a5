/*
 * Posts the value of goods receipts to the ledger by templates matched on the warehouse. The
 * constructor settles which table holds the receipts and loads the templates; the selecting
 * methods then return receipts without a ledger document, and iDekretuj posts them and writes the
 * document's ID back to each. That link is the state everything turns on: a linked receipt is not
 * selected again until it is cleared. The class works in its caller's transaction, while the two
 * free functions at the end own theirs and report to the user.
 */
#include "dekretacjapz.h"
#include "dekretacjapolecenia.h"

#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"
#include "ledger/core/tdmfinanse.h"

#include <fb/database.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/messagebox.h>

namespace {

QString tekst(const fb::Sql &q, int i)
{
    return q.field(i).isNull() ? QString() : q.field(i).asString().trimmed();
}

// A receipt's document counts only while the ledger has it: one deleted there leaves the
// receipt to be posted again.
const char *const kKolumny = "SELECT a.ID, a.NR_DOKUMENTU, a.ID_OKRESU, d.ID, a.DATA_DOKUMENTU, a.WARTOSC, m.NR_MAGAZYNU "
                             "FROM %1 a LEFT JOIN KL_MAGAZYNY m ON m.ID = a.ID_MAGAZYNU "
                             "LEFT JOIN JV_DOKUMENTY d ON d.ID = a.ID_DOKUMENTU_JV ";

// The indexes follow the column order of kKolumny, so the two must be changed together. Column 3
// is the ID from the joined ledger table, not the link stored in the receipt, so dokument is 0
// when the linked document has been deleted.
CDekretacjaPZ::Przyjecie wiersz(const fb::Sql &q)
{
    CDekretacjaPZ::Przyjecie p;
    p.id = q.field(0).asInteger();
    p.nr = q.field(1).isNull() ? 0 : q.field(1).asInteger();
    p.okres = q.field(2).isNull() ? 0 : q.field(2).asInteger();
    p.dokument = q.field(3).isNull() ? 0 : q.field(3).asInteger();
    p.data = q.field(4).isNull() ? QDateTime() : q.field(4).asDateTime();
    p.wartosc = q.field(5).isNull() ? sys::Decimal(0, 2) : q.field(5).asDecimal();
    p.magazyn = tekst(q, 6);
    return p;
}

// Through the kept statements when given, else through one made for this run.
PoleceniaTransakcji::Wiersze wykonaj(fb::Database *db, fb::Transaction *tr, PoleceniaDekretacji *polecenia, const QString &sql,
                                     const QVariantList &wartosci = {})
{
    // The kept statements serve a run over many invoices; a CDekretacjaPZ made without them works
    // the same way but prepares each query anew.
    if (polecenia)
        return polecenia->wykonaj(db, tr, sql, wartosci);
    return PoleceniaTransakcji::Wiersze(fb::executeQuery(db, tr, sql, wartosci));
}

QString sPowodPZ(const std::exception &e)
{
    return dynamic_cast<const BladDekretu *>(&e) ? static_cast<const BladDekretu &>(e).tekst() : CTeksty::sOpisBledu(e);
}

} // namespace

// Runs two queries at once, so the database and transaction must be ready for use before the
// object is made. The templates are read only here: a change to them is not seen by an object that
// already exists.
CDekretacjaPZ::CDekretacjaPZ(fb::Database *db, fb::Transaction *tr, PoleceniaDekretacji *polecenia)
    : m_db(db), m_tr(tr), m_polecenia(polecenia)
{
    {
        auto p = wykonaj(db, tr, polecenia, QStringLiteral("SELECT FIRST 1 COALESCE(CZY_PZ_Z_XQ, 0) FROM RE_PARAMETRY"));
        // Without a parameter row, or with any value other than 1, the receipts are taken from
        // RE_PZ.
        m_sTabela = !p->eof() && p->field(0).asInteger() == 1 ? QStringLiteral("XQ_DOKUMENTY") : QStringLiteral("RE_PZ");
    }
    auto q = wykonaj(db, tr, polecenia, QStringLiteral("SELECT NR_MAGAZYNU, WZOR_WN, WZOR_MA FROM RE_TAB_DEKRETY_PZ WHERE RODZAJ = '1' ORDER BY ID"));
    for (const fb::Sql *r = q.operator->(); !r->eof(); q->next())
        m_szablony.push_back({r->field(0).isNull() ? QString() : r->field(0).asString(), tekst(*r, 1), tekst(*r, 2)});
}

// Takes the month's receipts that have no living ledger document, whether or not they belong to an
// invoice. The order by number decides which receipt comes first, and iDekretuj dates a new
// document by that one.
std::vector<CDekretacjaPZ::Przyjecie> CDekretacjaPZ::przyjeciaMiesiaca(int iMiesiac) const
{
    std::vector<Przyjecie> wynik;
    auto q = fb::executeQuery(m_db, m_tr,
                              QString::fromLatin1(kKolumny).arg(m_sTabela)
                                  + QStringLiteral("WHERE a.ID_KODU_DOK = 1 AND a.ID_OKRESU = ? AND d.ID IS NULL "
                                                   "ORDER BY a.NR_DOKUMENTU, a.ID"),
                              {iMiesiac});
    for (; !q->eof(); q->next())
        wynik.push_back(wiersz(*q));
    q->close();
    return wynik;
}

// Limited to the invoice's own period: a receipt of the same invoice from another month is not
// returned.
std::vector<CDekretacjaPZ::Przyjecie> CDekretacjaPZ::przyjeciaFaktury(int iFaktura, int iOkres) const
{
    std::vector<Przyjecie> wynik;
    auto q = wykonaj(m_db, m_tr, m_polecenia, QString::fromLatin1(kKolumny).arg(m_sTabela)
                         + QStringLiteral("WHERE a.ID_KODU_DOK = 1 AND a.ID_FAKTURY = ? AND a.ID_OKRESU = ? AND d.ID IS NULL "
                                          "ORDER BY a.NR_DOKUMENTU, a.ID"),
                     {iFaktura, iOkres});
    for (const fb::Sql *r = q.operator->(); !r->eof(); q->next())
        wynik.push_back(wiersz(*r));
    return wynik;
}

// Only clears the links and leaves the postings alone, so the caller has to delete those itself.
// It works by document, so every receipt linked to it is released.
void CDekretacjaPZ::vOdlaczOdDokumentu(int iDokument)
{
    fb::executeImmediate(*m_db, *m_tr, QStringLiteral("UPDATE %1 SET ID_DOKUMENTU_JV = NULL WHERE ID_DOKUMENTU_JV = ?").arg(m_sTabela),
                         {iDokument});
}

// Returns the receipt as this transaction sees it, linked or not. For an unknown ID the default
// value comes back, so callers check its id.
CDekretacjaPZ::Przyjecie CDekretacjaPZ::przyjecie(int iId) const
{
    Przyjecie p;
    auto q = fb::executeQuery(m_db, m_tr, QString::fromLatin1(kKolumny).arg(m_sTabela) + QStringLiteral("WHERE a.ID = ?"), {iId});
    if (!q->eof())
        p = wiersz(*q);
    q->close();
    return p;
}

// Brings the ledger in line after a receipt was edited. przed is the receipt as it was before the
// change, and the current row is read here, so the edit must already be written in this
// transaction.
void CDekretacjaPZ::vDekretujPonownie(const Przyjecie &przed)
{
    fb::Database *db = m_db;
    fb::Transaction *tr = m_tr;
    const Przyjecie po = przyjecie(przed.id);
    // Only fields that affect the postings are compared; when none differs, the ledger is not
    // touched.
    if (po.wartosc == przed.wartosc && po.magazyn == przed.magazyn && po.nr == przed.nr && po.okres == przed.okres &&
        po.data == przed.data)
        return;
    int iDokument = przed.dokument;
    // Stays -1 when the document has no period, so that it does not match the receipt's month in
    // the comparison at the end.
    int iOkresDokumentu = -1;
    QString sNumerDok;
    {
        auto d = fb::executeQuery(db, tr, QStringLiteral("SELECT ZAKSIEGOWANY, ID_OKRESU, NUMER_DOK FROM JV_DOKUMENTY WHERE ID = ?"),
                                  {iDokument});
        if (d->eof()) {
            // The document has gone: the receipt waits for its next posting.
            d->close();
            fb::executeImmediate(*db, *tr, QStringLiteral("UPDATE RE_PZ SET ID_DOKUMENTU_JV = NULL WHERE ID = ?"), {przed.id});
            return;
        }
        // A booked document may not change. The exception is meant to stop the caller's saving
        // too, as its message says that the changes were not saved.
        const bool bZaksiegowany = !d->field(0).isNull() && d->field(0).asInteger() == 1;
        iOkresDokumentu = d->field(1).isNull() ? -1 : d->field(1).asInteger();
        sNumerDok = d->field(2).asString().trimmed();
        d->close();
        if (bZaksiegowany)
            throw std::runtime_error(QStringLiteral("PZ jest zadekretowana w zaksięgowanym dokumencie JV %1: jej zmiana zmieniłaby "
                                                    "zaksięgowane dekrety. Zmiany nie zostały zapisane.")
                                         .arg(sNumerDok)
                                         .toStdString());
    }
    // The receipt's earlier postings give way to postings of what it holds now, with their text.
    const QString sRach = QStringLiteral("PZ - ") + QString::number(przed.nr);
    // The text has to be read before the postings are deleted below. The search uses the old
    // number, because that is what they were written under; if none is found the text stays empty.
    QString sTresc;
    {
        auto t = fb::executeQuery(db, tr, QStringLiteral("SELECT FIRST 1 TRESC FROM JV_DEKRETY WHERE ID_DOKUMENTU = ? AND NR_RACH = ? ORDER BY LP"),
                                  {iDokument, sRach});
        if (!t->eof())
            sTresc = t->field(0).asString();
        t->close();
    }
    if (!dmFinanse)
        throw BladDekretu(QStringLiteral("Brak modułu księgowego"));
    // With only the bill number given, all postings of this receipt in the document are chosen,
    // whatever their amount or accounts, so a changed value does not leave old ones behind.
    TdmFinanse::WyborDekretow wybor;
    wybor.nrRach = sRach;
    dmFinanse->iUsunDekrety(db, tr, iDokument, wybor);
    // The link is cleared first and set again by iDekretuj only if something is posted. A receipt
    // that moved to another month, or whose new warehouse has no template, therefore stays free
    // for a later posting.
    fb::executeImmediate(*db, *tr, QStringLiteral("UPDATE RE_PZ SET ID_DOKUMENTU_JV = NULL WHERE ID = ?"), {przed.id});
    // A receipt moved to another month is posted with that month, not into this document.
    if (po.okres == iOkresDokumentu)
        iDekretuj({po}, iDokument, po.okres, sTresc);
}

// Looks only at the warehouse, not at the value, so a receipt of 0.00 is listed too. Receipts 4
// and 7 from warehouse 02 without a template give one entry, 02 with 4 and 7.
QMap<QString, QStringList> CDekretacjaPZ::bezSzablonu(const std::vector<Przyjecie> &przyjecia) const
{
    QMap<QString, QStringList> braki;
    for (const Przyjecie &p : przyjecia) {
        bool bJest = false;
        for (const Szablon &t : m_szablony)
            bJest = bJest || t.magazyn == p.magazyn;
        if (!bJest)
            braki[p.magazyn].append(QString::number(p.nr));
    }
    return braki;
}

QString CDekretacjaPZ::sBezSzablonu(const QMap<QString, QStringList> &braki)
{
    // One line per warehouse, in the map's key order; the example of 02 ends in "magazynu 02 (PZ
    // nr 4, 7)". No gaps give an empty text.
    QStringList linie;
    for (auto it = braki.cbegin(); it != braki.cend(); ++it)
        linie << QStringLiteral("Brak w tablicy dekretacji szablonu dla magazynu ") + it.key() + QStringLiteral(" (PZ nr ")
                     + it.value().join(QStringLiteral(", ")) + QLatin1Char(')');
    return linie.join(QLatin1Char('\n'));
}

// iDokument goes in and out: above 0 it is the document to post into, otherwise it receives the ID
// of one created here. Returns the number of postings, not of receipts.
int CDekretacjaPZ::iDekretuj(const std::vector<Przyjecie> &przyjecia, int &iDokument, int iOkres, const QString &sTresc)
{
    int iDekretow = 0;
    // One line-number counter for the whole document: the ledger numbers each posting after
    // the previous one instead of counting the document's postings again.
    int iLp = 0;
    for (const Przyjecie &p : przyjecia) {
        const sys::Decimal kwota = p.wartosc.rescaled(2);
        bool bZaksiegowane = false;
        for (const Szablon &t : m_szablony) {
            // Each template of the warehouse posts the full value. A receipt of 120.50 with two
            // templates gives two postings of 120.50 and raises the count by 2.
            if (t.magazyn != p.magazyn || kwota.isZero())
                continue;
            // The document is created at the first posting, not before, so a run in which no
            // receipt has a template and a value leaves no empty document behind.
            if (iDokument <= 0)
                iDokument = dmFinanse->iWstawDokumentJV(m_db, m_tr, iOkres, -1, 5, QStringLiteral("PZ"), przyjecia.front().data,
                                                        przyjecia.front().data, QStringLiteral("PZ bez faktur "), QString());
            // The "PZ - " label with the receipt's number is what the reposting code searches by,
            // so its form must stay the same there and here.
            dmFinanse->iWstawDekret(m_db, m_tr, iDokument, t.wn, t.ma, kwota, sTresc, p.data, QDateTime(),
                                    QStringLiteral("PZ - ") + QString::number(p.nr), 0, QString(), iLp);
            bZaksiegowane = true;
            ++iDekretow;
        }
        // Only a receipt that got at least one posting is linked. The others keep no document and
        // are selected again once a template exists.
        if (bZaksiegowane) {
            fb::executeImmediate(*m_db, *m_tr, QStringLiteral("UPDATE %1 SET ID_DOKUMENTU_JV = ? WHERE ID = ?").arg(m_sTabela),
                                 {iDokument, p.id});
            // Called with the receipt's ID after its link is written. An exception from it is not
            // caught here and ends the run.
            if (poDekrecie)
                poDekrecie(p.id);
        }
    }
    return iDekretow;
}

namespace dekretacjapz {

// True also covers a month with nothing to post and one posted with gaps in the templates; false
// means missing modules or a failure that was rolled back.
bool bDekretujPZMiesiaca(QWidget *owner, int iMiesiac)
{
    if (!dmMain || !dmFinanse)
        return false;
    fb::Database *db = sesjaMain()->dbGlowna;
    fb::Transaction tr(db);
    try {
        CDekretacjaPZ d(db, &tr);
        const std::vector<CDekretacjaPZ::Przyjecie> przyjecia = d.przyjeciaMiesiaca(iMiesiac);
        if (przyjecia.empty()) {
            tr.rollback();
            ui::MessageBox::show(owner, QStringLiteral("Uwaga"),
                                 QStringLiteral("Brak PZ do przeniesienia z wybranego m-ca: ") + QString::number(iMiesiac),
                                 ui::MessageBox::Icon::Information);
            return true;
        }
        // Starting from 0 makes iDekretuj create one document for the whole month at the first
        // posting. It may still be 0 afterwards, when no receipt could be posted.
        int iDokument = 0;
        d.iDekretuj(przyjecia, iDokument, iMiesiac, QStringLiteral("PZ - bez faktur"));
        tr.commit();
        // The month stays open, so receipts of a warehouse without a template can be posted
        // once it has one.
        const QMap<QString, QStringList> braki = d.bezSzablonu(przyjecia);
        // Shown after the commit: what could be posted stands, and the message lists only what was
        // left out.
        if (!braki.isEmpty())
            ui::warning(owner, QStringLiteral("Nie wszystkie PZ zostaną zaksięgowane !"), CDekretacjaPZ::sBezSzablonu(braki));
        return true;
    } catch (const std::exception &e) {
        if (tr.inTransaction())
            tr.rollback();
        ui::error(owner, QStringLiteral("Uwaga! "),
                  QStringLiteral("Nie utworzono dekretów do PZ \n") + sPowodPZ(e) + QStringLiteral("\nNic nie zapisano."));
        return false;
    }
}

// Posts one receipt into an invoice's document. Gives 1 when done, 0 when the modules are missing
// or the document is booked, and -1 after an error. Refusals inside the try are thrown as
// BladDekretu, so they share the rollback and the message of database errors.
int iDekretujPZDoDokumentu(QWidget *owner, int iPrzyjecie, int iDokument, const QString &sTresc)
{
    if (!dmMain || !dmFinanse)
        return 0;
    fb::Database *db = sesjaMain()->dbGlowna;
    fb::Transaction tr(db);
    try {
        // A document that does not exist counts as not booked, so an iDokument of 0 passes this
        // test and is refused with its own message further down.
        auto zaksiegowany = [&](int iDok) {
            auto q = fb::executeQuery(db, &tr, QStringLiteral("SELECT COALESCE(ZAKSIEGOWANY, 0) FROM JV_DOKUMENTY WHERE ID = ?"), {iDok});
            const bool b = !q->eof() && q->field(0).asInteger() > 0;
            q->close();
            return b;
        };
        if (zaksiegowany(iDokument)) {
            tr.rollback();
            ui::MessageBox::show(owner, QStringLiteral("Uwaga"), QStringLiteral("Dokument już zaksięgowany "),
                                 ui::MessageBox::Icon::Warning);
            return 0;
        }
        if (iDokument <= 0)
            throw BladDekretu(QStringLiteral("Faktura nie ma jeszcze dokumentu JV - najpierw zadekretuj fakturę."));
        CDekretacjaPZ d(db, &tr);
        const CDekretacjaPZ::Przyjecie p = d.przyjecie(iPrzyjecie);
        if (p.id <= 0)
            throw BladDekretu(QStringLiteral("Nie ma już tej PZ."));
        // Checked before anything is deleted: without a template the old postings would go and no
        // new ones would replace them.
        const QMap<QString, QStringList> braki = d.bezSzablonu({p});
        if (!braki.isEmpty())
            throw BladDekretu(CDekretacjaPZ::sBezSzablonu(braki));
        // Posted again, the receipt's earlier postings give way, so its value is in the ledger
        // once: one posting per template of its warehouse, told by its bill number and amount.
        if (p.dokument > 0) {
            // The receipt's present document may be a different one from the target, so it needs a
            // check of its own before postings are taken out of it.
            if (zaksiegowany(p.dokument))
                throw BladDekretu(QStringLiteral("Dokument już zaksięgowany "));
            for (const CDekretacjaPZ::Szablon &t : d.szablony()) {
                if (t.magazyn != p.magazyn)
                    continue;
                // The choice is narrowed to one posting by number, amount and both accounts, and
                // bTylkoOstatni limits it to the last match. Two templates for the warehouse thus
                // take away two postings, one for each pass of the loop.
                TdmFinanse::WyborDekretow wybor;
                wybor.nrRach = QStringLiteral("PZ - ") + QString::number(p.nr);
                wybor.kwota = p.wartosc.rescaled(2);
                wybor.nazwaWn = t.wn;
                wybor.nazwaMa = t.ma;
                wybor.bTylkoOstatni = true;
                dmFinanse->iUsunDekrety(db, &tr, p.dokument, wybor);
            }
            fb::executeImmediate(*db, tr, QStringLiteral("UPDATE %1 SET ID_DOKUMENTU_JV = NULL WHERE ID = ?").arg(d.sTabela()), {p.id});
        }
        // iDekretuj takes the document by reference. It is above 0 here, so no new one is created,
        // and the receipt is linked to it.
        int iCel = iDokument;
        d.iDekretuj({p}, iCel, p.okres, sTresc);
        tr.commit();
        return 1;
    } catch (const std::exception &e) {
        if (tr.inTransaction())
            tr.rollback();
        ui::error(owner, QStringLiteral("Uwaga! "),
                  QStringLiteral("Nie utworzono dekretów do PZ \n") + sPowodPZ(e) + QStringLiteral("\nNic nie zapisano."));
        return -1;
    }
}

} // namespace dekretacjapz
