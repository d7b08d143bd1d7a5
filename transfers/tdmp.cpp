/*
 * Builds the datasets the transfer windows share, ties them to the session's main database and
 * transaction, and carries out the writing of transfer orders. Window actions post under a
 * savepoint, commit retaining and throw on failure. The two calls that add or change an order for
 * an invoice post without committing and answer -1 when refused. Both ways work through the one
 * quePrzelewy, so its current row, its editing state and its replaceable SQL lines are shared
 * state. The datasets are prepared in the constructor and opened later, by a window or by the
 * first call that needs them.
 */
#include "tdmp.h"

#include "corelib/session/nowyzbior.h"
#include "corelib/session/generatory.h"
#include "corelib/session/sesja.h"
#include "corelib/session/uprawnienia.h"

#include <sys/formats.h>
#include <fb/datasource.h>
#include <fb/error.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/savepoint.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <fb/updatesql.h>
#include <ui/messagebox.h>

// The constructor does not set this pointer; the destructor clears it.
TDMP *DMP = nullptr;

namespace {

// Splits on bare commas without trimming, so a list must have no spaces around them, and a literal
// continued on the next line must end its part with a comma.
QStringList kolumny(const char *lista)
{
    return QString::fromLatin1(lista).split(QLatin1Char(','));
}

// Columns of PR_PRZELEWY itself. The KONTRAHENT_ and SYMBOL_ names of the joined select are left
// out because they belong to other tables.
const char *const kKolumnyPrzelewu = "ID,ID_KONTRAHENTA,ID_KONTA_BANK,ID_FAKTURY,NR_FAKTURY,DATA_WYSTAWIENIA,TERMIN_ZAPLATY,"
                                     "WARTOSC_CALA,WARTOSC_WYPLACONA,WARTOSC,DATA_REALIZACJI,KOLEJNY,WPROWADZONY,WN,TRESC1,"
                                     "DODAL,DATA_DODANIA,ZMIENIL,DATA_ZMIANY,ZAZNACZ,PARAGRAF";

// The select of an order or executed row with its counterparty and bank account.
QStringList zlaczenie(const QString &sTabela)
{
    // Callers address these lines by index: 6 is the extra condition, empty here, and 8 the
    // ordering, so adding or removing a line before them breaks every replacement. The joins are
    // inner ones: a row whose counterparty or bank account is missing does not appear.
    return {QStringLiteral("select a.*, b.PELNA as KONTRAHENT_NAZWA, b.KOD_JV as SYMBOL_NAZWA, b.SKROT as KONTRAHENT_SKROT,"),
            QStringLiteral("c.KONTO as KONTRAHENT_KONTO, c.NAZWA as KONTRAHENT_NAZWABANKU"),
            QStringLiteral("from"),
            sTabela + QStringLiteral(" a, KL_KONTAKT b, KL_BANK_KONTO c"),
            QStringLiteral("where"),
            QStringLiteral("a.ID_KONTRAHENTA = b.ID and a.ID_KONTA_BANK = c.ID"),
            QString(),
            QStringLiteral("order by"),
            QStringLiteral("a.ID desc")};
}

// A null amount counts as zero with four decimals, so an order without a paid part yet can be
// compared and subtracted like any other.
sys::Decimal kwota(const fb::DataSet &d, const char *pole)
{
    const fb::Field &f = d.fieldByName(QString::fromLatin1(pole));
    return f.isNull() ? sys::Decimal(0, 4) : f.asDecimal();
}

} // namespace

TDMP::TDMP(QObject *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("DMP"));
    QStringList przelewy = zlaczenie(QStringLiteral("PR_PRZELEWY"));
    przelewy[6] = sFiltrOtwarte();
    quePrzelewy = nowyZbior(this, "quePrzelewy", przelewy, &dscPrzelewy, "dscPrzelewy");
    updPrzelewy = CSesja::updTabeli(this, QStringLiteral("updPrzelewy"), QStringLiteral("PR_PRZELEWY"),
                                     kolumny(kKolumnyPrzelewu));
    // A saved row is read back with its counterparty and account, as the list shows it.
    {
        QStringList odswiez = zlaczenie(QStringLiteral("PR_PRZELEWY"));
        odswiez[6] = QStringLiteral("and a.ID = :ID");
        odswiez.removeLast();
        odswiez.removeLast();
        updPrzelewy->refreshSql = odswiez;
    }
    quePrzelewy->setUpdateObject(updPrzelewy);
    queKontr = nowyZbior(this, "queKontr", {QStringLiteral("select * from KL_KONTAKT")}, &dscKontr, "dscKontr");
    queBanki = nowyZbior(this, "queBanki", {QStringLiteral("select * from KL_BANKI where ID > 0")}, &dscBanki, "dscBanki");
    // The bank's account comes from a subselect and not a join, so a batch whose bank is no longer
    // in KL_BANKI stays in the list with an empty account.
    queWystawione = nowyZbior(this, "queWystawione",
                              {QStringLiteral("select w.*, (select b.KONTO from KL_BANKI b where b.ID = w.ID_BANKU) as KONTO_BANKU "
                                              "from PR_WYSTAWIONE w where w.ID > 0"),
                               QStringLiteral("order by w.ID desc")},
                              &dscWystawione, "dscWystawione");
    // KONTO_BANKU is missing from these columns because the subselect computes it and
    // PR_WYSTAWIONE has no such source column in this select.
    updWystawione = CSesja::updTabeli(this, QStringLiteral("updWystawione"), QStringLiteral("PR_WYSTAWIONE"),
                                       kolumny("ID,DATA_REALIZACJI,KOLEJNY,ID_BANKU"));
    queWystawione->setUpdateObject(updWystawione);
    queZrealizowane = nowyZbior(this, "queZrealizowane", zlaczenie(QStringLiteral("PR_PRZELEWY_ZREALIZOWANE")),
                                &dscZrealizowane, "dscZrealizowane");
    updZrealizowane = CSesja::updTabeli(this, QStringLiteral("updZrealizowane"), QStringLiteral("PR_PRZELEWY_ZREALIZOWANE"),
                                         kolumny("ID,ID_KONTRAHENTA,ID_KONTA_BANK,ID_DOKUMENTU_JV,WN,WARTOSC,ID_KONTA_FIRMY,"
                                                 "DATA_REALIZACJI,KOLEJNY,TRESC1,PARAGRAF,NR_FAKTURY"));
    queZrealizowane->setUpdateObject(updZrealizowane);
    queDok = nowyZbior(this, "queDok", {QStringLiteral("select ID, NUMER_DOK from JV_DOKUMENTY where ID > 0")}, &dscDok,
                       "dscDok");
    queKontrBanki = nowyZbior(this, "queKontrBanki", {QStringLiteral("select * from KL_BANK_KONTO where ID_KONTR > 0")},
                              &dscKontrBanki, "dscKontrBanki");
    queBankiKontrahenta = nowyZbior(this, "queBankiKontrahenta",
                                    {QStringLiteral("select * from KL_BANK_KONTO"), QStringLiteral("where ID_KONTR = 0"),
                                     QStringLiteral("order by ID")},
                                    &dscBankiKontrahenta, "dscBankiKontarhenta");
    queParametry = nowyZbior(this, "queParametry", {QStringLiteral("select * from RE_PARAMETRY")}, &dscParametry,
                             "dscParametry");
    updParametery = CSesja::updTabeli(
        this, QStringLiteral("updParametery"), QStringLiteral("RE_PARAMETRY"),
        kolumny("ID,PROCENT_ROZLICZANY,DATA_ZAMKNIECIA,JAKA_TRESC,STAWKA_PODATKU,CZY_PRZELEW,CZY_NR_WLASNY_FZ,"
                "CZY_NR_WLASNY_FS,CZY_DRUK_VAT_ZW,CZY_REJESTR_KASOWY,CZY_PZ_Z_XQ,ID_KODU_DOK_KASOWEGO,KSIEGOWAC_PRZELEWY,"
                "SYNTETYKA_PRZELEWOW,CZY_ODSWIEZAC,ID_KODU_DOK_PRZELEWU,SCIEZKA_IMPORTU_PRZELEWOW,"
                "TRESC_PRZELEWOW_GRUPOWANYCH,TRESC_PRZELEWOW"));
    queParametry->setUpdateObject(updParametery);
    queKodyDokJV = nowyZbior(this, "queKodyDokJV", {QStringLiteral("select ID, KOD, OPIS from JV_KODY_DOK where ID > 0")},
                             &dscKodyDokJV, "dscKodyDokJV");

    // Three characters hold the longest texts given to these fields, "<+>" and "-->". The fields
    // exist in the dataset alone, and the handler below fills them from the stored columns of the
    // same row.
    for (const char *n : {"ZAZNACZ_cal", "INNA_KWOTA_cal", "WPROWADZONY_cal"})
        quePrzelewy->addField(QString::fromLatin1(n), fb::FieldType::String, fb::FieldKind::Calculated, 3);
    quePrzelewy->onCalcFields = [](fb::DataSet &d) {
        d.fieldByName(QStringLiteral("ZAZNACZ_cal")).setValue(sZaznaczCal(d.fieldByName(QStringLiteral("ZAZNACZ")).value()));
        d.fieldByName(QStringLiteral("WPROWADZONY_cal"))
            .setValue(sWprowadzonyCal(d.fieldByName(QStringLiteral("WPROWADZONY")).value()));
        // Both amounts go through kwota, so a null on either side is compared as zero.
        d.fieldByName(QStringLiteral("INNA_KWOTA_cal")).setValue(sInnaKwotaCal(kwota(d, "WARTOSC"), kwota(d, "WARTOSC_CALA")));
    };
    queBanki->addField(QStringLiteral("GRUPOWANIE_calc"), fb::FieldType::String, fb::FieldKind::Calculated, 3);
    queBanki->onCalcFields = [](fb::DataSet &d) {
        d.fieldByName(QStringLiteral("GRUPOWANIE_calc"))
            .setValue(d.fieldByName(QStringLiteral("GRUPOWANIE")).asInteger() == 1 ? QStringLiteral("TAK")
                                                                                   : QStringLiteral("NIE"));
    };
    // One handler serves three datasets with different columns, hence findField and the test for
    // null: a column the dataset lacks is passed over. It runs after each opening and asks the
    // session for the date format again, so a changed format shows from the next opening on.
    auto formaty = [](fb::DataSet &d) {
        const QString data = dmMain ? sesjaMain()->PobierzFormatDaty() : QStringLiteral("dd/mm/yyyy");
        for (const char *pole : {"DATA_WYSTAWIENIA", "TERMIN_ZAPLATY", "DATA_REALIZACJI", "DATA_DODANIA", "DATA_ZMIANY"})
            if (fb::Field *f = d.findField(QString::fromLatin1(pole)))
                f->displayFormat = data;
        for (const char *pole : {"WARTOSC_CALA", "WARTOSC_WYPLACONA", "WARTOSC"})
            if (fb::Field *f = d.findField(QString::fromLatin1(pole))) {
                f->displayFormat = QStringLiteral("### ### ### ##0.00");
                f->alignment = Qt::AlignRight;
            }
    };
    quePrzelewy->afterOpen = formaty;
    queZrealizowane->afterOpen = formaty;
    queWystawione->afterOpen = formaty;

    // Without dmMain there is no session to take the database and transaction from, so the
    // datasets are made but left unassigned. The read transaction of quePrzelewy is set after this
    // loop so that the loop's assignment does not come last.
    for (fb::Query *q : {quePrzelewy, queBanki, queWystawione, queZrealizowane, queKontr, queKontrBanki,
                         queBankiKontrahenta, queDok, queParametry, queKodyDokJV}) {
        if (dmMain)
            sesjaMain()->vPrzydzielDane(q, sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, false);
    }
    // Orders are written and read back in the main transaction: an order a purchase invoice
    // has just posted, not yet committed, is found by the next change.
    quePrzelewy->setReadTransaction(nullptr);
}

TDMP::~TDMP()
{
    // Another instance may be the one DMP points to; destroying this one must then leave the
    // pointer alone.
    if (DMP == this)
        DMP = nullptr;
}

QString TDMP::sFiltrOtwarte()
{
    return QStringLiteral("and a.DATA_REALIZACJI is null");
}

void TDMP::vOtworzPrzelewy(const QString &sFiltr, const QString &sPorzadek)
{
    quePrzelewy->close();
    quePrzelewy->sql()[6] = sFiltr;
    quePrzelewy->sql()[8] = sPorzadek;
    quePrzelewy->open();
}

// The executed select has the same line layout, so the same rules hold: a condition starting with
// "and" or empty, and a non-empty list of ordering columns.
void TDMP::vOtworzZrealizowane(const QString &sWarunek, const QString &sPorzadek)
{
    queZrealizowane->close();
    queZrealizowane->sql()[6] = sWarunek;
    queZrealizowane->sql()[8] = sPorzadek;
    queZrealizowane->open();
}

void TDMP::vWczytajParametry()
{
    if (!queParametry->active())
        queParametry->open();
    auto tekst = [this](const char *p) { return queParametry->fieldByName(QString::fromLatin1(p)).asString(); };
    auto liczba = [this](const char *p) { return queParametry->fieldByName(QString::fromLatin1(p)).asInteger(); };
    // The values are copied into members, so they can be used after the dataset is closed below; a
    // later change of the table is seen after another call.
    iKsiegowacPrzelewy = liczba("KSIEGOWAC_PRZELEWY");
    iIdKoduDokPrzelewu = liczba("ID_KODU_DOK_PRZELEWU");
    sSyntetykaPrzelewow = tekst("SYNTETYKA_PRZELEWOW");
    sSciezkaImportu = tekst("SCIEZKA_IMPORTU_PRZELEWOW");
    sTrescPrzelewow = tekst("TRESC_PRZELEWOW");
    sTrescPrzelewowGrupowanych = tekst("TRESC_PRZELEWOW_GRUPOWANYCH");
    queParametry->close();

    // Programs from 4.1.12.01 on keep the paragraph switch with the ledger settings.
    const QString sTabela = CSesja::ProgramVersionInfo() >= QStringLiteral("4.1.12.01") ? QStringLiteral("JV_PARAMETRY")
                                                                                         : QStringLiteral("KL_PARAMETRY");
    fb::Sql sql(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna);
    sql.setSql(QStringLiteral("select first 1 POKAZ_PARAGRAF from ") + sTabela);
    sql.execQuery();
    iPokazParagraf = sql.fieldByName(QStringLiteral("POKAZ_PARAGRAF")).asInteger();
    sql.close();
}

// Null is treated as 0. Each result is two characters wide, blanks included, so the marks line up
// in the list.
QString TDMP::sWprowadzonyCal(const QVariant &wprowadzony)
{
    switch (wprowadzony.isNull() ? 0 : wprowadzony.toInt()) {
    case 1:
        return QStringLiteral("**");
    case 2:
        return QStringLiteral("++");
    default:
        return QStringLiteral("  ");
    }
}

QString TDMP::sZaznaczCal(const QVariant &zaznacz)
{
    return !zaznacz.isNull() && zaznacz.toInt() == 1 ? QStringLiteral("<+>") : QStringLiteral("   ");
}

// Flags an order whose next transfer differs from its whole amount: 600.00 out of 1000.00 gives
// the arrow, while 1000.00 out of 1000.00 or a next transfer of zero gives blanks.
QString TDMP::sInnaKwotaCal(const sys::Decimal &wartosc, const sys::Decimal &wartoscCala)
{
    return wartosc > sys::Decimal(0, 0) && wartosc != wartoscCala ? QStringLiteral("-->") : QStringLiteral("   ");
}

namespace {

// The columns both exported operations write from their arguments.
void vWypelnij(fb::Query *q, int iKontrahent, int iKontoBank, const QString &sNrFaktury, const QString &sKonto,
               const QDateTime &tWystawienia, const QDateTime &tTermin, const QString &sParagraf, const QString &sTresc)
{
    auto pole = [q](const char *n) -> fb::Field & { return q->fieldByName(QString::fromLatin1(n)); };
    pole("ID_KONTRAHENTA").setValue(iKontrahent);
    pole("ID_KONTA_BANK").setValue(iKontoBank);
    pole("NR_FAKTURY").setValue(sNrFaktury);
    pole("WN").setValue(sKonto);
    pole("DATA_WYSTAWIENIA").setValue(tWystawienia);
    pole("TERMIN_ZAPLATY").setValue(tTermin);
    // A changed order loses its earlier mark too: a 1 or 2 goes back to 0, which sWprowadzonyCal
    // shows as blanks.
    pole("WPROWADZONY").setValue(0);
    // An empty paragraph is stored as null, not as an empty text.
    pole("PARAGRAF").setValue(sParagraf.isEmpty() ? QVariant() : QVariant(sParagraf));
    pole("TRESC1").setValue(TDMP::sTytulPrzelewu(sNrFaktury, sTresc));
    pole("DODAL").setValue(sesjaMain()->PobierzUzytkownik());
    pole("DATA_DODANIA").setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
}

// Posts the row under a savepoint of its own: a refusal undoes this row only and leaves the
// caller's earlier work in the transaction as it was.
bool bZapiszWiersz(fb::Query *q)
{
    try {
        fb::Savepoint sp(*sesjaMain()->tsnGlowna);
        q->post();
        sp.release();
        return true;
    } catch (...) {
        // A refused post can leave the row in editing. It is cancelled here because iDodajPrzelew
        // and iZmienPrzelew turn away every call while the shared dataset is editing.
        if (q->isEditing())
            q->cancel();
        return false;
    }
}

} // namespace

void TDMP::vZapiszWiersz(fb::Query *q, const QString &sGenerator)
{
    fb::Transaction *tr = sesjaMain()->tsnGlowna;
    fb::Savepoint punkt(*tr);
    // The number is drawn for a new row alone; an edited row keeps its ID. Generators work outside
    // transactions, so a refused insert leaves a gap in the numbering.
    if (!sGenerator.isEmpty() && q->state() == fb::DataSetState::Insert)
        q->fieldByName(QStringLiteral("ID")).setValue(
            generatoryMain()->iPobierzGenerator(QStringLiteral("SELECT GEN_ID(%1,1) AS ILE FROM RDB$DATABASE").arg(sGenerator)));
    q->post();
    // Released before the commit, so a failed post ends under the savepoint, while a failed commit
    // is dealt with separately below.
    punkt.release();
    try {
        // Commits everything pending in the main transaction, not just this row, so work a caller
        // has posted there and not yet committed becomes permanent as well.
        tr->commitRetaining();
    } catch (...) {
        q->resumeLastPost(); // refused: the row is not stored, so it is edited again as typed
        throw;
    }
}

// One savepoint spans the whole run, so a failure on a later row also undoes the rows already
// marked. The single-row branch takes the current row as it stands, while the loop checks each row
// first.
void TDMP::vZaznaczPrzelewy(bool bZaznacz, bool bWszystkie)
{
    fb::Query *q = quePrzelewy;
    auto zaznacz = [q](bool b) {
        auto kwota = [q](const char *p) {
            const fb::Field &f = q->fieldByName(QString::fromLatin1(p));
            return f.isNull() ? sys::Decimal(0, 2) : f.asDecimal().rescaled(2);
        };
        q->edit();
        q->fieldByName(QStringLiteral("ZAZNACZ")).setValue(b ? 1 : 0);
        // oldValue is the mark before this edit, so setting the new mark first does not disturb
        // the test. With 1000.00 whole, 400.00 paid and a split to 250.00, marking an unmarked
        // order or unmarking it sets 600.00; marking one already marked keeps the 250.00.
        if (!b || q->fieldByName(QStringLiteral("ZAZNACZ")).oldValue().toInt() != 1)
            q->fieldByName(QStringLiteral("WARTOSC")).setAsDecimal(kwota("WARTOSC_CALA") - kwota("WARTOSC_WYPLACONA"));
        q->post();
    };
    // The list's filter can be replaced, so the loop checks for itself that a row has not been
    // executed.
    auto otwarty = [q] { return q->fieldByName(QStringLiteral("DATA_REALIZACJI")).isNull(); };
    fb::Transaction *tr = sesjaMain()->tsnGlowna;
    fb::Savepoint punkt(*tr);
    bool bWylaczone = false;
    try {
        if (!bWszystkie) {
            zaznacz(bZaznacz);
        } else {
            // Keeps the attached controls from following the cursor through the whole list.
            q->disableControls();
            bWylaczone = true;
            for (q->first(); !q->eof(); q->next())
                if (otwarty() && (bZaznacz || q->fieldByName(QStringLiteral("ZAZNACZ")).asInteger() == 1))
                    zaznacz(bZaznacz);
            // Cleared before the controls are enabled, so that a failure from here on does not
            // make the handler enable them a second time.
            bWylaczone = false;
            q->enableControls();
        }
        punkt.release();
        tr->commitRetaining();
    } catch (...) {
        if (q->isEditing())
            q->cancel();
        // Once the savepoint has been released, as when the commit is the step that failed, there
        // is nothing left of it to roll back.
        if (punkt.pending())
            punkt.rollback();
        // The rows marked before the failure, or before a refused commit, are unmarked again in
        // the database: the list shows it.
        const int iId = q->isEmpty() ? 0 : q->fieldByName(QStringLiteral("ID")).asInteger();
        q->close();
        q->open();
        if (iId > 0)
            q->locate(QStringLiteral("ID"), iId);
        // Enabled after the reopening and the search, so the controls do not show the steps
        // between.
        if (bWylaczone)
            q->enableControls();
        throw;
    }
}

void TDMP::vUsunPrzelew()
{
    sesjaMain()->tsnGlowna->deleteRetained(*quePrzelewy);
}

bool TDMP::bPrawo(QWidget *okno, int iPoziom)
{
    // Without dmMain the rights are not asked and the action is allowed.
    if (!dmMain || uprawnieniaMain()->iPobierzUprawnienieOkna(QStringLiteral("TfrmPrzelewy")) >= iPoziom)
        return true;
    // From level 3 up the box carries the text about deleting, below it the one about adding and
    // changing.
    ui::MessageBox::show(okno, QStringLiteral("Brak uprawnień"), iPoziom >= 3 ? uprawnieniaMain()->sBrakUsuwania : uprawnieniaMain()->sBrakDopisuEdycji,
                         ui::MessageBox::Icon::Error);
    return false;
}

QString TDMP::sTytulPrzelewu(const QString &sNrFaktury, const QString &sTresc)
{
    // A text of blanks alone counts as none; any other is returned exactly as the caller gave it.
    if (!sTresc.trimmed().isEmpty())
        return sTresc;
    QString sPrzed;
    try {
        // Read from the database on each call and not from sTrescPrzelewow, so the title does not
        // depend on vWczytajParametry having run.
        auto s = fb::executeQuery(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                                  QStringLiteral("select first 1 TRESC_PRZELEWOW from RE_PARAMETRY order by ID"));
        if (!s->eof() && !s->field(0).isNull())
            sPrzed = s->field(0).asString();
        s->close();
    } catch (const std::exception &) {
        // No parameter row: the invoice number alone.
    }
    // Adds the separating space when the parameter text lacks one: "Faktura" and "FV 12/3" give
    // "Faktura FV 12/3", and so does "Faktura " with its own space. The joined text is then cut to
    // 120 characters.
    if (!sPrzed.isEmpty() && !sPrzed.back().isSpace())
        sPrzed += QLatin1Char(' ');
    return (sPrzed + sNrFaktury).left(120);
}

int TDMP::iDodajPrzelew(int iFaktura, int iKontrahent, int iKontoBank, const QString &sNrFaktury, const QString &sKonto,
                        const QDateTime &tWystawienia, const QDateTime &tTermin, const sys::Decimal &kwota,
                        const QString &sParagraf, const QString &sTresc)
{
    try {
        if (!quePrzelewy->active())
            quePrzelewy->open();
        // The dataset is shared with the windows, so a row someone is still typing must not be
        // disturbed by an insert.
        if (quePrzelewy->isEditing()) {
            ui::MessageBox::show(nullptr, QStringLiteral("Ostrzeżenie"), QStringLiteral("Otwarty zbior PR_PRZELEWY"),
                                 ui::MessageBox::Icon::Warning);
            return -1;
        }
        // Taken before the insert, so a generator that gives no usable number is refused while the
        // dataset is still untouched.
        const int iId = generatoryMain()->iPobierzGenerator(QStringLiteral("SELECT GEN_ID(GEN_PR_PRZELEWY_ID,1) AS ILE FROM RDB$DATABASE"));
        if (iId < 1)
            return -1;
        quePrzelewy->insert();
        quePrzelewy->fieldByName(QStringLiteral("ID")).setValue(iId);
        quePrzelewy->fieldByName(QStringLiteral("ID_FAKTURY")).setValue(iFaktura);
        vWypelnij(quePrzelewy, iKontrahent, iKontoBank, sNrFaktury, sKonto, tWystawienia, tTermin, sParagraf, sTresc);
        // The whole amount and the next transfer start equal, so a new order shows no arrow in
        // INNA_KWOTA_cal. The paid part is not written here; kwota reads it as zero if it is null.
        const sys::Decimal k = kwota.rescaled(4);
        quePrzelewy->fieldByName(QStringLiteral("WARTOSC")).setAsDecimal(k);
        quePrzelewy->fieldByName(QStringLiteral("WARTOSC_CALA")).setAsDecimal(k);
        return bZapiszWiersz(quePrzelewy) ? iId : -1;
    } catch (...) {
        // Catches a failure while the fields are being filled; bZapiszWiersz has already cancelled
        // the row when the post itself was refused.
        if (quePrzelewy->isEditing())
            quePrzelewy->cancel();
        return -1;
    }
}

int TDMP::iZmienPrzelew(int iPrzelew, int, int iKontrahent, int iKontoBank, const QString &sNrFaktury,
                        const QString &sKonto, const QDateTime &tWystawienia, const QDateTime &tTermin,
                        const sys::Decimal &kwota, const QString &sParagraf, const QString &sTresc)
{
    try {
        if (!quePrzelewy->active())
            quePrzelewy->open();
        if (quePrzelewy->isEditing()) {
            ui::MessageBox::show(nullptr, QStringLiteral("Ostrzeżenie"), QStringLiteral("Otwarty zbior PR_PRZELEWY "),
                                 ui::MessageBox::Icon::Warning);
            return -1;
        }
        // Searches the rows the current filter lets through; an ID not among them is answered with
        // -1 and nothing is changed.
        if (!quePrzelewy->locate(QStringLiteral("ID"), iPrzelew))
            return -1;
        const sys::Decimal k = kwota.rescaled(4);
        // The parameter kwota hides the function of the same name, hence the leading "::".
        const sys::Decimal wyplacona = ::kwota(*quePrzelewy, "WARTOSC_WYPLACONA");
        // Checked before edit, so a refusal leaves no row open. An amount equal to the paid part
        // is accepted.
        if (k < wyplacona) {
            ui::MessageBox::show(nullptr, QStringLiteral("Ostrzeżenie"),
                                 QStringLiteral("Nowa kwota przelewu %1 jest mniejsza od kwoty już wypłaconej %2.\n"
                                                "Przelew nie został zmieniony.")
                                     .arg(sys::formatDecimal(k, 2), sys::formatDecimal(wyplacona, 2)),
                                 ui::MessageBox::Icon::Warning);
            return -1;
        }
        quePrzelewy->edit();
        vWypelnij(quePrzelewy, iKontrahent, iKontoBank, sNrFaktury, sKonto, tWystawienia, tTermin, sParagraf, sTresc);
        quePrzelewy->fieldByName(QStringLiteral("WARTOSC_CALA")).setAsDecimal(k);
        // With 400.00 already paid, a new whole amount of 1000.00 leaves 600.00 for the next
        // transfer, and one of 400.00 leaves zero.
        quePrzelewy->fieldByName(QStringLiteral("WARTOSC")).setAsDecimal(k - wyplacona);
        return bZapiszWiersz(quePrzelewy) ? iPrzelew : -1;
    } catch (...) {
        if (quePrzelewy->isEditing())
            quePrzelewy->cancel();
        return -1;
    }
}
