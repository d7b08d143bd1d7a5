// Payment demands: a letter per settlement account with unpaid items, quoting the Civil Code,
// listing the open items with the balance of each bill, the reminder fee, the amount to settle
// and the organisation's bank accounts. 106 writes one for every account of the balances list
// that has a balance and items due; 107 and 108 one for one account.
#include "adresat.h"
#include "formularze.h"
#include "parametrywydruku.h"
#include "tdmrep.h"
#include "tfrmrozrachunkidatakonto.h"
#include "tfrmwydruk.h"

#include "corelib/session/sesja.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <report/report.h>
#include <sys/decimal.h>
#include <sys/formats.h>
#include <ui/messagebox.h>
#include <ui/failures.h>

#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <vector>

namespace {

// Amounts in the item lines and totals keep two decimals and at least the units digit, so a zero
// prints as 0.00 and not as a blank.
const QString kMaska = QStringLiteral("### ### ### ##0.00");

QString kwota(const sys::Decimal &d) { return sys::formatNumber(kMaska, d); }
// A null amount counts as zero, so balances and totals can be added up without a null test at the
// call.
sys::Decimal dKwota(const fb::Field &f) { return f.isNull() ? sys::Decimal() : f.asDecimal(); }
// The session's date format wins when the main module exists and the format is not empty;
// otherwise the system's short format is used.
QString sFormatDaty()
{
    return dmMain && !sesjaMain()->PobierzFormatDaty().isEmpty() ? sesjaMain()->PobierzFormatDaty() : sys::shortDateFormat();
}
// An invalid date, such as that of a null field, gives an empty text, which leaves its column
// blank.
QString sDzien(const QDate &d) { return d.isValid() ? sys::formatDate(sFormatDaty(), d) : QString(); }

// Prints a run of demands without a master dataset. The report asks bPotrzebaDanych for rows; it
// steps through the items of the current demand and, when they run out, has the subclass fill the
// next one through bNastepne. A new demand waits in m_nastepne until its head prints, because the
// closing block of the one before still reads m_biezace. The subclass must call vZapytaj before
// vCzytajPozycje, since the date and the reminder fee from the dialog enter both the statement and
// the total.
class TfrmWezwanie : public TfrmWydruk {
public:
    TfrmWezwanie(QWidget *owner, fb::Query *callerQuery, int iWydruk) : TfrmWydruk(owner), m_wydruk(iWydruk)
    {
        // The account query works on the caller's connection and transaction, so it reads the same
        // state of the data as the list the user sees. Without a caller's query it stays
        // unconnected.
        queKonto = new fb::Query(this);
        queKonto->setObjectName(QStringLiteral("queKonto"));
        if (callerQuery) {
            queKonto->setDatabase(callerQuery->database());
            queKonto->setTransaction(callerQuery->transaction());
        }
        m_data = dmMain ? sesjaMain()->PobierzProgramData() : QDateTime::currentDateTime();
        // The layout reads m_wydruk, which the initialiser list has already set. The virtual
        // methods are called from the report's callbacks and not here, where the subclass does not
        // exist yet.
        vUklad();
    }

protected:
    // One printed line: an open item with its debit and credit amounts.
    struct Pozycja {
        QString rach;
        QDate platnosc, operacja;
        sys::Decimal wn, ma;
        QString saldo; // the bill's balance on its closing row, when not zero
    };
    // What one letter needs, held in memory so that the query can be reused for the next account
    // while this letter is still printing.
    struct Wezwanie {
        int id = 0;
        listy::Adresat adresat;
        std::vector<Pozycja> pozycje;
        sys::Decimal wn, ma, doZaplaty;
    };

    // The dialog's answer over the lines read.
    void vZapytaj(int iTypDaty, const QDateTime &tPoczatkowa)
    {
        // Date type 2 offers the start date passed in; the other types offer the program date.
        const QDateTime program = dmMain ? sesjaMain()->PobierzProgramData() : QDateTime::currentDateTime();
        TfrmRozrachunkiDataKonto dlg(nullptr, iTypDaty == 2 ? tPoczatkowa : program, QStringLiteral("WEZ"));
        // Result 6 takes the date and the ticked banks from the dialog. Other results go on with
        // the program date and an empty bank list; they do not stop the printout.
        if (dlg.exec() == 6) {
            // The chosen day is taken at midnight, and this value is both bound as the payment
            // date and compared with the settlement dates.
            m_data = QDateTime(dlg.dtpData->date(), QTime(0, 0));
            m_banki = dlg.zaznaczoneBanki();
        } else {
            m_data = program;
            m_banki.clear();
        }
        // Read after either answer. It has to be set before vCzytajPozycje, which adds it to the
        // amount to settle.
        m_upomnienie = dlg.dKwota;
    }

    // The account's items due by the payment date, with the balance of each bill.
    void vCzytajPozycje(Wezwanie &w, bool bPomijajRozliczone)
    {
        w.pozycje.clear();
        // One query object serves one account after another, so the previous result is closed
        // before the statement is set again.
        queKonto->close();
        queKonto->setSql(QStringLiteral("select * from jv_rozrachunki_konto(:KONTO_ID,2,:DATA_PLAT,:OKRES) a "
                                        "where a.rozliczony=0 order by a.data_platnosci"));
        queKonto->paramByName(QStringLiteral("KONTO_ID")).setValue(w.id);
        queKonto->paramByName(QStringLiteral("DATA_PLAT")).setValue(m_data);
        queKonto->paramByName(QStringLiteral("OKRES")).setValue(m_okres);
        queKonto->open();
        std::vector<QVariant> rachunki;
        // The two date columns have other names for 106 than for the single demand, though the
        // statement is the same.
        const QString pp = m_wydruk == 106 ? QStringLiteral("DEKRET_DATA_PLATNOSCI") : QStringLiteral("DATA_PLATNOSCI");
        const QString po = m_wydruk == 106 ? QStringLiteral("DEKRET_DATA_OPERACJI") : QStringLiteral("DATA_OPERACJI");
        for (; !queKonto->eof(); queKonto->next()) {
            // Rows without a KLUCZ are not items of a bill list here and enter neither the lines
            // nor the totals.
            if (queKonto->fieldByName(QStringLiteral("KLUCZ")).isNull())
                continue;
            // With the flag set, an item settled on or before the demand's date is left out; one
            // settled later, or with no settlement date, was still open on that day and stays. 106
            // sets the flag, the single demand does not.
            const fb::Field &rozl = queKonto->fieldByName(QStringLiteral("DATA_ROZLICZENIA"));
            if (bPomijajRozliczone && !rozl.isNull() && rozl.asDateTime() <= m_data)
                continue;
            Pozycja p;
            p.rach = queKonto->fieldByName(QStringLiteral("DEKRET_NR_RACH")).asString();
            p.platnosc = queKonto->fieldByName(pp).asDateTime().date();
            p.operacja = queKonto->fieldByName(po).asDateTime().date();
            p.wn = dKwota(queKonto->fieldByName(QStringLiteral("KWOTA_WN")));
            p.ma = dKwota(queKonto->fieldByName(QStringLiteral("KWOTA_MA")));
            w.pozycje.push_back(p);
            // Filled together with the positions, after the skips above, so index i means the same
            // row in both vectors. A new skip must stay above both calls.
            rachunki.push_back(queKonto->fieldByName(QStringLiteral("RACH_PAR")).value());
        }
        queKonto->close();
        // A bill closes on its last row among the printed ones; items without a bill each alone.
        sys::Decimal dRachunek;
        w.wn = w.ma = w.doZaplaty = sys::Decimal();
        // Traced example: rows of bill A with WN 100 and MA 40, then a row without a bill with WN
        // 25. The first row leaves 100 running, the second closes A with 60.00, the third closes
        // alone with 25.00. The totals are WN 125 and MA 40, and with a reminder fee of 10 the
        // amount to settle is 95.
        for (std::size_t i = 0; i < w.pozycje.size(); ++i) {
            Pozycja &p = w.pozycje[i];
            dRachunek += p.wn - p.ma;
            w.wn += p.wn;
            w.ma += p.ma;
            // The test for the last row comes first because it guards the reads at i + 1. A null
            // bill on this row or the next closes the run, so two neighbouring rows without a bill
            // are not added together.
            const bool bZamyka = i + 1 == w.pozycje.size() || rachunki[i].isNull() || rachunki[i + 1].isNull()
                                 || rachunki[i + 1].toString() != rachunki[i].toString();
            if (bZamyka) {
                // A bill that comes out even leaves the balance column empty instead of printing
                // 0.00.
                if (!dRachunek.isZero())
                    p.saldo = kwota(dRachunek);
                // Cleared for a zero balance as well, so the next run starts from nothing.
                dRachunek = sys::Decimal();
            }
        }
        w.doZaplaty = w.wn - w.ma + m_upomnienie;
    }

    // Reads the addressee for 106, where one failing account must not stop the others: the error
    // becomes a warning and false tells the caller to go on to the next account.
    bool bAdresat(Wezwanie &w)
    {
        try {
            w.adresat = listy::adresat(queKonto->database(), queKonto->transaction(), w.id);
            return true;
        } catch (const std::exception &e) {
            // The accounts already reported are kept between runs of the same form, so printing
            // after the preview does not show the same warning again.
            if (!m_zgloszone.contains(w.id)) {
                m_zgloszone.insert(w.id);
                ui::MessageBox::show(nullptr, QStringLiteral("Wezwanie do zapłaty."),
                                     QStringLiteral("Nie odczytano adresata konta %1; wezwania do zapłaty nie "
                                                    "wydrukowano.\n\n%2")
                                         .arg(w.id)
                                         .arg(ui::failureText(e)),
                                     ui::MessageBox::Icon::Warning);
            }
            return false;
        }
    }

    // Fills w with the next demand and returns true, or returns false when there are no more,
    // which ends the report.
    virtual bool bNastepne(Wezwanie &w) = 0;
    // Puts the source back before its first demand; the title's handler calls it at the start of a
    // run.
    virtual void vOdNowa() = 0;

    int m_wydruk;
    fb::Query *queKonto = nullptr;
    int m_okres = 0;
    // The date of the demand: printed in the title and the opening text, and the limit for the
    // items read.
    QDateTime m_data;
    QStringList m_banki;
    sys::Decimal m_upomnienie;
    QSet<int> m_zgloszone;

private:
    bool bPotrzebaDanych()
    {
        if (m_linia >= 0 && m_linia + 1 < int(m_biezace.pozycje.size())) {
            ++m_linia;
            return true;
        }
        // Fetched into m_nastepne and not m_biezace: the footer of the finished demand prints
        // after this call and still needs its totals.
        if (!bNastepne(m_nastepne))
            return false;
        m_maNastepne = true;
        // The new number changes the key of both group headers, which closes the old demand and
        // opens the new one.
        ++m_numer;
        // A demand without items still returns one row, so that its head and closing block print;
        // the -1 keeps the detail line off the paper.
        m_linia = m_nastepne.pozycje.empty() ? -1 : 0;
        return true;
    }


    void vUklad()
    {
        report::Report *r = rep();
        const qreal W = bndData->width();
        bndTitle->enabled = false;
        // Serves as the start of a run and prints nothing. Resetting the counters and the source
        // here lets the same form be run again, for preview and then for print, from the first
        // demand.
        bndTitle->beforePrint = [this](report::Band &, bool &print) {
            print = false;
            m_linia = -1;
            m_numer = 0;
            m_maNastepne = false;
            vOdNowa();
        };
        // The column, footer and header bands of the base would print list headings that a letter
        // does not have, so they are disabled or lose their handlers.
        bndColumn->enabled = false;
        bndColumn->beforePrint = nullptr;
        bndFootChild->enabled = false;
        bndFootChild->beforePrint = nullptr;
        bndFoot->height = 20;
        bndFoot->beforePrint = nullptr;
        bndFoot->afterPrint = nullptr;
        bndHeader->enabled = false;

        // The demand head: sender, addressee, title and the opening text.
        auto *glowa = r->addBand(report::BandType::GroupHeader, 230);
        glowa->setObjectName(QStringLiteral("QRGroup1"));
        // Each demand is a separate letter and starts on its own page. The key is the running
        // number and not the account.
        glowa->forceNewPage = true;
        glowa->groupKey = [this] { return m_numer; };
        report::Label *nadawca[3], *adresat[3];
        for (int i = 0; i < 3; ++i) {
            // Three rows at tops 10, 28 and 46: the sender in the left half with the first row
            // bold, the addressee in the right half with the rows all bold.
            nadawca[i] = etykietaPkt(glowa, {}, 8, 10 + i * 18, W / 2 - 16, 16, 9, i == 0, Qt::AlignHCenter);
            adresat[i] = etykietaPkt(glowa, {}, W / 2 + 8, 10 + i * 18, W / 2 - 16, 16, 9, true, Qt::AlignHCenter);
        }
        nadawca[0]->setObjectName(QStringLiteral("_sysNadawcaNazwa"));
        adresat[0]->setObjectName(QStringLiteral("_sysAdresatNazwa"));
        auto *tytul = etykietaPkt(glowa, {}, 0, 110, W, 28, 16, true, Qt::AlignHCenter);
        tytul->setObjectName(QStringLiteral("_sysTytul"));
        auto *wstep = glowa->add<report::Memo>();
        wstep->setObjectName(QStringLiteral("_sysTekst"));
        wstep->font = report::printFont(report::pointsToPixels(9));
        wstep->autoSize = false;
        wstep->wordWrap = true;
        wstep->setGeometry(8, 160, W - 16, 60);
        // The label pointers are captured by value, as the local arrays are gone when the report
        // prints.
        glowa->beforePrint = [this, nadawca, adresat, tytul, wstep](report::Band &, bool &) {
            // The waiting demand becomes the current one here, before the account band and the
            // detail lines read it. The flag keeps a repeated call from replacing the current
            // demand with the emptied one.
            if (m_maNastepne) {
                m_biezace = std::move(m_nastepne);
                m_nastepne = Wezwanie();
                m_maNastepne = false;
            }
            nadawca[0]->caption = dmRep ? dmRep->sNazwa1() + dmRep->sNazwa2() : QString();
            nadawca[1]->caption = dmRep ? dmRep->sMiejscowosc() : QString();
            nadawca[2]->caption = dmRep ? dmRep->sUlica() : QString();
            adresat[0]->caption = m_biezace.adresat.nazwa;
            adresat[1]->caption = m_biezace.adresat.miasto;
            adresat[2]->caption = m_biezace.adresat.ulica;
            const QString dzien = sDzien(m_data.date());
            tytul->caption = QStringLiteral("WEZWANIE DO ZAPŁATY Z DNIA ") + dzien;
            wstep->lines = QStringList{QStringLiteral("Na podstawie art. 476 Kodeksu Cywilnego wzywamy do uregulowania "
                                                      "należności nieopłaconych do dnia ")
                                       + dzien + QStringLiteral(" według podanego niżej rozliczenia.")};
        };

        // A second header on the same key, holding the account and the column headings. It repeats
        // when a long demand runs onto another page, while the letter head above is not set to
        // repeat.
        auto *blok = r->addBand(report::BandType::GroupHeader, 55);
        blok->setObjectName(QStringLiteral("bndGroupKonto"));
        blok->groupKey = [this] { return m_numer; };
        blok->repeatOnNewPage = true;
        etykietaPkt(blok, QStringLiteral("Wasze konto :"), 8, 2, 200, 12, 7);
        auto *konto = etykietaPkt(blok, {}, 8, 14, W - 16, 20, 12, true);
        konto->setObjectName(QStringLiteral("_sysKonto"));
        blok->beforePrint = [this, konto](report::Band &, bool &) { konto->caption = m_biezace.adresat.konto; };
        // Both the headings and the detail labels take their positions from this table, which
        // keeps them aligned. The last column takes the rest of the band's width.
        const struct { const char *t; qreal l, w; Qt::Alignment al; } kKolumny[] = {
            {"Numer rachunku", 4, 176, Qt::AlignLeft}, {"Data płatności", 184, 90, Qt::AlignHCenter},
            {"Data operacji", 278, 90, Qt::AlignHCenter}, {"Kwota WN", 372, 110, Qt::AlignRight},
            {"Kwota MA", 486, 110, Qt::AlignRight}, {"Saldo do opłacenia", 600, W - 604, Qt::AlignRight}};
        for (const auto &k : kKolumny)
            etykietaPkt(blok, QString::fromUtf8(k.t), k.l, 38, k.w, 14, 8, true, k.al);
        blok->frameBottom = true;

        bndData->setObjectName(m_wydruk == 106 ? QStringLiteral("bndKonto") : QStringLiteral("bndData"));
        bndData->frameBottom = false;
        bndData->height = 15;
        for (int i = 0; i < 6; ++i) {
            report::Label *e = etykietaPkt(bndData, {}, kKolumny[i].l, 1, kKolumny[i].w, 13, 8, false, kKolumny[i].al);
            // The case numbers follow the order of kKolumny, so a column added or moved there
            // needs the same change here. The index is valid because bndDataBeforePrint turns the
            // band off while m_linia is -1.
            e->onPrint = [this, i](report::Label &, QString &t) {
                const Pozycja &p = m_biezace.pozycje.at(m_linia);
                switch (i) {
                case 0: t = p.rach; break;
                case 1: t = sDzien(p.platnosc); break;
                case 2: t = sDzien(p.operacja); break;
                case 3: t = kwota(p.wn); break;
                case 4: t = kwota(p.ma); break;
                default: t = p.saldo; break;
                }
            };
        }

        // The closing block: the reminder, the totals, the amount to settle, the banks.
        auto *koniec = r->addBand(report::BandType::GroupFooter, 200);
        koniec->setObjectName(m_wydruk == 106 ? QStringLiteral("bndFootKonto") : QStringLiteral("bndGroupFooter"));
        koniec->frameTop = true;
        // The closing block belongs to the account band, so it prints once the demand's number
        // changes or the rows end.
        blok->groupFooter = koniec;
        auto *lblUpomnienie = etykietaPkt(koniec, QStringLiteral("Kwota upomnienia"), 2, 2, 200, 14, 8, true);
        auto *upomnienie = etykietaPkt(koniec, {}, 482, 2, W - 486, 14, 8, true, Qt::AlignRight);
        auto *razem = etykietaPkt(koniec, QStringLiteral("RAZEM"), 2, 18, 200, 14, 8, true);
        auto *razemWn = etykietaPkt(koniec, {}, 372, 18, 110, 14, 8, true, Qt::AlignRight);
        auto *razemMa = etykietaPkt(koniec, {}, 486, 18, 110, 14, 8, true, Qt::AlignRight);
        auto *razemDo = etykietaPkt(koniec, {}, 600, 18, W - 604, 14, 8, true, Qt::AlignRight);
        auto *sysKwota = etykietaPkt(koniec, {}, 2, 40, W - 4, 22, 12, true);
        sysKwota->setObjectName(QStringLiteral("_sysKwota"));
        auto *bank = koniec->add<report::Memo>();
        bank->setObjectName(QStringLiteral("_sysBank"));
        bank->font = report::printFont(report::pointsToPixels(9));
        bank->autoSize = false;
        bank->wordWrap = true;
        const QString kreska(30, QLatin1Char('_'));
        auto *podpisL = etykietaPkt(koniec, kreska, 12, 0, 220, 14, 8);
        auto *podpisP = etykietaPkt(koniec, kreska, W - 12 - 220, 0, 220, 14, 8);
        // Positions are worked out for each demand, since the reminder line may be absent and the
        // number of banks decides the height of the text below.
        koniec->beforePrint = [=, this](report::Band &b, bool &print) {
            print = true;
            const bool bUpomnienie = !m_upomnienie.isZero();
            // Without a fee the two labels are moved off the page and emptied, and the totals move
            // up from 18 to 2 to close the gap.
            lblUpomnienie->left = bUpomnienie ? 2 : -1000;
            upomnienie->left = bUpomnienie ? 482 : -1000;
            lblUpomnienie->caption = bUpomnienie ? QStringLiteral("Kwota upomnienia") : QString();
            upomnienie->caption =
                bUpomnienie ? sys::formatNumber(QStringLiteral("### ### ### ### ##0.00"), m_upomnienie) : QString();
            const qreal gora = bUpomnienie ? 18 : 2;
            for (report::Label *l : {razem, razemWn, razemMa, razemDo})
                l->top = gora;
            razemWn->caption = kwota(m_biezace.wn);
            razemMa->caption = kwota(m_biezace.ma);
            razemDo->caption = kwota(m_biezace.doZaplaty);
            sysKwota->top = gora + 20;
            sysKwota->caption = QStringLiteral("KWOTA DO UREGULOWANIA : ") + kwota(m_biezace.doZaplaty) + QStringLiteral("  PLN");
            bank->lines = QStringList{QStringLiteral("Wymienioną kwotę, wraz z należnymi odsetkami do dnia zapłaty , prosimy "
                                                     "przekazać na nasz rachunek :"),
                                      QString()};
            for (const QString &l : m_banki)
                bank->lines << QString(5, QLatin1Char(' ')) + l;
            bank->lines << QString()
                        << QStringLiteral("w ciągu 7 dni od daty otrzymania wezwania pod rygorem skierowania sprawy do Sądu.");
            const qreal linia = 15;
            // One line more than the text has leaves room for wrapping. With a fee and two banks
            // the memo starts at 18 + 20 + 28 = 66 and has 6 lines, so its height is 7 * 15 = 105.
            // The signatures then stand at 221 and the band is 245 high, 10 below their lower
            // edge.
            bank->setGeometry(2, sysKwota->top + 28, W - 4, (bank->lines.size() + 1) * linia);
            podpisL->top = podpisP->top = bank->top + bank->height + 50;
            b.height = bank->top + bank->height + podpisL->height + 60;
        };

        // With no dataset the report takes its rows from onNeedData, which can return a demand
        // with no item row behind it.
        r->dataSet = nullptr;
        r->onNeedData = [this](report::Report &) { return bPotrzebaDanych(); };
    }

    void bndDataBeforePrint(report::Band &, bool &print) override { print = m_linia >= 0; }
    // Left empty so that the base's step after a detail line does not run; the totals of a demand
    // come from vCzytajPozycje.
    void bndDataAfterPrint(report::Band &, bool) override {}

    // The demand being printed, and the one fetched but not yet taken over by its head.
    Wezwanie m_biezace, m_nastepne;
    bool m_maNastepne = false;
    int m_linia = -1;
    int m_numer = 0;
};

// 106: a demand for every account of the balances list with a balance and items due.
class Tfrm106 : public TfrmWezwanie {
public:
    Tfrm106(QWidget *owner, fb::Query *callerQuery) : TfrmWezwanie(owner, callerQuery, 106)
    {
        if (callerQuery && dmRep)
            dmRep->PrepareMainDataSet(rep(), queRep, callerQuery);
        // PrepareMainDataSet is given the report too, so the dataset is cleared again after it:
        // queRep lists accounts, and the rows to print are their items.
        rep()->dataSet = nullptr;
    }

    // Takes the date type, the start date and the period from the lines, then asks the user. The
    // items are read later, during printing, with the values stored here.
    void vPodstawParametry(QStringList *params) override
    {
        TfrmWydruk::vPodstawParametry(params);
        const int iTyp = parametry::iLinia(sParametry, 0, 106);
        const QString data = parametry::sLinia(sParametry, 2, 106);
        m_okres = parametry::iLinia(sParametry, 3, 106);
        vZapytaj(iTyp, dmRep ? dmRep->tUstalData(data) : QDateTime());
    }

private:
    void vOdNowa() override { m_pierwszy = true; }

    // Walks the accounts on from the last one used. The cursor stays on the account of the demand
    // given out, so a further call steps past it first, and the first call of a run rewinds
    // instead.
    bool bNastepne(Wezwanie &w) override
    {
        if (!queRep->active())
            return false;
        if (m_pierwszy) {
            queRep->first();
            m_pierwszy = false;
        } else {
            queRep->next();
        }
        for (; !queRep->eof(); queRep->next()) {
            const fb::Field &id = queRep->fieldByName(QStringLiteral("ID"));
            if (id.isNull())
                continue;
            // Compared before the items are read, which saves a statement for an account that is
            // even, for example WN 500 against MA 500.
            if ((dKwota(queRep->fieldByName(QStringLiteral("WN_SALDO")))
                 - dKwota(queRep->fieldByName(QStringLiteral("MA_SALDO"))))
                    .isZero())
                continue;
            // Built in a local value, so an account dropped below leaves nothing behind in w.
            Wezwanie n;
            n.id = id.asInteger();
            vCzytajPozycje(n, true);
            // The addressee is looked up after the items, so an account with nothing due raises no
            // warning about its address.
            if (n.pozycje.empty() || !bAdresat(n))
                continue;
            w = std::move(n);
            return true;
        }
        return false;
    }

    bool m_pierwszy = true;
};

// 107 and 108: the demand of the one account of the lines.
class Tfrm107 : public TfrmWezwanie {
public:
    // The caller's query serves just for its connection here; the account comes from the lines.
    Tfrm107(QWidget *owner, fb::Query *callerQuery) : TfrmWezwanie(owner, callerQuery, 107) {}

    void vPodstawParametry(QStringList *params) override
    {
        TfrmWydruk::vPodstawParametry(params);
        m_wezwanie = Wezwanie();
        m_wezwanie.id = parametry::iLinia(sParametry, 0, 107);
        const int iTyp = parametry::iLinia(sParametry, 1, 107);
        const QString data = parametry::sLinia(sParametry, 3, 107);
        // The list the selection rebuilds for one account of the balances list ends before the period.
        m_okres = sParametry.size() > 4 ? parametry::iLinia(sParametry, 4, 107) : 0;
        // The dialog goes first, because its date and fee are used in reading the items on the
        // next line.
        vZapytaj(iTyp, dmRep ? dmRep->tUstalData(data) : QDateTime());
        // Items with a settlement date are kept here, and an empty result is accepted: the letter
        // then prints with its head and closing block.
        vCzytajPozycje(m_wezwanie, false);
        // With one demand there is no next account to go on to, so the failure is thrown to the
        // caller instead of being shown as a warning as in bAdresat.
        try {
            m_wezwanie.adresat = listy::adresat(queKonto->database(), queKonto->transaction(), m_wezwanie.id);
        } catch (const std::exception &e) {
            throw std::runtime_error(
                QStringLiteral("Nie odczytano adresata konta %1; wezwania do zapłaty nie wydrukowano.\n\n%2")
                    .arg(m_wezwanie.id)
                    .arg(ui::failureText(e))
                    .toStdString());
        }
    }

private:
    void vOdNowa() override { m_wydane = false; }
    bool bNastepne(Wezwanie &w) override
    {
        if (m_wydane)
            return false;
        m_wydane = true;
        // Copied and not moved, so that a second run of the form finds the demand still filled.
        w = m_wezwanie;
        return true;
    }

    Wezwanie m_wezwanie;
    bool m_wydane = false;
};

// Registered under its name when the program's static objects are built; the lambda creates the
// form when the printout is asked for.
const RejestracjaWydruku r106(QStringLiteral("Tfrm106"), [](const ArgumentyWydruku &a) -> TfrmWydruk * {
    return new Tfrm106(a.owner, a.query);
});
const RejestracjaWydruku r107(QStringLiteral("Tfrm107"), [](const ArgumentyWydruku &a) -> TfrmWydruk * {
    return new Tfrm107(a.owner, a.query);
});

} // namespace
