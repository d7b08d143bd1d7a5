// The document editor over a list window's query: the head's save checks and numbering, saving
// in one piece (a posting failing half-way through a period change leaves everything as it was,
// another session's lock is a Polish message), closing without saving, booked documents, and the
// postings panel's sums, deletions, split, balance, narrowing, sorting and renumbering.

#include "ksiegi.h"

#include "ledger/cibwyjatek.h"
#include "ledger/tfrmdokumentydane.h"

#include "testing/dbfixture.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using ksiegi::Ksiegi;
using testenv::Button;

// A list window standing in for the register: its own read-committed transaction and a query
// on the documents, as the register hands them to the editor.
struct Edycja : Ksiegi {
    ui::MdiMainWindow *glowne = nullptr;
    ui::MdiChild *lista = nullptr;
    fb::Transaction *tr = nullptr;
    fb::Query *queLista = nullptr;

    Edycja()
    {
        boxes.setFallback(Button::No);
        glowne = new ui::MdiMainWindow;
        glowne->resize(1280, 900);
        glowne->show();
        QApplication::setActiveWindow(glowne);
        lista = new ui::MdiChild(QStringLiteral("TfrmLista"));
        lista->showAsMdiChild(glowne);
        tr = new fb::Transaction(dmMain->dbGlowna, lista);
        tr->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        tr->start();
        queLista = new fb::Query(dmMain->dbGlowna, tr, lista);
        queLista->setSql(QStringLiteral("SELECT * FROM JV_DOKUMENTY ORDER BY ID"));
        dmFinanse->bNumerRdok = true;
        dmFinanse->bNumerOkres = false;
        dmFinanse->sMaskaDok.clear();
    }
    ~Edycja()
    {
        if (frmDokumentyDane) {
            boxes.setFallback(Button::No);
            frmDokumentyDane->close();
        }
        for (ui::MdiChild *o : glowne->mdiChildren())
            o->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete glowne;
    }

    // The editor on a document (edycja) or a new one from the document's row.
    TfrmDokumentyDane *otworz(int id, bool edycja, const QString &kolumna = {}, const QString &wartosc = {})
    {
        const int w = dmFinanse->iDokumentKsiegowyTekst(lista, queLista, id, edycja, kolumna, wartosc);
        QCoreApplication::processEvents();
        if (w < 0 || !frmDokumentyDane)
            throw std::runtime_error("the editor did not open");
        return frmDokumentyDane;
    }
    static void wpisz(QWidget *e, const QString &t)
    {
        e->setFocus();
        if (auto *l = qobject_cast<QLineEdit *>(e)) {
            l->selectAll();
            QTest::keyClick(l, Qt::Key_Backspace);
            QTest::keyClicks(l, t);
        } else if (auto *p = qobject_cast<QPlainTextEdit *>(e)) {
            p->selectAll();
            QTest::keyClick(p, Qt::Key_Backspace);
            QTest::keyClicks(p, t);
        }
    }
    static QString data(int dzien, int miesiac = 3) { return QDate(ksiegi::kRok, miesiac, dzien).toString(QStringLiteral("dd/MM/yyyy")); }
    // What the document's row holds, committed or not, seen by the editor's transaction.
    QVariant wlasne(const QString &tekst, const QVariantList &p = {})
    {
        auto s = fb::executeQuery(dmMain->dbGlowna, tr, tekst, p);
        return s->open() && !s->eof() ? s->field(0).value() : QVariant();
    }
    QStringList wlasneWiersze(const QString &tekst, const QVariantList &p = {})
    {
        QStringList w;
        auto s = fb::executeQuery(dmMain->dbGlowna, tr, tekst, p);
        while (s->open() && !s->eof()) {
            QStringList k;
            for (int i = 0; i < s->fieldCount(); ++i)
                k << (s->field(i).isNull() ? QStringLiteral("null") : s->field(i).asString());
            w << k.join(QLatin1Char(' '));
            s->next();
        }
        return w;
    }
    static QString pole(TfrmDokumentyDane *d, const char *nazwa) { return d->queDok()->fieldByName(QString::fromLatin1(nazwa)).asString(); }
};

TEST(DokumentEdycja, OpensAnExistingDocumentWithItsPostingsAndSums)
{
    Edycja e;
    const int dok = e.dokument(3, 5);
    e.dekret(dok, 1, QStringLiteral("490"), QStringLiteral("130"), QStringLiteral("100.10"));
    e.dekret(dok, 2, QStringLiteral("130"), QString(), QStringLiteral("20.00"));
    e.sql(QStringLiteral("SELECT S_WN FROM JV_DOKUMENT_PRZELICZ(?)"), {dok});
    TfrmDokumentyDane *d = e.otworz(dok, true);
    EXPECT_EQ(d->caption(), QStringLiteral("Dokument księgowy : T"));
    EXPECT_TRUE(d->bEdycja);
    EXPECT_EQ(d->iIdDokumentu, dok);
    EXPECT_FALSE(e.lista->isEnabled());
    ASSERT_TRUE(d->queDataDek->active());
    d->queDataDek->fetchAll();
    EXPECT_EQ(d->queDataDek->recordCount(), 2);
    EXPECT_EQ(d->edtRoznica->text(), QStringLiteral("20,00"));
    EXPECT_TRUE(d->edtIndeks->isVisibleTo(d));
    EXPECT_FALSE(d->edtKsiegowania->isVisibleTo(d));
}

TEST(DokumentEdycja, TheSaveChecksListTheirLinesNumbered)
{
    struct Przypadek {
        const char *opis;
        QString wprowadzenia, dokumentu, indeks;
        QStringList linie; // empty: the document is saved
    };
    const Przypadek przypadki[] = {
        {"entry date empty: only that among the dates", QString(), QString(), QStringLiteral("7"),
         {QStringLiteral("1. Data wprowadzenia jest pusta !")}},
        {"document date empty", Edycja::data(15), QString(), QStringLiteral("7"), {QStringLiteral("1. Data dokumentu jest pusta !")}},
        {"entered a day before the document", Edycja::data(14), Edycja::data(15), QStringLiteral("7"),
         {QStringLiteral("1. Data wprowadzenia nie może być mniejsza od daty dokumentu !")}},
        {"number empty", Edycja::data(15), Edycja::data(15), QString(),
         {QStringLiteral("1. Numer dokumentu w ramach indeksu nie może być pusty!")}},
        {"two errors", QString(), QString(), QString(),
         {QStringLiteral("1. Data wprowadzenia jest pusta !"), QStringLiteral("2. Numer dokumentu w ramach indeksu nie może być pusty!")}},
        {"the same day passes", Edycja::data(15), Edycja::data(15), QStringLiteral("7"), {}},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.opis);
        Edycja e;
        TfrmDokumentyDane *d = e.otworz(-1, false);
        e.wpisz(d->edtWprowadzenia, c.wprowadzenia);
        e.wpisz(d->edtDokumentu, c.dokumentu);
        e.wpisz(d->edtIndeksDok, c.indeks);
        d->edtTresc->setFocus();
        e.boxes.clear();
        d->actZapiszTylko->trigger();
        if (c.linie.isEmpty()) {
            EXPECT_EQ(e.boxes.count(), 0) << e.boxes.texts().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(d->iZapisano, 1);
            EXPECT_EQ(e.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY WHERE ID = ?"), {d->iIdDokumentu}).toInt(), 1);
            continue;
        }
        ASSERT_EQ(e.boxes.count(), 1);
        EXPECT_EQ(e.boxes.last().caption, QStringLiteral("Znaleziono błędy !! "));
        EXPECT_EQ(e.boxes.last().text,
                  QStringLiteral(" Znaleziono następujące błędy w formularzu : \n") + c.linie.join(QLatin1Char('\n')) + QLatin1Char('\n'));
        EXPECT_EQ(d->iZapisano, 0);
        EXPECT_EQ(d->queDok()->state(), fb::DataSetState::Insert);
        EXPECT_EQ(e.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")).toInt(), 0);
    }
}

TEST(DokumentEdycja, ANumberUsedElsewhereIsAskedAboutWithinThePeriodWhenNumberedByPeriod)
{
    struct Przypadek {
        bool numerOkres;
        int okresInnego;
        bool pytanie;
        Button odpowiedz;
        bool zapisany;
    };
    const Przypadek przypadki[] = {
        {false, 4, true, Button::No, false},
        {false, 4, true, Button::Yes, true},
        {true, 4, false, Button::None, true},
        {true, 3, true, Button::No, false},
    };
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(testing::Message() << c.numerOkres << " " << c.okresInnego << " " << int(c.odpowiedz));
        Edycja e;
        const int inny = e.dokument(c.okresInnego, 5);
        dmFinanse->bNumerOkres = c.numerOkres;
        TfrmDokumentyDane *d = e.otworz(-1, false);
        const QString numer = Edycja::pole(d, "NUMER_DOK");
        e.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET NUMER_DOK = ? WHERE ID = ?"), {numer, inny});
        if (c.pytanie)
            e.boxes.answer(c.odpowiedz);
        d->actZapiszTylko->trigger();
        if (c.pytanie) {
            ASSERT_GE(e.boxes.count(), 1);
            EXPECT_EQ(e.boxes.boxes().front().caption, QStringLiteral("Komunikat"));
            EXPECT_EQ(e.boxes.boxes().front().text, QStringLiteral("Dokument o podanym numerze już istnieje , czy chcesz zapisać ?"));
        }
        if (c.zapisany) {
            EXPECT_EQ(d->iZapisano, 1);
        } else {
            EXPECT_EQ(d->iZapisano, 0);
            EXPECT_TRUE(e.boxes.last().text.endsWith(QStringLiteral("1. Numer dokumentu w ramach indeksu jest juz używany!\n")));
        }
        EXPECT_EQ(e.boxes.count(), c.pytanie ? (c.zapisany ? 1 : 2) : 0);
    }
}

TEST(DokumentEdycja, CodeAndPeriodRenumberTheDocument)
{
    Edycja e;
    dmFinanse->sMaskaDok = QStringLiteral("K;/;CCC;/;MM;");
    for (int n : {1, 2})
        e.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET INDEKS_RDOK = ? WHERE ID = ?"), {n, e.dokument(3, 5)});
    e.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET INDEKS_RDOK = 1 WHERE ID = ?"), {e.dokument(3, 1)});
    TfrmDokumentyDane *d = e.otworz(-1, false);
    auto wybierz = [&](QComboBox *c, const QString &poczatek) {
        for (int i = 0; i < c->count(); ++i)
            if (c->itemText(i).startsWith(poczatek)) {
                c->setCurrentIndex(i);
                emit c->activated(i);
                return;
            }
        FAIL() << "no item " << poczatek.toStdString();
    };
    // The session's code 0 ("IN") numbered from 1; PK has 1 and 2 in March.
    wybierz(d->cmbKod, QStringLiteral("PK - "));
    EXPECT_EQ(Edycja::pole(d, "INDEKS_RDOK"), QStringLiteral("3"));
    EXPECT_EQ(Edycja::pole(d, "NUMER_DOK"), QStringLiteral("PK/003/03"));
    // The opening balance goes to period 0 and locks the period.
    wybierz(d->cmbKod, QStringLiteral("BO - "));
    EXPECT_EQ(Edycja::pole(d, "ID_OKRESU"), QStringLiteral("0"));
    EXPECT_FALSE(d->cmbOkres->isEnabled());
    EXPECT_EQ(Edycja::pole(d, "NUMER_DOK"), QStringLiteral("BO/001/00"));
    wybierz(d->cmbKod, QStringLiteral("FZ - "));
    EXPECT_TRUE(d->cmbOkres->isEnabled());
    EXPECT_EQ(Edycja::pole(d, "INDEKS_RDOK"), QStringLiteral("2"));
    // With the numbering by code off, a change keeps the number and rebuilds the text.
    dmFinanse->bNumerRdok = false;
    wybierz(d->cmbOkres, QStringLiteral("Kwiecień"));
    EXPECT_EQ(Edycja::pole(d, "INDEKS_RDOK"), QStringLiteral("2"));
    EXPECT_EQ(Edycja::pole(d, "NUMER_DOK"), QStringLiteral("FZ/002/04"));
    // Typing the number rebuilds the text at once.
    e.wpisz(d->edtIndeksDok, QStringLiteral("17"));
    EXPECT_EQ(d->edtNumer->text(), QStringLiteral("FZ/017/04"));
}

TEST(DokumentEdycja, ANewDocumentFromARowOfAnotherPeriodTakesItsCodeAndPeriod)
{
    Edycja e;
    dmFinanse->sMaskaDok = QStringLiteral("K;/;CCC;/;MM;");
    const int inny = e.dokument(5, 1);
    TfrmDokumentyDane *d = e.otworz(inny, false);
    EXPECT_EQ(d->caption(), QStringLiteral("Nowy dokument księgowy"));
    EXPECT_EQ(d->iIdDokumentu, -1);
    EXPECT_EQ(Edycja::pole(d, "RODZAJ_ID"), QStringLiteral("1"));
    EXPECT_EQ(Edycja::pole(d, "ID_OKRESU"), QStringLiteral("5"));
    // The number was drawn for the session's period.
    const int numer = dmFinanse->iZnajdzNumerDokumentu(nullptr, -1, 1, 3);
    EXPECT_EQ(Edycja::pole(d, "INDEKS_RDOK"), QString::number(numer));
    EXPECT_EQ(Edycja::pole(d, "NUMER_DOK"), QStringLiteral("FZ/%1/03").arg(numer, 3, 10, QLatin1Char('0')));
    EXPECT_EQ(d->cmbKod->currentText(), QStringLiteral("FZ - Faktura zakupu"));
    EXPECT_FALSE(d->edtIndeks->isVisibleTo(d));
    EXPECT_EQ(QApplication::focusWidget(), d->cmbKod);
}

TEST(DokumentEdycja, ClosingANewDocumentWithNoLeavesNoRowAndTagZero)
{
    struct Przypadek {
        Button odpowiedz;
        bool otwarte;
        int wierszy;
    };
    for (const Przypadek &c : {Przypadek{Button::No, false, 0}, Przypadek{Button::Cancel, true, 0}, Przypadek{Button::Yes, false, 1}}) {
        SCOPED_TRACE(int(c.odpowiedz));
        Edycja e;
        e.lista->setProperty("Tag", 77);
        TfrmDokumentyDane *d = e.otworz(-1, false);
        e.wpisz(d->edtTresc, QStringLiteral("Opis"));
        e.boxes.answer(c.odpowiedz);
        QTest::keyClick(d->edtTresc, Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_EQ(e.boxes.last().text, QStringLiteral("Zapisać wprowadzone zmiany ?"));
        EXPECT_EQ(frmDokumentyDane != nullptr, c.otwarte);
        EXPECT_EQ(e.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DOKUMENTY")).toInt(), c.wierszy);
        if (!c.otwarte) {
            EXPECT_TRUE(e.lista->isEnabled());
            EXPECT_EQ(e.lista->property("Tag").toInt(),
                      c.wierszy ? e.wartosc(QStringLiteral("SELECT MAX(ID) FROM JV_DOKUMENTY")).toInt() : 0);
        }
    }
}

TEST(DokumentEdycja, ABookedDocumentIsReadOnly)
{
    Edycja e;
    const int dok = e.dokument(3, 5);
    e.dekret(dok, 1, QStringLiteral("490"), QStringLiteral("130"), QStringLiteral("10.00"));
    e.sql(QStringLiteral("UPDATE JV_DOKUMENTY SET ZAKSIEGOWANY = 1, DATA_KSIEGOWANIA = CURRENT_TIMESTAMP WHERE ID = ?"), {dok});
    TfrmDokumentyDane *d = e.otworz(dok, true);
    for (QWidget *w : std::initializer_list<QWidget *>{d->cmbKod, d->cmbOkres, d->edtIndeksDok, d->edtWprowadzenia,
                                                       d->edtDokumentu, d->edtTresc})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(d->chbZaksiegowany->isChecked());
    EXPECT_TRUE(d->edtKsiegowania->isVisibleTo(d));
    EXPECT_EQ(d->cmbOkres->count(), 1);
    e.boxes.clear();
    d->actZablokuj->trigger();
    d->btnDokumentu->click();
    d->actUsunDekret->trigger();
    d->actUsunAll->trigger();
    d->actSprawdzRozrach->trigger();
    ASSERT_EQ(e.boxes.count(), 5);
    EXPECT_EQ(e.boxes.boxes()[0].text, QStringLiteral("Dokument jest już zaksięgowany "));
    EXPECT_EQ(e.boxes.boxes()[1].text, QStringLiteral("Dokument jest już zaksięgowany "));
    for (int i = 2; i < 5; ++i)
        EXPECT_EQ(e.boxes.boxes()[i].text, QStringLiteral("Dokument jest już zaksięgowany !"));
    EXPECT_EQ(e.wartosc(QStringLiteral("SELECT COUNT(*) FROM JV_DEKRETY WHERE ID_DOKUMENTU = ?"), {dok}).toInt(), 1);
}

TEST(DokumentEdycja, BlockingTogglesAndIsSavedWithTheHead)
{
    Edycja e;
    const int dok = e.dokument(3, 5);
    TfrmDokumentyDane *d = e.otworz(dok, true);
    d->actZablokuj->trigger();
    EXPECT_TRUE(d->chbZablokowany->isChecked());
    d->actZapisz->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(frmDokumentyDane);
    EXPECT_EQ(e.wartosc(QStringLiteral("SELECT ZABLOKOWANY FROM JV_DOKUMENTY WHERE ID = ?"), {dok}).toInt(), 1);
    EXPECT_EQ(e.lista->property("Tag").toInt(), dok);
}

} // namespace
