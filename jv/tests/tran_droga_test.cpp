// A bookkeeper's road through the exchange of documents with the DOS edition, from the keyboard,
// on an installation as a new user makes it: the ledger settings pointed at the DOS edition's
// chart of accounts in Latin (852) letters, the chart brought in at the next start, a tran file
// of the DOS edition imported through the transfer window, the documents seen in the register,
// their postings in the document editor and on the printout of the documents with their
// postings read back from its PDF, and the month exported back into the DOS edition's exchange
// file, read by another reader. Every figure checked is reckoned here from the files written.

#include "droga.h"
#include "program.h"

#include "testing/dbfpython.h"
#include "testing/klawiatura.h"
#include "testing/tools.h"
#include "testing/zapispodgladu.h"

#include "corelib/session/sesja.h"
#include "ledger/admin/tfrmkelmtran.h"
#include "ledger/admin/tfrmustawieniajv.h"
#include "ledger/core/tdmfinanse.h"
#include "ledger/core/tfrmdokumenty.h"
#include "ledger/core/tfrmdokumentydane.h"
#include "printouts/tfrmselect.h"

#include <fb/field.h>
#include <fb/query.h>
#include <sys/formats.h>
#include <ui/dbgrid.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

using klawiatura::fokus;
using klawiatura::klawisz;
using klawiatura::pisz;
using droga::naEkranie;

// An amount in grosze as the windows and printouts write it: "1 234,56", "-100,00".
QString kwota(qint64 grosze)
{
    const qint64 a = grosze < 0 ? -grosze : grosze;
    QString cale = QString::number(a / 100);
    for (int i = int(cale.size()) - 3; i > 0; i -= 3)
        cale.insert(i, QLatin1Char(' '));
    return (grosze < 0 ? QStringLiteral("-") : QString()) + cale + QLatin1Char(',')
           + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

// One record of the tran file: one side of one posting.
struct Rekord {
    QString kod, numer, data, tresc, konto;
    int strona;
    qint64 grosze;
    QString znak, nrRach, dataReal;
    qint64 podpisane() const { return znak == QLatin1String("-") ? -grosze : grosze; }
    QString symbol() const { return konto.size() > 3 ? konto.left(3) + QLatin1Char('-') + konto.mid(3) : konto; }
};

// The ledger's number of the document a record starts: its code and number, the ledger's way.
QString numerJV(const Rekord &k)
{
    return k.kod + QStringLiteral("/%1").arg(k.numer.toInt(), 5, 10, QLatin1Char('0'));
}

QString py(const QString &s)
{
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

} // namespace

TEST(TranRoad, ATranFileOfTheDosEditionIsImportedCheckedPrintedAndTheMonthExportedBack)
{
    program::Program p(false);
    p.boxes.setFallback(testenv::Button::Yes);
    const QDate dzien = program::dataPracy();
    const QString rr = QStringLiteral("%1").arg(dzien.year() % 100, 2, 10, QLatin1Char('0'));
    const QString mm = QStringLiteral("%1").arg(dzien.month(), 2, 10, QLatin1Char('0'));
    auto yymmdd = [&](int d) { return rr + mm + QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')); };

    // The DOS edition's files, in Latin (852) letters: its chart of accounts, a tran file of the
    // month, its operators and the empty exchange structure.
    // (In the installation's folder: a folder of its own would stand for another machine's settings.)
    const QDir dos(p.folder.file(QStringLiteral("dos")));
    QDir().mkpath(dos.path());
    const QString kpk = dos.filePath(QStringLiteral("KPK.DBF"));
    const std::map<QString, QString> plan = {{QStringLiteral("130"), QStringLiteral("Rachunek bieżący")},
                                             {QStringLiteral("201"), QStringLiteral("Rozrachunki z odbiorcami i dostawcami")},
                                             {QStringLiteral("20105"), QStringLiteral("Hurtownia Żuraw sp. z o.o.")},
                                             {QStringLiteral("750"), QStringLiteral("Przychody finansowe")}};
    QStringList kpkRekordy;
    for (const auto &[symbol, nazwa] : plan)
        kpkRekordy << py(symbol) + QLatin1Char(',') + py(nazwa) + QStringLiteral(",None,'','','','',0,0");
    dbfpython::zapiszDbf(kpk,
                         QStringLiteral("SYM_KONTA C(24); NAZW_KONTA C(40); DAT_ZAL D; KPK_INF C(1); WALUTA C(1); KPK_OP C(1); "
                                        "KPK_ROB C(1); PLAN_WN N(14,2); PLAN_MA N(14,2)"),
                         QStringLiteral("cp852"), kpkRekordy);

    // Two documents; the second one's account 201-07 is not in the chart, and it reverses.
    const QVector<Rekord> rekordy = {
        {"WB", "4", yymmdd(10), QStringLiteral("Zapłata od odbiorcy FV 12/05"), "130", 1, 123000, "+", "FV 12/05", ""},
        {"WB", "4", yymmdd(10), QStringLiteral("Zapłata od odbiorcy FV 12/05"), "20105", 2, 123000, "+", "FV 12/05", ""},
        {"WB", "4", yymmdd(10), QStringLiteral("Odsetki bankowe za kwiecień"), "130", 1, 456, "", "", ""},
        {"WB", "4", yymmdd(10), QStringLiteral("Odsetki bankowe za kwiecień"), "750", 2, 456, "", "", ""},
        {"PK", "9", yymmdd(11), QStringLiteral("Storno błędnej zapłaty"), "20107", 1, 10000, "-", "FV 3/05", yymmdd(25)},
        {"PK", "9", yymmdd(11), QStringLiteral("Storno błędnej zapłaty"), "130", 2, 10000, "-", "", ""},
    };
    const QString tran = dos.filePath(QStringLiteral("TRAN05.DBF"));
    {
        QStringList r;
        for (const Rekord &k : rekordy)
            r << QStringList{py(k.kod), py(k.numer), py(k.data), py(k.tresc), py(k.konto), QString::number(k.strona),
                             QString::number(k.grosze / 100.0, 'f', 2), py(k.znak), py(k.nrRach), py(k.dataReal)}
                     .join(QLatin1Char(','));
        dbfpython::zapiszDbf(tran,
                             QStringLiteral("SYM_DOK C(3); NR_DOK C(8); DATA C(6); TRESC C(40); SYM_KONTA C(20); STRONA N(1,0); "
                                            "KWOTA N(18,2); ZNAK C(1); NR_RACH C(20); DATA_REAL C(6)"),
                             QStringLiteral("cp852"), r);
    }
    const QString wymiana = dos.filePath(QStringLiteral("wymiana"));
    QDir().mkpath(wymiana);
    const QString oper = QDir(wymiana).filePath(QStringLiteral("OPER.DBF"));
    dbfpython::zapiszDbf(oper, QStringLiteral("W_OPER C(2); NAZWISKO C(30)"), QStringLiteral("cp852"),
                         {QStringLiteral("'KS','Księgowa Łucja'"), QStringLiteral("'AB','Anna Bąk'")});
    dbfpython::zapiszDbf(QDir(wymiana).filePath(QStringLiteral("S_TRANS.DBF")),
                         QStringLiteral("SYM_DOK C(3); NR_DOK C(8); NR_POZ C(4); DATA C(6); TRESC C(40); SYM_KONTA C(20); "
                                        "STRONA N(1,0); KWOTA N(14,2); ZNAK C(1); NR_RACH C(20); DATA_REAL C(6); DATA_OG D"),
                         QStringLiteral("cp852"), {});

    // The first login upgrades the new company database.
    auto haslo = program::podajHasloSysdba();
    p.uruchom();
    ASSERT_TRUE(shell::frmWelcome) << p.boxes.texts().join('|').toStdString();
    p.zalogujAdmina();
    ASSERT_TRUE(dmFinanse && sesjaMain()->PobierzZalogowany()) << p.boxes.texts().join('|').toStdString();
    EXPECT_TRUE(haslo.fired());

    // Ustawienia JV: the chart's update from the DOS edition switched on, its file chosen with
    // Ctrl+F, the letters in the Latin standard; Ctrl+S saves and asks for a restart.
    p.okno->activateWindow();
    QApplication::setActiveWindow(p.okno.get());
    p.okno->akcja(QStringLiteral("actSystemUstawieniaJV"))->trigger();
    droga::pusc();
    auto *u = qobject_cast<TfrmUstawieniaJV *>(p.okno->findMdiChild(QStringLiteral("TfrmUstawieniaJV")));
    ASSERT_TRUE(u) << p.boxes.texts().join('|').toStdString();
    auto *wlacz = u->findChild<QRadioButton *>(QStringLiteral("AKT_DOS_JV_1"));
    ASSERT_TRUE(wlacz);
    wlacz->setFocus();
    klawisz(Qt::Key_Space);
    ASSERT_TRUE(wlacz->isChecked());
    auto *sciezka = qobject_cast<QLineEdit *>(u->pola.pole(QStringLiteral("SCIEZKA_DOS_JV"))->kontrolka.data());
    auto *standard = qobject_cast<QComboBox *>(u->pola.pole(QStringLiteral("STANDART_ZNAK_JV"))->kontrolka.data());
    ASSERT_TRUE(sciezka && standard);
    EXPECT_TRUE(sciezka->isEnabled() && standard->isEnabled()) << "the switch enables its fields";
    {
        auto wybor = droga::wybierzPlik(kpk);
        klawisz(Qt::Key_F, Qt::ControlModifier);
        EXPECT_TRUE(wybor.fired());
    }
    EXPECT_EQ(QDir::cleanPath(sciezka->text()), QDir::cleanPath(kpk));
    ASSERT_EQ(fokus(), sciezka) << "the cursor is back in the settings, in the field the file went into";
    standard->setFocus();
    ASSERT_TRUE(klawiatura::strzalkamiDo([standard] { return standard->currentText() == QLatin1String("Latin"); }));
    p.boxes.clear();
    klawisz(Qt::Key_S, Qt::ControlModifier);
    droga::pusc();
    EXPECT_EQ(p.boxes.texts(), QStringList{QStringLiteral("Ustawienia zostały zmienione, należy ponownie uruchomić program.")});
    EXPECT_EQ(p.okno->findMdiChild(QStringLiteral("TfrmUstawieniaJV")), nullptr) << "saved and closed";

    // The next start brings the DOS edition's chart in, the Polish names read as Latin letters.
    p.zamknij();
    p.boxes.clear();
    p.uruchom();
    ASSERT_TRUE(shell::frmWelcome) << p.boxes.texts().join('|').toStdString();
    p.zalogujAdmina();
    ASSERT_TRUE(dmFinanse && sesjaMain()->PobierzZalogowany()) << p.boxes.texts().join('|').toStdString();
    EXPECT_TRUE(p.boxes.texts().contains(QStringLiteral("Liczba pozycji planu kont zaktualizowanych z systemu DOS :%1").arg(plan.size())))
        << p.boxes.texts().join('|').toStdString();
    EXPECT_EQ(p.firmaWartosc(QStringLiteral("SELECT NAZWA FROM JV_PLANKONT WHERE NAZWA_WYSWIETLANA = '201-05'")).toString(),
              plan.at(QStringLiteral("20105")));
    const int iOkres = sesjaMain()->PobierzOkresJV();

    // What the file says, document by document, in the file's order.
    struct Dokument {
        QString klucz, data;
        QVector<Rekord> rekordy;
        qint64 wn = 0, ma = 0;
    };
    QVector<Dokument> oczekiwane;
    for (const Rekord &k : rekordy) {
        const QString klucz = k.kod + QLatin1Char('/') + k.numer;
        if (oczekiwane.isEmpty() || oczekiwane.last().klucz != klucz)
            oczekiwane.append({klucz, k.data, {}});
        Dokument &d = oczekiwane.last();
        d.rekordy.append(k);
        (k.strona == 1 ? d.wn : d.ma) += k.podpisane();
    }
    ASSERT_EQ(oczekiwane.size(), 2);
    const auto data = [](const QString &yymmdd) {
        return QDate(2000 + yymmdd.left(2).toInt(), yymmdd.mid(2, 2).toInt(), yymmdd.mid(4, 2).toInt());
    };

    // Import dokumentów i dekretów: Ctrl+O chooses the tran file, Ctrl+I imports it, the file
    // is deleted on the bookkeeper's word, Esc closes the window.
    QStringList importBoxes;
    QString bladImportu;
    auto okno = testenv::whenDialogShown(QStringLiteral("frmKelmTran"), [&](QDialog *d) {
        auto *o = static_cast<TfrmKelmTran *>(d);
        [&] {
            ASSERT_EQ(fokus(), o->edtPath) << "the window opens at the file's path";
            {
                auto wybor = droga::wybierzPlik(tran);
                klawisz(Qt::Key_O, Qt::ControlModifier);
                EXPECT_TRUE(wybor.fired());
            }
            EXPECT_EQ(QDir::cleanPath(o->edtPath->text()), QDir::cleanPath(tran));
            ASSERT_EQ(fokus(), o->edtPath) << "the cursor is back in the field the file went into";
            p.boxes.clear();
            klawisz(Qt::Key_I, Qt::ControlModifier);
            importBoxes = p.boxes.texts();
            klawisz(Qt::Key_Escape);
        }();
        if (o->isVisible()) {
            bladImportu = QStringLiteral("the window stayed open");
            o->reject();
        }
    });
    p.okno->akcja(QStringLiteral("actTranImport"))->trigger();
    droga::pusc();
    ASSERT_TRUE(okno.fired()) << p.boxes.texts().join('|').toStdString();
    EXPECT_TRUE(bladImportu.isEmpty()) << bladImportu.toStdString();
    EXPECT_EQ(importBoxes, (QStringList{QStringLiteral("Usunąć plik tran ") + QDir::toNativeSeparators(tran),
                                        QStringLiteral("Ilość zaimportowanych dokumentów z innych systemów : %1").arg(oczekiwane.size())}))
        << importBoxes.join('|').toStdString();
    EXPECT_FALSE(QFile::exists(tran)) << "deleted on the bookkeeper's Yes";

    // The register from the menu's keys: the two documents of the month with their sums, the
    // newest on top.
    p.okno->activateWindow();
    QApplication::setActiveWindow(p.okno.get());
    QTest::keyClick(p.okno.get(), Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    droga::pusc();
    auto *r = qobject_cast<TfrmDokumenty *>(p.okno->findMdiChild(QStringLiteral("TfrmDokumenty")));
    ASSERT_TRUE(r) << p.boxes.texts().join('|').toStdString();
    ASSERT_EQ(fokus(), r->grdGrid);
    const QStringList rejestr = naEkranie(r->grdGrid, {QStringLiteral("Rodzaj"), QStringLiteral("Dokument "), QStringLiteral("Suma WN"), QStringLiteral("Suma MA")});
    QStringList rejestrOczekiwany;
    for (auto d = oczekiwane.crbegin(); d != oczekiwane.crend(); ++d)
        rejestrOczekiwany << QStringList{d->rekordy[0].kod, numerJV(d->rekordy[0]), kwota(d->wn), kwota(d->ma)}.join(QStringLiteral(" | "));
    EXPECT_EQ(rejestr, rejestrOczekiwany);

    // Down the list: each document's head below the grid, then F2 shows its postings in the
    // editor, Esc back.
    klawisz(Qt::Key_Home, Qt::ControlModifier);
    QStringList numery; // as the register shows them, in the file's order
    for (int i = int(oczekiwane.size()) - 1; i >= 0; --i) {
        const Dokument &d = oczekiwane[i];
        SCOPED_TRACE(d.klucz.toStdString());
        EXPECT_EQ(r->edtOpis->text(), QStringLiteral(" Dokument TRAN 05 ") + d.klucz);
        EXPECT_EQ(r->edtKwotaWn->text(), kwota(d.wn));
        EXPECT_EQ(r->edtKwotaMa->text(), kwota(d.ma));
        EXPECT_EQ(r->edtDataDokumentu->text(), sys::formatDate(sesjaMain()->PobierzFormatDaty(), data(d.data)));
        numery.prepend(numerJV(d.rekordy[0]));
        klawisz(Qt::Key_F2);
        TfrmDokumentyDane *e = frmDokumentyDane;
        ASSERT_TRUE(e) << p.boxes.texts().join('|').toStdString();
        QStringList dekrety;
        int lp = 0;
        for (const Rekord &k : d.rekordy)
            dekrety << QStringList{QString::number(++lp), k.strona == 1 ? k.symbol() : QString(), k.strona == 2 ? k.symbol() : QString(),
                                   kwota(k.podpisane()), k.tresc}
                           .join(QStringLiteral(" | "));
        EXPECT_EQ(naEkranie(e->Grid, {QStringLiteral("Lp"), QStringLiteral("Konto WN"), QStringLiteral("Konto MA"),
                                      QStringLiteral("Kwota"), QStringLiteral("Treść")}),
                  dekrety);
        EXPECT_EQ(e->edtSumaWn->text(), kwota(d.wn));
        EXPECT_EQ(e->edtSumaMa->text(), kwota(d.ma));
        klawisz(Qt::Key_Escape);
        droga::pusc();
        EXPECT_EQ(frmDokumentyDane, nullptr);
        ASSERT_EQ(fokus(), r->grdGrid) << "back from the editor the keyboard is on the list";
        klawisz(Qt::Key_Down);
    }

    // Ctrl+P: the documents with their postings, saved from the preview and read back.
    const QString plik = dos.filePath(QStringLiteral("dokumenty.pdf"));
    auto wybor = testenv::whenDialogShown(QStringLiteral("frmSelect"), [&](QDialog *d) {
        auto *s = static_cast<TfrmSelect *>(d);
        EXPECT_TRUE(klawiatura::strzalkamiDo([s] {
            return s->lstWydruk->currentItem()
                   && s->lstWydruk->currentItem()->text().contains(QStringLiteral("Zestawienie dokumentów główki z dekretami"));
        }));
        klawisz(Qt::Key_Return);
        if (s->isVisible())
            klawisz(Qt::Key_Escape);
        if (s->isVisible())
            s->reject();
    });
    {
        testenv::UzyciePodgladu podglad(plik);
        r->grdGrid->setFocus();
        klawisz(Qt::Key_P, Qt::ControlModifier);
        EXPECT_TRUE(wybor.fired());
        EXPECT_TRUE(podglad.seen());
        EXPECT_EQ(podglad.uwagi(), QStringList());
    }
    const QString t = testenv::pdfLines(plik).join(QLatin1Char('\n'));
    ASSERT_FALSE(t.isEmpty()) << "pdftotext read nothing from " << plik.toStdString();
    // Each document's line, its postings with the accounts' names (the one the chart lacked
    // added by the import) and its sums; the postings summed at the end.
    const auto nazwa = [&plan](const QString &konto) {
        return plan.count(konto) ? plan.at(konto) : QStringLiteral("DODANE PODCZAS TRAN");
    };
    qint64 razemWn = 0, razemMa = 0;
    for (int i = 0; i < oczekiwane.size(); ++i) {
        const Dokument &d = oczekiwane[i];
        const QString naglowek = QStringLiteral("%1 %2 %3 %4 Dokument TRAN 05 %5")
                                     .arg(iOkres)
                                     .arg(d.rekordy[0].kod, sys::formatDate(sesjaMain()->PobierzFormatDaty(), data(d.data)), numery[i], d.klucz);
        EXPECT_TRUE(t.contains(naglowek)) << naglowek.toStdString() << "\n" << t.toStdString();
        int lp = 0;
        for (const Rekord &k : d.rekordy) {
            QStringList w{QString::number(++lp)};
            if (k.strona == 1)
                w << k.symbol();
            w << kwota(k.podpisane());
            if (k.strona == 2)
                w << k.symbol();
            w << k.tresc;
            if (!k.dataReal.isEmpty())
                w << sys::formatDate(sesjaMain()->PobierzFormatDaty(), data(k.dataReal));
            if (!k.nrRach.isEmpty())
                w << k.nrRach;
            w << nazwa(k.konto);
            const QString wiersz = w.join(QLatin1Char(' '));
            EXPECT_TRUE(t.contains(wiersz)) << wiersz.toStdString() << "\n" << t.toStdString();
            (k.strona == 1 ? razemWn : razemMa) += k.podpisane();
        }
        EXPECT_TRUE(t.contains(QStringLiteral("Suma WN %1 Suma MA %2 Suma WN pozab. 0,00 Suma MA pozab. 0,00").arg(kwota(d.wn), kwota(d.ma))))
            << d.klucz.toStdString() << "\n" << t.toStdString();
    }
    EXPECT_TRUE(t.contains(QStringLiteral("Razem %1 %2 0,00 0,00").arg(kwota(razemWn), kwota(razemMa)))) << t.toStdString();
    r->close();
    droga::pusc();

    // The month back to the DOS edition: Alt+D, Ctrl+O chooses the operators' file, the
    // structure beside it is found, the session's month is chosen; Ctrl+E writes the file.
    QStringList eksportBoxes;
    QString bladEksportu;
    auto eksport = testenv::whenDialogShown(QStringLiteral("frmKelmTran"), [&](QDialog *d) {
        auto *o = static_cast<TfrmKelmTran *>(d);
        [&] {
            ASSERT_EQ(fokus(), o->edtPath);
            klawisz(Qt::Key_D, Qt::AltModifier);
            ASSERT_EQ(o->pgTran->currentWidget(), o->tbsEksport);
            ASSERT_EQ(fokus(), o->edtOper);
            {
                auto wybor = droga::wybierzPlik(oper);
                klawisz(Qt::Key_O, Qt::ControlModifier);
                EXPECT_TRUE(wybor.fired());
            }
            ASSERT_EQ(fokus(), o->cmbOper) << "the cursor goes on to the operator";
            EXPECT_EQ(o->cmbOper->currentText(), QStringLiteral("KS"));
            EXPECT_EQ(o->cmbOkres->currentData().toInt(), iOkres);
            EXPECT_EQ(QDir::cleanPath(o->edtEksportDir->text()), QDir::cleanPath(wymiana));
            p.boxes.clear();
            klawisz(Qt::Key_E, Qt::ControlModifier);
            eksportBoxes = p.boxes.texts();
            klawisz(Qt::Key_Escape);
        }();
        if (o->isVisible()) {
            bladEksportu = QStringLiteral("the window stayed open");
            o->reject();
        }
    });
    p.okno->akcja(QStringLiteral("actTranImport"))->trigger();
    droga::pusc();
    ASSERT_TRUE(eksport.fired());
    EXPECT_TRUE(bladEksportu.isEmpty()) << bladEksportu.toStdString();
    EXPECT_EQ(eksportBoxes, QStringList{QStringLiteral("Zakończono eksport do systemu DOS ")});

    // The exchange file as the DOS edition's reader sees it: every record of the imported file
    // again, under the ledger's numbers, its Polish letters in 852.
    const QString plikDos = QDir(wymiana).filePath(QStringLiteral("TRAN%1KS.DBF").arg(iOkres, 2, 10, QLatin1Char('0')));
    ASSERT_TRUE(QFile::exists(plikDos)) << plikDos.toStdString();
    QStringList zapisane;
    for (const QJsonObject &z : dbfpython::czytajDbf(plikDos))
        zapisane << QStringList{z.value(QStringLiteral("sym_dok")).toString(), z.value(QStringLiteral("nr_dok")).toString(),
                                z.value(QStringLiteral("nr_poz")).toString(), z.value(QStringLiteral("data")).toString(),
                                z.value(QStringLiteral("tresc")).toString(), z.value(QStringLiteral("sym_konta")).toString(),
                                QString::number(z.value(QStringLiteral("strona")).toInt()),
                                QString::number(qRound64(z.value(QStringLiteral("kwota")).toString().toDouble() * 100)),
                                z.value(QStringLiteral("znak")).toString(), z.value(QStringLiteral("nr_rach")).toString()}
                        .join(QLatin1Char('|'));
    QStringList spodziewane;
    for (int i = 0; i < oczekiwane.size(); ++i) {
        int lp = 0;
        for (const Rekord &k : oczekiwane[i].rekordy)
            spodziewane << QStringList{numery[i].section(QLatin1Char('/'), 0, 0),
                                       numery[i].contains(QLatin1Char('/')) ? numery[i].section(QLatin1Char('/'), 1) : numery[i],
                                       QString::number(++lp), k.data, k.tresc, k.konto, QString::number(k.strona),
                                       QString::number(k.podpisane()), k.podpisane() < 0 ? QStringLiteral("-") : QStringLiteral("+"),
                                       QString()}
                               .join(QLatin1Char('|'));
    }
    zapisane.sort();
    spodziewane.sort();
    EXPECT_EQ(zapisane, spodziewane);
}
