// The chart of accounts over a long chart: opening the chart window through its launcher, the
// picker opened positioned on an analytic account ("201-00001": 201 with its analytic accounts,
// that row current) and the look-up of a typed symbol the posting path makes, on a chart of 200
// accounts and again after it has grown to 20,000 accounts beside 50,000 counterparties.
#include "start.h"
#include "sesja.h"

#include "corelib/cdane.h"
#include "ledger/core/cfinanse.h"
#include "ledger/core/tdmfinanse.h"
#include "ledger/core/tfrmplankont.h"

#include <fb/database.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Synthetic accounts 100, 110, ... with 201 and 202 among them; the counterparties' analytic
// accounts sit under 201 and 202 as settlement accounts do, the rest is spread over the others.
constexpr int kSyntetyczne = 100;
constexpr int kPierwszeKonto = 100000;

QString symbolSyntetyczny(int s)
{
    if (s == 0)
        return QStringLiteral("201");
    if (s == 1)
        return QStringLiteral("202");
    return QString::number(100 + s * 7);
}

void wykonaj(const QString &sql, const QVariantList &parametry = {})
{
    fb::executeImmediate(*dmMain->dbGlowna, *dmMain->tsnGlowna, sql, parametry);
}

int g_iPolowa = 0; // analytic accounts under 201 and 202 in the whole chart

void syntetyczne()
{
    for (int s = 0; s < kSyntetyczne; ++s) {
        const QString symbol = symbolSyntetyczny(s);
        wykonaj(QStringLiteral("INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, ROZRACHUNKOWE, "
                               "BILANSOWE, SALDO_DWUSTRONNE, DOZ_KSIEG, DODAL, DATA_DODANIA) "
                               "VALUES (?, 0, 1, ?, ?, ?, ?, 1, 0, 1, 'BENCH', CURRENT_TIMESTAMP)"),
                {kPierwszeKonto + s, QStringLiteral("Konto ") + symbol, symbol, symbol, s < 2 ? 1 : 0});
    }
}

// Analytic accounts [od, doN) with the first g_iPolowa under 201/202.
void analityczneDo(int od, int doN)
{
    wykonaj(QStringLiteral(
                "EXECUTE BLOCK (OD INTEGER = ?, DO_N INTEGER = ?, SYNT INTEGER = ?, PIERWSZE INTEGER = ?, POLOWA INTEGER = ?) AS "
                "DECLARE VARIABLE I INTEGER; DECLARE VARIABLE S INTEGER; DECLARE VARIABLE NR VARCHAR(10); "
                "DECLARE VARIABLE SYM VARCHAR(10); "
                "BEGIN I = OD; WHILE (I < DO_N) DO BEGIN "
                "  IF (I < POLOWA) THEN BEGIN S = MOD(I, 2); NR = LPAD(I / 2 + 1, 5, '0'); END "
                "  ELSE BEGIN S = 2 + MOD(I - POLOWA, SYNT - 2); NR = LPAD((I - POLOWA) / (SYNT - 2) + 1, 3, '0'); END "
                "  SELECT NAZWA_WYSWIETLANA FROM JV_PLANKONT WHERE ID = :PIERWSZE + :S INTO :SYM; "
                "  INSERT INTO JV_PLANKONT (ID, ID_NAD, SYNTETYCZNE, NAZWA, NAZWA_WYSWIETLANA, NUMER, ROZRACHUNKOWE, BILANSOWE, "
                "    SALDO_DWUSTRONNE, DOZ_KSIEG, DODAL, DATA_DODANIA) "
                "  VALUES (:PIERWSZE + :SYNT + :I, :PIERWSZE + :S, 0, 'Analityka ' || :SYM || '-' || :NR, :SYM || '-' || :NR, :NR, "
                "    IIF(:S < 2, 1, 0), 1, 0, 1, 'BENCH', CURRENT_TIMESTAMP); "
                "  I = I + 1; END END"),
            {od, doN, kSyntetyczne, kPierwszeKonto, g_iPolowa});
}

void kontrahenci(int od, int doN)
{
    wykonaj(QStringLiteral(
                "EXECUTE BLOCK (OD INTEGER = ?, DO_N INTEGER = ?, GRUPA INTEGER = ?) AS DECLARE VARIABLE I INTEGER; "
                "BEGIN I = OD; WHILE (I < DO_N) DO BEGIN "
                "  INSERT INTO KL_KONTAKT (ID, ID_GRUPA, DOSTAWCA, ODBIORCA, SKROT, PELNA, MIEJSCOWOSC, NIP, KOD_JV, NAZWA_JV, "
                "    BLOKADA, WIDOCZNY, DODAL, DATA_DODANIA) "
                "  VALUES (:I + 1000000, :GRUPA, MOD(:I, 2), 1, 'Kontrahent ' || :I, 'Przedsiębiorstwo Handlowe nr ' || :I, "
                "    'Kraków', LPAD(:I, 10, '0'), LPAD(:I + 1, 5, '0'), 'Kontrahent ' || :I, 0, 1, 'BENCH', CURRENT_TIMESTAMP); "
                "  I = I + 1; END END"),
            {od, doN, 900001});
}

// Under an MDI main window, as in JV: the launcher opens the window and it paints its first
// screen; milliseconds. The window is closed and deleted afterwards.
struct Okno {
    ui::MdiMainWindow *glowne = nullptr;
    QWidget *wolajacy = nullptr;
    int iPobrane = 0;
    int iBiezace = 0;

    template <typename F>
    double zmierz(F otworz)
    {
        QElapsedTimer t;
        t.start();
        otworz();
        auto *o = qobject_cast<TfrmPlanKont *>(glowne->findMdiChild(QStringLiteral("TfrmPlanKont")));
        if (!o) {
            std::fprintf(stderr, "the chart window did not open\n");
            std::exit(1);
        }
        // The grid asks for the rows of its first screen from its delayed layout.
        for (int i = 0; i < 100 && o->queData->recordCount() < 20; ++i)
            QCoreApplication::processEvents();
        (void)glowne->grab();
        const double ms = double(t.nsecsElapsed()) / 1e6;
        iPobrane = o->queData->recordCount();
        iBiezace = o->queData->fieldByName(QStringLiteral("ID")).asInteger();
        o->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (wolajacy)
            wolajacy->setEnabled(true);
        return ms;
    }
};

// The statement the posting path runs for every typed symbol (TdmFinanse::iDodajDekret, CJV);
// microseconds a look-up.
double wyszukiwanie(const std::vector<QString> &symbole)
{
    fb::Sql s(dmMain->dbGlowna, dmMain->tsnGlowna);
    s.setSql(QStringLiteral("SELECT FIRST 1 ID FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = ? ORDER BY ID + 0"));
    QElapsedTimer t;
    t.start();
    int znalezione = 0;
    for (const QString &sym : symbole) {
        s.params()[0].setValue(sym);
        s.execQuery();
        if (!s.eof() && s.field(0).asInteger() > 0)
            ++znalezione;
        s.close();
    }
    const double us = double(t.nsecsElapsed()) / 1e3 / double(symbole.size());
    if (znalezione != int(symbole.size()))
        std::fprintf(stderr, "look-up found %d of %zu symbols\n", znalezione, symbole.size());
    return us;
}

struct Wyniki {
    double dOtwarcie = 1e300, dPozycja = 1e300, dSymbol = 1e300;
    int iPobraneOtwarcie = 0, iPobranePozycja = 0;
    bool bPozycjaTrafiona = false;
};

Wyniki pomiar(Okno &okno, int iKonta)
{
    Wyniki w;
    std::vector<QString> symbole;
    // Symbols spread over the chart: analytic accounts of 201/202 and of the other accounts.
    for (int i = 0; i < 500; ++i) {
        const int a = int((long long)i * 7919 % (iKonta - kSyntetyczne));
        fb::Sql s(dmMain->dbGlowna, dmMain->tsnGlowna);
        s.setSql(QStringLiteral("SELECT NAZWA_WYSWIETLANA FROM JV_PLANKONT WHERE ID = ?"));
        s.params()[0].setValue(kPierwszeKonto + kSyntetyczne + a);
        s.execQuery();
        symbole.push_back(s.field(0).asString());
        s.close();
    }
    const int iCel = kPierwszeKonto + kSyntetyczne; // 201-00001
    for (int i = 0; i < 5; ++i) {
        w.dOtwarcie = std::min(w.dOtwarcie, okno.zmierz([] { dmFinanse->vPlanKontMDI(nullptr); }));
        w.iPobraneOtwarcie = okno.iPobrane;
        w.dPozycja = std::min(w.dPozycja, okno.zmierz([&] {
            dmFinanse->vPlanKontTekst(okno.wolajacy, QStringLiteral("NAZWA_WYSWIETLANA"), QStringLiteral("201-00001"));
        }));
        w.iPobranePozycja = okno.iPobrane;
        w.bPozycjaTrafiona = okno.iBiezace == iCel;
        w.dSymbol = std::min(w.dSymbol, wyszukiwanie(symbole));
    }
    return w;
}

} // namespace

int main(int argc, char **argv)
{
    bench::Start start(argc, argv, {"The chart of accounts window, the positioned picker and the symbol look-up on a small and a long chart.",
                                    {{"accounts", "accounts of the long chart (1000 at least)", 20000},
                                     {"counterparties", "counterparties beside the long chart", 50000}}});
    const int iKonta = std::max(1000, start.number(0)), iKontrahenci = start.number(1);
    const QString folder = start.folder();
    bench::Sesja sesja;
    if (!bench::zaloguj(folder, &sesja))
        return 1;
    TdmMain *m = dmMain;
    CFinanse finanse;

    // The accounts the new database brings are moved out of the way: the chart is the bench's.
    wykonaj(QStringLiteral("INSERT INTO KL_KONTAKT_GRUPA (ID, ID_NAD, NAZWA) VALUES (900001, NULL, 'Bench')"));
    const int iMale = 200;
    g_iPolowa = (iKonta - kSyntetyczne) / 2;
    // The small chart: the synthetic accounts' first 100 analytic accounts, 201's and 202's among them.
    // Its 201 holds 50 analytic accounts; the same numbering goes on in the long chart.
    syntetyczne();
    {
        // A small chart of its own shape: half of its analytic accounts under 201/202.
        const int iPolowaDuza = g_iPolowa;
        g_iPolowa = (iMale - kSyntetyczne) / 2;
        analityczneDo(0, iMale - kSyntetyczne);
        g_iPolowa = iPolowaDuza;
    }
    kontrahenci(0, iKontrahenci * iMale / iKonta);
    m->tsnGlowna->commitRetaining();

    Okno okno;
    okno.glowne = new ui::MdiMainWindow;
    okno.glowne->resize(1280, 900);
    okno.glowne->show();
    QApplication::setActiveWindow(okno.glowne);
    okno.wolajacy = new QWidget;
    const Wyniki male = pomiar(okno, iMale);

    // The long chart: the small one removed, then the whole chart and the counterparties.
    wykonaj(QStringLiteral("DELETE FROM JV_PLANKONT WHERE ID >= ? AND ID_NAD > 0"), {kPierwszeKonto});
    m->tsnGlowna->commitRetaining();
    QElapsedTimer t;
    t.start();
    constexpr int kPaczka = 5000;
    for (int od = 0; od < iKonta - kSyntetyczne; od += kPaczka) {
        analityczneDo(od, std::min(iKonta - kSyntetyczne, od + kPaczka));
        m->tsnGlowna->commitRetaining();
    }
    for (int od = iKontrahenci * iMale / iKonta; od < iKontrahenci; od += kPaczka) {
        kontrahenci(od, std::min(iKontrahenci, od + kPaczka));
        m->tsnGlowna->commitRetaining();
    }
    m->tsnGlowna->commit();
    m->tsnGlowna->start();
    std::printf("generated %d accounts and %d counterparties in %.1f s\n", iKonta, iKontrahenci, t.elapsed() / 1000.0);
    const Wyniki duze = pomiar(okno, iKonta);

    auto wiersz = [](const char *co, double a, double b, const char *jedn) {
        std::printf("%-52s %9.2f %s  %9.2f %s  ratio %.2f\n", co, a, jedn, b, jedn, b / a);
    };
    std::printf("%-52s %12d  %12d\n", "accounts", iMale, iKonta);
    wiersz("chart window opened and painted", male.dOtwarcie, duze.dOtwarcie, "ms");
    std::printf("%-52s %12d  %12d\n", "  rows fetched", male.iPobraneOtwarcie, duze.iPobraneOtwarcie);
    wiersz("picker positioned on 201-00001", male.dPozycja, duze.dPozycja, "ms");
    std::printf("%-52s %12d  %12d%s\n", "  rows fetched", male.iPobranePozycja, duze.iPobranePozycja,
                male.bPozycjaTrafiona && duze.bPozycjaTrafiona ? "" : "  (201-00001 NOT current)");
    wiersz("typed-symbol look-up", male.dSymbol, duze.dSymbol, "us");
    delete okno.wolajacy;
    delete okno.glowne;
    return 0;
}
