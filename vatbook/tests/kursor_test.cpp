// Where the cursor stands when an editor of the VAT library opens: in its first field, never
// on a button, so that what is typed goes into the editor.

#include "faktury.h"

#include "vatbook/tfrmgrupyrejestru.h"
#include "vatbook/tfrmodchyleniapz.h"
#include "vatbook/tfrmpodajnrkasowego.h"
#include "vatbook/tfrmrejestrdane.h"
#include "vatbook/tfrmrejestruzmiana.h"
#include "vatbook/tfrmslownikdekrety.h"
#include "vatbook/tfrmslownikrejestrow.h"
#include "vatbook/tfrmstawkivat.h"
#include "vatbook/tfrmtresc.h"

#include "testing/klawiatura.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

using faktury::Faktury;

// The name of the widget holding the keyboard once the dialog runs modal, as the lists open
// their editors.
QString fokusPoOtwarciu(QDialog *d)
{
    QString sFokus;
    auto edytor = testenv::whenDialogShown([&](QDialog *o) {
        QWidget *w = klawiatura::fokus();
        sFokus = !w ? QStringLiteral("(none)") : !o->isAncestorOf(w) ? QStringLiteral("(outside)") : w->objectName();
        if (qobject_cast<QAbstractButton *>(w))
            sFokus += QStringLiteral(" (button)");
        o->reject();
    });
    d->exec();
    EXPECT_TRUE(edytor.fired());
    return sFokus;
}

TEST(KursorEdytorow, EveryEditorOpensInItsFirstField)
{
    Faktury f;
    const int rejZ = f.rejestr(1, QStringLiteral("Zakupy"));
    const int fz = f.faktura(false, rejZ, QStringLiteral("FZ/1"), 3);
    TfrmSlownikRejestrow slownik;
    slownik.show();
    // The list an editor is opened from, with the keyboard in it.
    QWidget lista;
    auto *siatka = new QLineEdit(&lista);
    lista.show();
    struct Przypadek {
        const char *okno, *pierwsze;
        std::function<QDialog *()> utworz;
    } przypadki[] = {
        {"TfrmStawkiVatDane", "edtSymbol", [&] { return new TfrmStawkiVatDane(&lista, 0, false); }},
        {"TfrmGrupyRejestruDane", "edtOpis", [&] { return new TfrmGrupyRejestruDane(&lista, 1, 0, false); }},
        {"TfrmSlownikRejestrowDane", "edtNumer", [&] { return new TfrmSlownikRejestrowDane(&slownik, false); }},
        {"TfrmSlownikRejestrowDane2", "edtNrPoz", [&] { return new TfrmSlownikRejestrowDane2(&slownik, false); }},
        {"TfrmTrescDane", "edtTresc", [&] { return new TfrmTrescDane(&lista, false); }},
        {"TfrmSlownikDekretyDane", "cmbCecha", [&] { return new TfrmSlownikDekretyDane(&lista, false, rejZ, 1, 0); }},
        {"TfrmSlownikDekretyDane of receipts", "cmbMagazyn", [&] { return new TfrmSlownikDekretyDane(&lista, true, rejZ, 1, 0); }},
        {"TfrmRejestrDane", "cmbWyborOpisu", [&] { return new TfrmRejestrDane(&lista, 1, 0, fz, rejZ, true, 0); }},
        {"TfrmRejestruZmiana", "cmbRejestr", [&] { return new TfrmRejestruZmiana(&lista, 1, fz); }},
        {"TfrmPodajNrKasowego", "edtNumer", [&] { return new TfrmPodajNrKasowego(&lista); }},
        {"TfrmOdchylenia_PZ", "cmbMiesiac", [&] { return new TfrmOdchylenia_PZ(&lista); }},
    };
    for (const Przypadek &p : przypadki) {
        std::unique_ptr<QDialog> d(p.utworz());
        klawiatura::kliknijW(d->parentWidget() == &slownik ? static_cast<QWidget *>(&slownik) : siatka);
        EXPECT_EQ(fokusPoOtwarciu(d.get()), QLatin1String(p.pierwsze)) << p.okno;
        f.boxes.clear();
    }
}

// The rates editor from its list's Insert key, modal as the list opens it: what is typed goes
// into its symbol.
TEST(KursorEdytorow, TheRatesEditorFromItsListTakesTypingInItsSymbol)
{
    Faktury f;
    TfrmStawkiVat okno;
    okno.show();
    klawiatura::kliknijW(okno.grdStawki);
    QString sSymbol, sFokus;
    {
        auto edytor = testenv::whenDialogShown([&](QDialog *d) {
            QWidget *w = klawiatura::fokus();
            sFokus = w ? w->objectName() : QString();
            klawiatura::pisz(QStringLiteral("7 %"));
            sSymbol = static_cast<TfrmStawkiVatDane *>(d)->edtSymbol->text();
            d->reject();
        });
        klawiatura::klawisz(Qt::Key_Insert);
        ASSERT_TRUE(edytor.fired());
    }
    EXPECT_EQ(sFokus, QStringLiteral("edtSymbol"));
    EXPECT_EQ(sSymbol, QStringLiteral("7 %"));
}

} // namespace
