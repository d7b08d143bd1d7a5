// The ledger data module's analysis launchers: the list of postings on accounts, one
// account's postings and one account's year by periods. The modal ones are the core's
// (ledger/core/oknaanaliz.cpp), which opens them here through the hooks set below.
#include "ledger/core/tdmfinanse.h"

#include "tfrmprezentacjakonto.h"
#include "tfrmtransakcjekonta.h"
#include "tfrmwykazdekretow.h"

#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"
#include "corelib/session/uprawnienia.h"

#include <fb/database.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>
#include <ui/messagebox.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

#include <functional>

namespace {

bool bMoznaOtworzyc(const QString &sKlasa)
{
    if (!dmMain)
        return false;
    if (!uprawnieniaMain()->bPrawoPodgladu(sKlasa))
        return false;
    return true;
}

// The window over the middle of its owner's frame, kept inside the working area.
void vNadWlascicielem(ui::MdiChild *okno, QWidget *wlasciciel)
{
    QMdiSubWindow *ramka = okno->subWindow();
    auto *nad = qobject_cast<ui::MdiChild *>(wlasciciel);
    if (!ramka || !nad || !nad->subWindow() || !ramka->mdiArea())
        return;
    const QRect obszar = ramka->mdiArea()->viewport()->rect();
    QRect r = ramka->frameGeometry();
    r.moveCenter(nad->subWindow()->frameGeometry().center());
    r.moveRight(std::min(r.right(), obszar.right()));
    r.moveBottom(std::min(r.bottom(), obszar.bottom()));
    r.moveLeft(std::max(r.left(), 0));
    r.moveTop(std::max(r.top(), 0));
    ramka->move(r.topLeft());
}

// Created after the rights check; the owner disabled until the window closes.
template <class T>
void vOtworzDlaKonta(const QString &sKlasa, const QString &sOperacja, QWidget *wlasciciel, T *&globalny,
                     const std::function<T *()> &utworz)
{
    if (!bMoznaOtworzyc(sKlasa))
        return;
    try {
        T *okno = utworz();
        globalny = okno;
        if (wlasciciel)
            wlasciciel->setEnabled(false);
        oknaMain()->vWczytajGrid(okno->grdGrid, sKlasa, true);
        okno->showAsMdiChild(ui::MdiMainWindow::current());
        vNadWlascicielem(okno, wlasciciel);
        okno->grdGrid->setFocus();
    } catch (const std::exception &e) {
        if (wlasciciel)
            wlasciciel->setEnabled(true);
        ui::showMessage(QStringLiteral("dmFinanse->") + sOperacja + QStringLiteral("(...) \n\n") + CTeksty::sOpisBledu(e));
    }
}

// The list's procedure takes its condition as VARCHAR(1500).
constexpr int kMaksWarunkuWykazu = 1500;

void vOtworzWykaz(QWidget *wlasciciel, bool bDla, const QString &sWarunek, const QString &sOkres,
                  const QString &sOpisFiltra, fb::Transaction *transakcja, const QString &sOperacja)
{
    // A filter too long for the procedure was refused by the engine twice, with a wrong length.
    if (sWarunek.size() > kMaksWarunkuWykazu) {
        ui::error(wlasciciel, QStringLiteral("Wykaz dekretów"),
                  QStringLiteral("Warunek wykazu dekretów (okres i warunki filtra) ma %1 znaków, a wykaz przyjmuje najwyżej "
                                 "%2. Skróć warunki filtra i spróbuj ponownie.")
                      .arg(sWarunek.size())
                      .arg(kMaksWarunkuWykazu));
        if (bDla && wlasciciel)
            wlasciciel->setEnabled(true);
        return;
    }
    if (!bMoznaOtworzyc(QStringLiteral("TfrmWykazDekretow"))) {
        // Nothing opens: a caller that disabled itself for the list is enabled again.
        if (bDla && wlasciciel)
            wlasciciel->setEnabled(true);
        return;
    }
    try {
        auto *okno = new TfrmWykazDekretow(wlasciciel, bDla, sWarunek, sOkres, sOpisFiltra, transakcja);
        frmWykazDekretow = okno;
        oknaMain()->vWczytajGrid(okno->grdGrid, QStringLiteral("TfrmWykazDekretow"), true);
        okno->showAsMdiChild(ui::MdiMainWindow::current());
        if (QMdiSubWindow *ramka = okno->subWindow())
            ramka->move(0, 0);
        okno->grdGrid->setFocus();
    } catch (const std::exception &e) {
        if (bDla && wlasciciel)
            wlasciciel->setEnabled(true);
        ui::showMessage(QStringLiteral("dmFinanse->") + sOperacja + QStringLiteral("(...) \n\n") + CTeksty::sOpisBledu(e));
    }
}

void vWykazDekretowDla(QWidget *wlasciciel, const QString &sWarunek, const QString &sOkres, const QString &sOpisFiltra,
                       fb::Transaction *transakcja)
{
    vOtworzWykaz(wlasciciel, true, sWarunek, sOkres, sOpisFiltra, transakcja, QStringLiteral("vWykazDekretowModalne"));
}

void vTransakcjeKontaDla(QWidget *wlasciciel, int iOkres, int iKontoId, const QString &sSymbol, const QString &sNazwa,
                         const QString &sTypDok)
{
    vOtworzDlaKonta<TfrmTransakcjeKonta>(
        QStringLiteral("TfrmTransakcjeKonta"), QStringLiteral("vTransakcjeKontaModalne"), wlasciciel,
        frmTransakcjeKonta, [&] { return new TfrmTransakcjeKonta(wlasciciel, iOkres, iKontoId, sSymbol, sNazwa, sTypDok); });
}

void vPrezentacjaKontoDla(QWidget *wlasciciel, int iKontoId, const QString &sSymbol, const QString &sNazwa,
                          const QString &sTypDok)
{
    vOtworzDlaKonta<TfrmPrezentacjaKonto>(
        QStringLiteral("TfrmPrezentacjaKonto"), QStringLiteral("vPrezentacjaKontoModalne"), wlasciciel,
        frmPrezentacjaKonto, [&] { return new TfrmPrezentacjaKonto(wlasciciel, iKontoId, sSymbol, sNazwa, sTypDok); });
}

// The core's launchers (vWykazDekretowModalne, vTransakcjeKontaModalne, vPrezentacjaKontoModalne)
// open these through the data module's hooks.
[[maybe_unused]] const bool kOknaAnalizUstawione =
    (TdmFinanse::vUstawOknaAnaliz({&vWykazDekretowDla, &vTransakcjeKontaDla, &vPrezentacjaKontoDla}), true);

} // namespace

void TdmFinanse::vWykazDekretowMDI(QObject *)
{
    vOtworzWykaz(nullptr, false, QString(), QString(), QString(), nullptr, QStringLiteral("vWykazDekretowMDI"));
}
