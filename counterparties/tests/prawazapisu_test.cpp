// Every action of the counterparty register that writes, with the window right it needs: a
// user one level below is refused with the rights box and nothing is written.

#include "kontrahenci.h"

#include "counterparties/tfrmkontrahent.h"

#include <fb/query.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

using kontr::Kontrahenci;
using testenv::Button;

TfrmKontrahent *rejestr()
{
    dmKontr->KontrahentMDI();
    for (QWidget *w : QApplication::allWidgets())
        if (auto *t = qobject_cast<TfrmKontrahent *>(w); t && !t->isClosed())
            return t;
    return nullptr;
}

} // namespace

TEST(PrawaZapisu, EveryWritingActionOfTheCounterpartyRegisterIsRefusedToAUserJustBelowItsRight)
{
    Kontrahenci k;
    const int grupa = k.grupa(QStringLiteral("Dostawcy"), 0);
    const int alfa = k.dodaj(QStringLiteral("00012"), QStringLiteral("ALFA"), grupa);
    auto stan = [&] {
        return k.wiersze(QStringLiteral("SELECT ID, KOD_JV, SKROT, PELNA, ID_GRUPA FROM KL_KONTAKT ORDER BY ID"))
               + k.wiersze(QStringLiteral("SELECT ID, NAZWA FROM KL_KONTAKT_GRUPA ORDER BY ID"))
               + k.wiersze(QStringLiteral("SELECT ID, NAZWA_WYSWIETLANA, NAZWA FROM JV_PLANKONT ORDER BY ID"));
    };
    const struct {
        const char *nazwa;
        int poziom;
        std::function<void(TfrmKontrahent *)> akcja;
    } akcje[] = {
        {"add a counterparty", 1, [](TfrmKontrahent *o) { o->actDodaj->trigger(); }},
        {"change a counterparty", 1, [](TfrmKontrahent *o) { o->actZmien->trigger(); }},
        {"delete a counterparty", 3, [](TfrmKontrahent *o) { o->actUsun->trigger(); }},
        {"add a group", 1, [](TfrmKontrahent *o) { o->actDodajGrupe->trigger(); }},
        {"add a subgroup", 1, [](TfrmKontrahent *o) { o->actDodajPodgrupe->trigger(); }},
        {"change a group", 1, [](TfrmKontrahent *o) { o->actZmienGrupe->trigger(); }},
        {"delete a group", 3, [](TfrmKontrahent *o) { o->actUsunGrupe->trigger(); }},
        {"add accounts to the chart", 1, [](TfrmKontrahent *o) { o->actDodajDoPlanu->trigger(); }},
        {"update from the DOS edition", 1, [](TfrmKontrahent *o) { o->actAktDos->trigger(); }},
        {"update from the invoicing system", 1, [](TfrmKontrahent *o) { o->actAktFakt->trigger(); }},
        {"update the DOS edition", 1, [](TfrmKontrahent *o) { o->actAktSpKontr->trigger(); }},
        {"link the accounts added by the import", 1, [](TfrmKontrahent *o) { o->actAktBezNazw->trigger(); }},
    };
    for (const auto &c : akcje) {
        SCOPED_TRACE(c.nazwa);
        // One level below: a level is the sum of the view, change, add and delete flags less one.
        const int ponizej = c.poziom - 1;
        k.uzytkownikZPrawami(QStringLiteral("TfrmKontrahent"), 1, ponizej >= 1, ponizej >= 2, ponizej >= 3);
        ASSERT_EQ(dmMain->iPobierzUprawnienieOkna(QStringLiteral("TfrmKontrahent")), ponizej);
        TfrmKontrahent *o = rejestr();
        ASSERT_NE(o, nullptr);
        // The group and a counterparty in it current, so every action has something to act on.
        if (QTreeWidgetItem *w = TdmMain::oZnajdzRodzica(grupa, o->tvGrupy))
            o->tvGrupy->setCurrentItem(w);
        o->vZmianaGrupy();
        o->queData->locate(QStringLiteral("ID"), alfa);
        const QStringList przed = stan();
        k.boxes.clear();
        k.boxes.setFallback(Button::Yes);
        c.akcja(o);
        QApplication::processEvents();
        // A delete's question may come first; the refusal is the last box and comes once.
        const QString skrzynki = k.boxes.texts().join(QLatin1Char('|'));
        int odmowy = 0;
        for (const auto &b : k.boxes.boxes())
            odmowy += b.caption == QStringLiteral("Brak uprawnień");
        EXPECT_EQ(odmowy, 1) << skrzynki.toStdString();
        if (k.boxes.count() > 0) {
            EXPECT_EQ(k.boxes.last().caption, QStringLiteral("Brak uprawnień")) << skrzynki.toStdString();
        }
        k.boxes.setFallback(Button::No);
        for (ui::MdiChild *okno : k.glowne->mdiChildren())
            okno->close();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(stan(), przed);
    }
}
