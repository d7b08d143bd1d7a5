// The journal of the chosen registers: every posting of the month with its journal number,
// its sums split into balance-sheet and off-balance amounts, for the month and accumulated from
// the start of the year (the earlier periods' documents carried in from the first page).
#include "dzienniki.h"
#include "printouts/formularze.h"
#include "printouts/tdmrep.h"

#include <fb/field.h>
#include <fb/query.h>
#include <corelib/lists/cstanlisty.h>
#include <corelib/printing/cpieczatka.h>

#include <stdexcept>
#include <ui/failures.h>

namespace {

// Columns in footer order: balance-sheet Wn, Ma, accumulated Wn, Ma, then off-balance.
enum Kolumna { BilWn, BilMa, BilNarWn, BilNarMa, PozWn, PozMa, PozNarWn, PozNarMa };

// Prints postings two lines high and keeps eight footer totals itself. The constructor lays out
// the bands and attaches the month's query; vPodstawParametry then reads the period and the
// registers, builds a filter from them and uses it to fetch the carried-in sums. Those sums are
// kept apart in m_narast, so that the band handlers can put them back into the shared m_sumy
// whenever a run starts or ends. Each printed posting is added on top of them.
class Tfrm025 : public TfrmDziennikBaza {
public:
    Tfrm025(QWidget *owner, fb::Query *query, int iOkres) : TfrmDziennikBaza(owner, true), m_iOkres(iOkres)
    {
        vUklad();
        vPrzygotujDane(query);
    }

    void vPodstawParametry(QStringList *params) override
    {
        TfrmDziennikBaza::vPodstawParametry(params);
        // This replaces the period given to the constructor; the check, the carried-in sums and
        // the title below all use the new value.
        m_iOkres = iLinia(params, 0, QStringLiteral("W25"));
        vTylkoZamkniety(m_iOkres, QStringLiteral("W25"));
        const QString rejestry = sLinia(params, 1, QStringLiteral("W25")).trimmed();
        // Emptied first, so that a later call with WSZYSTKO does not keep the filter of an earlier
        // choice.
        m_sFiltr.clear();
        if (rejestry == QLatin1String("NIC"))
            throw std::runtime_error("Wydruk W25: nie wybrano żadnego rejestru.");
        if (rejestry == QLatin1String("WSZYSTKO")) {
            _sysRej->caption = QStringLiteral(" WSZYSTKIE REJESTRY");
        } else {
            // Register identifiers go into the statement re-written as numbers only.
            QStringList id;
            // One bad item rejects the whole list. An empty line fails too, because split()
            // returns a single empty string for it and that does not convert.
            for (const QString &s : rejestry.split(QLatin1Char(','))) {
                bool ok = false;
                const int n = s.trimmed().toInt(&ok);
                if (!ok)
                    throw std::runtime_error(
                        QStringLiteral("Wydruk W25: wiersz 1 listy parametrów (\"%1\") nie jest listą rejestrów.")
                            .arg(rejestry)
                            .toStdString());
                id << QString::number(n);
            }
            // For the line "3, 07" this gives " AND a.RODZAJ_ID IN (3,7) ". The text is appended
            // to the statement in vPrzygotujNarast, so it must begin with AND and use that
            // statement's alias a.
            m_sFiltr = QStringLiteral(" AND a.RODZAJ_ID IN (") + id.join(QLatin1Char(',')) + QStringLiteral(") ");
            // The identifiers are looked up again only to show their codes in the heading; the
            // result has no influence on the sums.
            auto q = zapytanie(QStringLiteral("SELECT KOD FROM JV_KODY_DOK WHERE ID IN (") + id.join(QLatin1Char(','))
                               + QStringLiteral(") ORDER BY ") + CStanListy::sPoPolsku(QStringLiteral("KOD")));
            QStringList kody;
            for (; !q->eof(); q->next())
                kody << q->fieldByName(QStringLiteral("KOD")).asString();
            _sysRej->caption = QStringLiteral("WYBRANE DZIENNIKI REJESTRU [") + kody.join(QLatin1Char(',')) + QLatin1Char(']');
        }
        // Needs both m_iOkres and m_sFiltr, so it has to stay below the parsing of the parameters.
        vPrzygotujNarast();
        const QString nazwa = sNazwaOkresu(m_iOkres);
        if (!nazwa.isEmpty())
            rep()->title = QStringLiteral("DZIENNIKI ZA MIESIĄC [") + nazwa + QStringLiteral("] ROK ")
                           + (dmRep ? dmRep->sRokObrachunkowy() : QString()) + QLatin1Char(' ');
        // The lines are added only if bLiniePionowe() returns true and the data module has a
        // pieczatka; each pointer is tested before it is used.
        if (bLiniePionowe() && dmRep && dmRep->pieczatka())
            dmRep->pieczatka()->vWstawLinie(bndData, false, true);
    }

private:
    void vUklad()
    {
        _sysRej = naglowek(QStringLiteral("_sysRej"), 0, 0, 400, 9, true);
        const bool bNumerDok = dmRep && dmRep->bNumerRDok();
        bndColumn->height = 30;
        bndData->height = 24;
        // A null caption marks the two columns whose heading depends on bNumerDok. The last member
        // marks data of the document as a whole, as opposed to data of the single posting.
        const struct { const char *napis, *pole; qreal x, w; Qt::Alignment a; bool dokumentu; } kolumny[] = {
            {nullptr, "NUMER_DOK", 2, 100, Qt::AlignLeft, true},
            {"Kod", "KOD", 104, 34, Qt::AlignLeft, true},
            {"Data dokumentu", "DATA_DOKUMENTU", 140, 62, Qt::AlignHCenter, true},
            {"Data wprowadz.", "DATA_WPROWADZENIA", 204, 62, Qt::AlignHCenter, true},
            {"Data księgow.", "DATA_KSIEGOWANIA", 268, 62, Qt::AlignHCenter, true},
            {"LP", "LP", 332, 24, Qt::AlignHCenter, false},
            {"Konto WN", "NAZWA_WN", 358, 120, Qt::AlignLeft, false},
            {"KWOTA", "KWOTA", 480, 90, Qt::AlignRight, false},
            {"Konto MA", "NAZWA_MA", 572, 120, Qt::AlignRight, false},
            {"Numer rachunku", "NR_RACH", 694, 130, Qt::AlignHCenter, false},
            {"Data op. gospodar.", "DATA_OP_GOSP", 826, 70, Qt::AlignHCenter, false},
            {nullptr, "NR_DZIENNIKA", 898, 145, Qt::AlignRight, false}};
        for (const auto &k : kolumny) {
            QString tytul = k.napis ? QString::fromUtf8(k.napis) : QString();
            // With bNumerDok set the first and last headings read "Numer dokumentu" and "Numer
            // dziennika", otherwise "Numer dziennika" and "Numer dekretu". The fields under them
            // stay the same.
            if (!k.napis)
                tytul = QLatin1String(k.pole) == QLatin1String("NUMER_DOK")
                            ? (bNumerDok ? QStringLiteral("Numer dokumentu") : QStringLiteral("Numer dziennika"))
                            : (bNumerDok ? QStringLiteral("Numer dziennika") : QStringLiteral("Numer dekretu"));
            // Captions clear of the text's second line may take two lines of their own.
            const bool bDwaWiersze = k.x < 358 || k.x > 692;
            // The headings at 358, 480 and 572 get one line of 13 from y = 2, ending at 15, just
            // above the "Treść" caption that starts at 16.
            report::Label *naglowek = napis(bndColumn, tytul, k.x, 2, k.w, bDwaWiersze ? 26 : 13, 9, true, k.a);
            naglowek->wordWrap = bDwaWiersze;
            naglowek->setObjectName(
                k.napis ? QString() : (QLatin1String(k.pole) == QLatin1String("NUMER_DOK") ? QStringLiteral("qrlNumerDok")
                                                                                           : QStringLiteral("qrlNumerDekret")));
            report::DBText *p = pole(QString::fromLatin1(k.pole), k.x, k.w, {}, k.a);
            // The posting's fields take y 1 to 11 and the text below them 12 to 22, which together
            // fit the band height of 24.
            p->setGeometry(k.x, 1, k.w, 10);
            if (k.dokumentu)
                // A document's data stands on its first posting only.
                p->onPrint = [](report::DBText &t, QString &tekst) {
                    fb::Field *lp = t.dataSet ? t.dataSet->findField(QStringLiteral("LP")) : nullptr;
                    // A missing or null LP leaves the document's data visible; only 2 and above
                    // blank it.
                    if (lp && !lp->isNull() && lp->asInteger() >= 2)
                        tekst.clear();
                };
        }
        napis(bndColumn, QStringLiteral("Treść"), 358, 16, 685, 12, 9, true);
        report::DBText *tresc = pole(QStringLiteral("TRESC"), 358, 685);
        tresc->setGeometry(358, 12, 685, 10);

        // The eight names and captions follow the order of Kolumna, because the totals are later
        // addressed by that enum as indexes into m_sumy.
        vStopka({"BIL_WN", "BIL_MA", "BIL_NAR_WN", "BIL_NAR_MA", "POZ_WN", "POZ_MA", "POZ_NAR_WN", "POZ_NAR_MA"},
                {QStringLiteral("BILANSOWE WN"), QStringLiteral("BILANSOWE MA"), QStringLiteral("BILANSOWE NARAST. WN"),
                 QStringLiteral("BILANSOWE NARAST. MA"), QStringLiteral("POZABILANSOWE WN"), QStringLiteral("POZABILANSOWE MA"),
                 QStringLiteral("POZABILANSOWE NARAST. WN"), QStringLiteral("POZABILANSOWE NARAST. MA")},
                210, 104, 102);
        bndFoot->height = 72;
        // The label is looked up by name and left alone if it is not there. From 2 with a width of
        // 204 it ends at 206, short of the first sum at 210.
        if (auto *l = bndFoot->findChild<report::Label *>(QStringLiteral("lblPrzeniesienie"))) {
            l->caption = QStringLiteral("Z przeniesienia lub poprzenie okresy");
            l->left = 2;
            l->width = 204;
        }
    }

    // The accumulated columns start from the earlier periods' documents that carry a journal
    // number, each document once.
    void vPrzygotujNarast()
    {
        try {
            // Testing with exists instead of joining the postings keeps a document with several
            // numbered postings from being added several times. The period has no lower bound, so
            // period 0 is included as well.
            auto q = zapytanie(QStringLiteral("select a.id, a.suma_winien, a.suma_ma, a.suma_winien_p, a.suma_ma_p\n"
                                              "from jv_dokumenty a\n"
                                              "where a.id_okresu < ? and exists (select 1 from jv_dekrety b where "
                                              "b.id_dokumentu = a.id and b.nr_dziennika is not null) ")
                                   + m_sFiltr,
                               {m_iOkres});
            // Cleared before adding, otherwise a second call would count the earlier periods
            // twice.
            m_narast = {};
            auto dodaj = [&q](const char *pole, sys::Decimal &d) {
                fb::Field &f = q->fieldByName(QString::fromLatin1(pole));
                // A null sum is skipped and leaves the total as it is.
                if (!f.isNull())
                    d += f.asDecimal();
            };
            for (; !q->eof(); q->next()) {
                dodaj("SUMA_WINIEN", m_narast[0]);
                dodaj("SUMA_MA", m_narast[1]);
                dodaj("SUMA_WINIEN_P", m_narast[2]);
                dodaj("SUMA_MA_P", m_narast[3]);
            }
        } catch (const std::exception &e) {
            // The method's name is put in front of the failure text, so the message tells which
            // step failed.
            throw std::runtime_error((QStringLiteral("vPrzygotujNarast() ") + ui::failureText(e)).toStdString());
        }
        vUstawNarast();
    }

    void vUstawNarast()
    {
        // Assigns instead of adding, so repeated calls do no harm. Only the accumulated columns
        // are set; the month's columns are not touched.
        m_sumy[BilNarWn].dRazem = m_narast[0];
        m_sumy[BilNarMa].dRazem = m_narast[1];
        m_sumy[PozNarWn].dRazem = m_narast[2];
        m_sumy[PozNarMa].dRazem = m_narast[3];
    }

    void bndColumnBeforePrint(report::Band &band, bool &print) override
    {
        TfrmDziennikBaza::bndColumnBeforePrint(band, print);
        // Runs after the base handler, so that nothing the base does to m_sumy on page one can
        // replace the carried-in sums.
        if (band.report()->pageNumber() == 1)
            vUstawNarast();
    }

    void bndFootAfterPrint(report::Band &band, bool printed) override
    {
        TfrmDziennikBaza::bndFootAfterPrint(band, printed);
        // Once bKoniec is set, the accumulated totals go back to the carried-in sums, dropping the
        // postings added during this run.
        if (bKoniec)
            vUstawNarast();
    }

    void bndDataAfterPrint(report::Band &band, bool printed) override
    {
        if (!printed)
            return;
        fb::DataSet *ds = band.report()->dataSet;
        auto liczba = [ds](const char *p) {
            // A missing or null field reads as 0, which below means no account on that side, or an
            // off-balance one.
            fb::Field *f = ds->findField(QString::fromLatin1(p));
            return f && !f->isNull() ? f->asInteger() : 0;
        };
        fb::Field *k = ds->findField(QStringLiteral("KWOTA"));
        const sys::Decimal kwota = k && !k->isNull() ? k->asDecimal() : sys::Decimal();
        // Each amount goes into both the month's and the accumulated column, and in each into
        // dStrona and dRazem. With 500 carried in, a posting of 100 makes the accumulated dRazem
        // 600 but adds only 100 to dStrona.
        auto dodaj = [this, &kwota](Kolumna miesiac, Kolumna narast) {
            for (Kolumna c : {miesiac, narast}) {
                m_sumy[c].dStrona += kwota;
                m_sumy[c].dRazem += kwota;
            }
        };
        // The two sides are judged separately, since one posting may name both accounts. With an
        // amount of 100, B_WN 1 and B_MA 0, the 100 goes to BilWn and BilNarWn and also to PozMa
        // and PozNarMa.
        if (liczba("ID_KONTO_WN") > 0)
            liczba("B_WN") == 1 ? dodaj(BilWn, BilNarWn) : dodaj(PozWn, PozNarWn);
        if (liczba("ID_KONTO_MA") > 0)
            liczba("B_MA") == 1 ? dodaj(BilMa, BilNarMa) : dodaj(PozMa, PozNarMa);
    }

    int m_iOkres;
    QString m_sFiltr;
    // Order: balance-sheet Wn and Ma, then off-balance Wn and Ma. These indexes are not those of
    // Kolumna; vUstawNarast does the mapping.
    std::array<sys::Decimal, 4> m_narast{};
    report::Label *_sysRej = nullptr;
};

const RejestracjaWydruku rejestracja(QStringLiteral("Tfrm025"), [](const ArgumentyWydruku &a) -> TfrmWydruk * {
    return new Tfrm025(a.owner, a.query, a.argument.toInt());
});

} // namespace
