// The addressee of a budget report, chosen from the addressee dictionary.
#include "rozliczenia.h"

#include "printouts/tfrmadresatselect.h"
#include "testing/responder.h"

#include <QAction>
#include <QCoreApplication>
#include <QToolButton>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

using namespace rozliczenia;

// Extends the base with a way to fill the addressee dictionary.
struct Adresaci : Baza {
    // pola must hold nine values in the order of the columns from NAZWA to LOKAL; the id is put in
    // front to make up the ten placeholders. A null value leaves its column empty.
    void adresat(int id, const QVariantList &pola)
    {
        sql(QStringLiteral("INSERT INTO KL_ADRESAT (ID, NAZWA, NAZWA_2, NAZWA_3, KOD_POCZT, POCZTA, MIEJSCOWOSC, ULICA, "
                           "BUDYNEK, LOKAL, DODAL, DATA_DODANIA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'TEST', CURRENT_TIMESTAMP)"),
            QVariantList{id} + pola);
        dmMain->tsnGlowna->commitRetaining();
    }
};

// Each addressee's block as the dialog shows it and the report takes it (its non-empty lines).
TEST(Adresat, TheChosenAddresseesBlockReachesTheReport)
{
    Adresaci b;
    const QVariant n;
    // Names begin with A, B and C in step with the ids, so the rows come in the same order whether
    // sorted by name or by id.
    b.adresat(1, {QStringLiteral("A Regionalna Izba Obrachunkowa"), QStringLiteral("w Krakowie"), n, QStringLiteral("31-000"),
                  QStringLiteral("Kraków"), QStringLiteral("Kraków"), QStringLiteral("Długa"), QStringLiteral("5"), QStringLiteral("3")});
    b.adresat(2, {QStringLiteral("B Urząd Skarbowy"), n, n, n, QStringLiteral("Wieliczka"), QStringLiteral("Wieliczka"),
                  QStringLiteral("Krótka"), n, QStringLiteral("7")});
    b.adresat(3, {QStringLiteral("C Gmina"), n, n, n, n, n, n, n, n});
    // wiersz is how many rows the dialog moves down before choosing. In the first case the null
    // third name gives no line, postal code and post office share one, and building 5 with flat 3
    // becomes "5/3".
    struct Przypadek { int wiersz; QStringList linie; };
    const Przypadek przypadki[] = {
        {0, {QStringLiteral("A Regionalna Izba Obrachunkowa"), QStringLiteral("w Krakowie"), QStringLiteral("31-000 Kraków"),
             QStringLiteral("Kraków ul. Długa 5/3")}},
        // No postal code: the town after one space; a flat without a building is left out.
        {1, {QStringLiteral("B Urząd Skarbowy"), QStringLiteral(" Wieliczka"), QStringLiteral("Wieliczka ul. Krótka")}},
        {2, {QStringLiteral("C Gmina")}},
    };
    for (const Przypadek &p : przypadki) {
        // The handler has to be set before the window is called for, since it works the dialog
        // while that call is running.
        auto d = testenv::whenDialogShown(QStringLiteral("frmAdresatSelect"), [&p](QDialog *okno) {
            auto *s = static_cast<TfrmAdresatSelect *>(okno);
            for (int i = 0; i < p.wiersz; ++i)
                s->queAdresat->next();
            s->actWybierz->trigger();
        });
        // The old entry shows whether the list is replaced: it must be gone after a choice and
        // also after a cancel.
        QStringList linie{QStringLiteral("stare")};
        dmRep->ShowAdresatWindow(nullptr, &linie);
        EXPECT_TRUE(d.fired());
        EXPECT_EQ(linie, p.linie) << p.wiersz;
    }
    // Esc: no addressee.
    auto d = testenv::whenDialogShown(QStringLiteral("frmAdresatSelect"), [](QDialog *okno) {
        static_cast<TfrmAdresatSelect *>(okno)->actAnuluj->trigger();
    });
    QStringList linie{QStringLiteral("stare")};
    dmRep->ShowAdresatWindow(nullptr, &linie);
    // Cancelling empties the list instead of leaving the former addressee in it.
    EXPECT_TRUE(linie.isEmpty());
}

} // namespace

namespace {

// The dialog's two buttons stand whole at its foot, inside its fixed size.
TEST(Adresat, TheButtonsStandWholeAtTheFoot)
{
    Adresaci b;
    // Thirty rows give the list plenty to show, and they are written before the dialog is built.
    for (int i = 1; i <= 30; ++i)
        b.adresat(i, {QStringLiteral("Adresat %1").arg(i), QStringLiteral("drugi wiersz"), QStringLiteral("trzeci wiersz"),
                      QStringLiteral("31-000"), QStringLiteral("Kraków"), QStringLiteral("Kraków"), QStringLiteral("Długa"),
                      QStringLiteral("5"), QStringLiteral("3")});
    TfrmAdresatSelect okno(nullptr);
    okno.show();
    // Pending events are handled first, so that sizes and positions are settled before they are
    // measured.
    QCoreApplication::processEvents();
    for (QWidget *p : {static_cast<QWidget *>(okno.btnWybierz), static_cast<QWidget *>(okno.btnAnuluj)}) {
        SCOPED_TRACE(p->objectName().toStdString());
        // A button squeezed to fit would still lie inside the dialog, so its full size is checked
        // separately.
        EXPECT_EQ(p->size(), QSize(34, 33));
        // A button's position is relative to its parent, which may not be the dialog itself; mapTo
        // turns it into the dialog's coordinates. contains then asks for the whole rectangle, not
        // just a corner.
        const QRect r(p->mapTo(&okno, QPoint()), p->size());
        EXPECT_TRUE(okno.rect().contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
        EXPECT_TRUE(p->isVisible());
    }
}

} // namespace
