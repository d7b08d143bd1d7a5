// Compensation letters (125 every compensation, 126 and 127 one): the counterparty's address,
// the legal formula, the items set off by account with the sums of their kind so far, the
// amount both sides are asked to book and the counterparty's balance after the set-off.
#include "formularze.h"
#include "tdmrep.h"
#include "tfrmwydruk.h"

#include "corelib/session/sesja.h"

#include <fb/database.h>
#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <report/report.h>
#include <sys/decimal.h>
#include <sys/formats.h>
#include <ui/messagebox.h>
#include <ui/failures.h>

#include <vector>

namespace {

// A null amount counts as zero, so the sums can add it without a test.
sys::Decimal dKwota(const fb::Field &f) { return f.isNull() ? sys::Decimal() : f.asDecimal(); }
// The session's date format wins; the system's short format serves when there is no dmMain or the
// session's format is empty.
QString sFormatDaty()
{
    return dmMain && !sesjaMain()->PobierzFormatDaty().isEmpty() ? sesjaMain()->PobierzFormatDaty() : sys::shortDateFormat();
}
// A null date prints as blank, and the time part is dropped.
QString sDzien(const fb::Field &f) { return f.isNull() ? QString() : sys::formatDate(sFormatDaty(), f.asDateTime().date()); }
// The fixed mask keeps amounts printable while no dmRep exists.
QString sMaska() { return dmRep ? dmRep->sMaska() : QStringLiteral("### ### ### ### ##0.00"); }
QString kwota(const sys::Decimal &d) { return sys::formatNumber(sMaska(), d); }

// Prints each compensation as a letter of two nested groups: head and closing frame the letter,
// and inside it each run of items on one account has a heading, its items and a footer. The report
// asks bPotrzebaDanych for one row at a time; that moves m_grupa and m_poz, and the bands print
// what these point at in m_komp. A new letter is read into m_nastepna first and becomes m_komp
// only when its head prints.
class Tfrm125 : public TfrmWydruk {
public:
    Tfrm125(QWidget *owner, fb::Query *callerQuery, int iId) : TfrmWydruk(owner), m_id(iId)
    {
        // Sharing the caller's transaction lets the letter see changes made in it but not yet
        // committed.
        if (callerQuery) {
            queRep->setDatabase(callerQuery->database());
            queRep->setTransaction(callerQuery->transaction());
        }
        // The layout is built before the query opens, so the form is complete even if opening
        // fails: the error is shown, queRep stays closed and bNastepna returns false at once,
        // which leaves a report without letters.
        vUklad();
        try {
            queRep->close();
            // A positive id selects one compensation; zero or less prints them all in id order.
            if (m_id > 0) {
                queRep->setSql(QStringLiteral("SELECT * FROM JV_KOMPENSATA WHERE ID = :ID"));
                queRep->paramByName(QStringLiteral("ID")).setValue(m_id);
            } else {
                queRep->setSql(QStringLiteral("select * from JV_KOMPENSATA ORDER BY ID"));
            }
            queRep->open();
        } catch (const std::exception &e) {
            queRep->close();
            ui::MessageBox::show(nullptr, QStringLiteral("Błąd"), ui::failureText(e), ui::MessageBox::Icon::Error);
        }
        // A row of queRep is a whole compensation while a printed row is one item, so the rows
        // come from onNeedData instead of a data set.
        rep()->dataSet = nullptr;
    }

private:
    // The texts stand in the order of kKolumny, from the account number at 0 to the remarks at 6;
    // the label of column i prints teksty[i].
    struct Pozycja {
        QString teksty[7];
        sys::Decimal wn, ma;
    };
    // Consecutive items of one account name; the footer's kind is that of the group's last item
    // and its sums are that kind's sums over the compensation so far.
    struct Grupa {
        QString nazwa;
        // The first flag is the kind of the group's first item and picks the heading; the second
        // follows the latest item and picks the footer's caption.
        bool bNaleznosc = true, bStopkaNaleznosc = true;
        std::vector<Pozycja> pozycje;
        // Running sums: receivables of 100 on one account and 50 on the next give footers of 100
        // and 150.
        sys::Decimal wn, ma;
    };
    // A whole letter held in memory: komp is the closing text, and dobro with dobroKwota stays
    // empty when the balance cannot be read.
    struct Kompensata {
        QString tytul, data, nazwa, miasto, ulica;
        QStringList tekst, komp;
        QString dobro, dobroKwota;
        std::vector<Grupa> grupy;
    };

    // The letter of the compensation at queRep's current row.
    Kompensata czytaj()
    {
        Kompensata k;
        const int id = queRep->fieldByName(QStringLiteral("ID")).asInteger();
        // This reference into queRep is used again for the balance query at the end, so queRep
        // must stay on its row until czytaj returns.
        const fb::Field &data = queRep->fieldByName(QStringLiteral("DATA_KOMPENSATA"));
        k.data = sDzien(data);
        fb::Database *db = queRep->database();
        fb::Transaction *tr = queRep->transaction();
        // The dots hold the place of the number when no document is linked, its row is missing or
        // the look-up fails.
        QString numer(29, QLatin1Char('.'));
        const fb::Field &dok = queRep->fieldByName(QStringLiteral("ID_DOKUMENT"));
        if (!dok.isNull() && dok.asInteger() > 0) {
            try {
                fb::Query q(db, tr);
                q.setSql(QStringLiteral("SELECT NUMER_DOK FROM JV_DOKUMENTY WHERE ID=:ID"));
                q.paramByName(QStringLiteral("ID")).setValue(dok.asInteger());
                q.open();
                if (!q.eof())
                    numer = q.fieldByName(QStringLiteral("NUMER_DOK")).asString();
            } catch (const std::exception &) {
            }
        }
        k.tytul = QStringLiteral("Kompensata rozrachunków ") + numer + QStringLiteral(" z dnia ") + k.data;
        k.tekst = QStringList{QStringLiteral("Na podstawie art. 499 w związku z art. 498 paragraf 1 Kodeksu Cywilnego uprzejmie "
                                             "informujemy, że dokonaliśmy"),
                              QStringLiteral("potrąceń naszej wierzytelności względem Państwa wierzytelności w oparciu o "
                                             "dokumenty na dzień ")
                                  + k.data + QStringLiteral(" według poniższego zestawienia.")};
        // The same id serves the address here and the balance query below.
        const QVariant kontr = queRep->fieldByName(QStringLiteral("ID_KONTR")).value();
        // The line layout is that of adresat(), but the look-up goes by counterparty and not by
        // account, because the items may lie on several accounts.
        try {
            fb::Query q(db, tr);
            q.setSql(QStringLiteral("SELECT * FROM KL_KONTAKT WHERE ID=:ID"));
            q.paramByName(QStringLiteral("ID")).setValue(kontr);
            q.open();
            if (!q.eof()) {
                auto t = [&q](const char *p) { return q.fieldByName(QString::fromLatin1(p)).asString(); };
                k.nazwa = t("PELNA");
                k.miasto = t("KOD_POCZT") + QStringLiteral("   ") + t("MIEJSCOWOSC");
                k.ulica = t("ULICA") + QStringLiteral("   ") + t("BUDYNEK");
                if (!q.fieldByName(QStringLiteral("LOKAL")).isNull())
                    k.ulica += QLatin1Char('/') + t("LOKAL");
            }
        } catch (const std::exception &) {
            // The address lines stay empty.
        }
        // The sums of each kind and the first account of each kind, as the items print.
        sys::Decimal rWn, rMa, lWn, lMa;
        // Zero means that no item of that kind has been seen yet.
        int kontoN = 0, kontoZ = 0;
        {
            // An error here is not caught and leaves czytaj, unlike one in the address or balance
            // look-up, without which the letter can still print.
            fb::Query q(db, tr);
            if (dmMain) {
                sesjaMain()->vPodstawMaskaDouble(&q, QString());
                sesjaMain()->vPodstawMaskaTime(&q);
            }
            // Receivables come first, then payables, each by due date. Since czytaj groups only
            // neighbouring rows, this order decides the groups: items on accounts A, B, A by due
            // date make three groups, not two. The joins are inner, so an item lacking its
            // settlement, entry, document or account gives no row.
            q.setSql(QStringList{
                QStringLiteral("select  K.ID,K.NALEZNOSC,k.ZOBOWIAZANIE,k.UWAGI,P.ID AS ID_KONTO,p.NAZWA_WYSWIETLANA,"),
                QStringLiteral("        DD.NR_RACH,d.DATA_DOKUMENTU,DD.DATA_PLATNOSCI,D.NUMER_DOK,K.KWOTA_WN,k.KWOTA_MA"),
                QStringLiteral("from JV_KOMPENSATA_POZ K, JV_ROZRACHUNKI R,JV_DOKUMENTY D, JV_DEKRETY DD,JV_PLANKONT P"),
                QStringLiteral("WHERE K.ID_KOMPENSATA = :ID"),
                QStringLiteral("AND K.ID_ROZRACHUNEK = R.ID AND r.ID_DEKRET = DD.ID AND DD.ID_DOKUMENTU = D.ID and r.ID_KONTO = p.ID"),
                QStringLiteral("ORDER BY K.NALEZNOSC DESC,DD.DATA_PLATNOSCI ASC")});
            q.paramByName(QStringLiteral("ID")).setValue(id);
            q.open();
            for (; !q.eof(); q.next()) {
                const bool bN = q.fieldByName(QStringLiteral("NALEZNOSC")).asInteger() == 1;
                const int konto = q.fieldByName(QStringLiteral("ID_KONTO")).asInteger();
                const QString nazwa = q.fieldByName(QStringLiteral("NAZWA_WYSWIETLANA")).asString();
                // Only the account name is compared, so the last receivable and the first payable
                // of one account share a group.
                if (k.grupy.empty() || k.grupy.back().nazwa != nazwa) {
                    Grupa g;
                    g.nazwa = nazwa;
                    g.bNaleznosc = bN;
                    k.grupy.push_back(g);
                }
                // Taken after the push_back above, which may move the vector's elements and would
                // leave an earlier reference dangling.
                Grupa &g = k.grupy.back();
                Pozycja p;
                p.wn = dKwota(q.fieldByName(QStringLiteral("KWOTA_WN")));
                p.ma = dKwota(q.fieldByName(QStringLiteral("KWOTA_MA")));
                p.teksty[0] = q.fieldByName(QStringLiteral("NR_RACH")).asString();
                p.teksty[1] = sDzien(q.fieldByName(QStringLiteral("DATA_DOKUMENTU")));
                p.teksty[2] = sDzien(q.fieldByName(QStringLiteral("DATA_PLATNOSCI")));
                p.teksty[3] = q.fieldByName(QStringLiteral("NUMER_DOK")).asString();
                p.teksty[4] = kwota(p.wn);
                p.teksty[5] = kwota(p.ma);
                p.teksty[6] = q.fieldByName(QStringLiteral("UWAGI")).asString();
                g.pozycje.push_back(p);
                (bN ? rWn : lWn) += p.wn;
                (bN ? rMa : lMa) += p.ma;
                // Only the first account of each kind is kept; the balance query below counts
                // these two.
                int &pierwszeKonto = bN ? kontoN : kontoZ;
                if (pierwszeKonto == 0)
                    pierwszeKonto = konto;
                // Overwritten with every item, so the group ends up with the kind of its last item
                // and that kind's sums up to there.
                g.bStopkaNaleznosc = bN;
                g.wn = bN ? rWn : lWn;
                g.ma = bN ? rMa : lMa;
            }
        }
        // Both differences are taken without sign. Receivables of WN 500 and payables of MA 500
        // agree, so 500 is the amount to book; 500 against 300 do not agree, and the letter names
        // 0.00.
        const sys::Decimal R1 = rWn > rMa ? rWn - rMa : rMa - rWn;
        const sys::Decimal L1 = lWn > lMa ? lWn - lMa : lMa - lWn;
        k.komp << QStringLiteral("Prosimy o zgodne księgowanie kompensaty w kwocie ")
                      + (R1 == L1 && !R1.isZero() ? kwota(L1) : QStringLiteral("0.00"));
        // The empty string leaves a blank line between the paragraphs.
        k.komp << QString()
               << QStringLiteral("W przypadku, gdy nie zostaną zgłoszone zastrzeżenia przyjmujemy niniejszą kompensatę jako "
                                 "zaakceptowaną")
               << QStringLiteral("po obu stronach księgowania.");
        try {
            fb::Query q(db, tr);
            q.setSql(QStringList{QStringLiteral("select p.id,p.NAZWA_WYSWIETLANA,r.WN_SALDO,r.MA_SALDO"),
                                 QStringLiteral("from JV_ROZRACHUNKI_WYKAZ(-1,2,:dzien,-1) r,jv_plankont p"),
                                 QStringLiteral("where p.SLOWNIK_NALEZY=2 and p.SLOWNIK_ID=:KONTR and p.ID = r.ID")});
            q.paramByName(QStringLiteral("DZIEN")).setValue(data.value());
            q.paramByName(QStringLiteral("KONTR")).setValue(kontr);
            q.open();
            sys::Decimal R, L;
            for (; !q.eof(); q.next()) {
                const int konto = q.fieldByName(QStringLiteral("ID")).asInteger();
                const sys::Decimal wn = dKwota(q.fieldByName(QStringLiteral("WN_SALDO")));
                const sys::Decimal ma = dKwota(q.fieldByName(QStringLiteral("MA_SALDO")));
                // A receivable account counts as WN less MA and a payable one as MA less WN. With
                // 700 and 200 on the first, R is 500; with 100 and 400 on the second, L is 300,
                // and the balance is 200.
                if (konto == kontoN)
                    R += wn - ma;
                if (konto == kontoZ)
                    L += ma - wn;
            }
            const sys::Decimal saldo = R - L;
            // Added only after the whole result has been read, so a failed query leaves no
            // half-made balance line.
            k.komp << QString()
                   << QStringLiteral("Po kompensacie nasze saldo rozrachunków na dzień ") + k.data + QStringLiteral(" wynosi  ")
                          + kwota(saldo);
            // The amount prints without sign and the caption tells the side: -80 becomes 80 under
            // "Na Wasze dobro". A balance of exactly zero takes that caption too.
            const bool bNasze = saldo > sys::Decimal();
            k.dobro = bNasze ? QStringLiteral("Na Nasze dobro") : QStringLiteral("Na Wasze dobro");
            k.dobroKwota = kwota(bNasze ? saldo : sys::Decimal() - saldo);
        } catch (const std::exception &) {
            // Without the balance the letter prints without its balance line.
        }
        return k;
    }

    // Moves queRep to the next compensation and reads it into k. When the query is closed or has
    // run out it returns false and leaves k as it was.
    bool bNastepna(Kompensata &k)
    {
        if (!queRep->active())
            return false;
        // The first call of a pass rewinds queRep instead of stepping on, so the first
        // compensation is not skipped and a repeated pass starts over.
        if (m_pierwsza) {
            queRep->first();
            m_pierwsza = false;
        } else {
            queRep->next();
        }
        if (queRep->eof())
            return false;
        k = czytaj();
        return true;
    }

    // Advances by one printed row: to the next item of the group, else to the next group, else to
    // the next compensation; false ends the report. With two items in group 0 and one in group 1
    // the calls give 0/0, 0/1, 1/0 and then a new letter.
    bool bPotrzebaDanych()
    {
        if (m_grupa >= 0) {
            const Grupa &g = m_komp.grupy[m_grupa];
            if (m_poz + 1 < int(g.pozycje.size())) {
                ++m_poz;
                return true;
            }
            if (m_grupa + 1 < int(m_komp.grupy.size())) {
                ++m_grupa;
                m_poz = 0;
                // The new key value makes the report close one account group and open the next.
                ++m_numerGrupy;
                return true;
            }
        }
        // Read aside and not into m_komp, because the footers of the letter just finished still
        // have to print from m_komp.
        if (!bNastepna(m_nastepna))
            return false;
        m_maNastepna = true;
        ++m_numer;
        ++m_numerGrupy;
        // A compensation without items gets -1: its head and closing print, its account and item
        // bands do not, and the next call goes straight on to the next compensation.
        m_grupa = m_nastepna.grupy.empty() ? -1 : 0;
        m_poz = 0;
        return true;
    }


    // Switches off the inherited title, column and foot bands and builds the letter's own, with
    // the outer group keyed by m_numer and the inner one by m_numerGrupy.
    void vUklad()
    {
        report::Report *r = rep();
        const qreal W = bndData->width();
        bndHeader->height = 70;
        bndHeader->removeControl(qrStrona);
        // Cleared so that the member does not go on pointing at the label just removed.
        qrStrona = nullptr;
        bndTitle->enabled = false;
        // Used as a reset and never to print: it sends the walk back to the first compensation.
        // The two key counters are left alone, as they only need to change from group to group.
        bndTitle->beforePrint = [this](report::Band &, bool &print) {
            print = false;
            m_pierwsza = true;
            m_grupa = -1;
            m_poz = 0;
            m_maNastepna = false;
        };
        bndColumn->enabled = false;
        bndColumn->beforePrint = nullptr;
        bndFoot->enabled = false;
        bndFoot->beforePrint = nullptr;
        bndFoot->afterPrint = nullptr;
        bndFootChild->enabled = false;
        bndFootChild->beforePrint = nullptr;

        // The letter's head.
        auto *glowa = r->addBand(report::BandType::GroupHeader, 220);
        glowa->setObjectName(QStringLiteral("bndGroupKomp"));
        // Each letter starts on a page of its own.
        glowa->forceNewPage = true;
        glowa->frameBottom = true;
        glowa->groupKey = [this] { return m_numer; };
        report::Label *adres[3];
        // The three lines stand in the right half of the page at tops 4, 22 and 40.
        for (int i = 0; i < 3; ++i)
            adres[i] = etykietaPkt(glowa, {}, W / 2, 4 + 18 * i, W / 2 - 8, 16, 9, true, Qt::AlignHCenter);
        auto *tytul = etykietaPkt(glowa, {}, 0, 80, W, 26, 14, true, Qt::AlignHCenter);
        tytul->setObjectName(QStringLiteral("sysTytul"));
        auto *tekst = glowa->add<report::Memo>();
        tekst->setObjectName(QStringLiteral("sysTekst"));
        tekst->font = report::printFont(report::pointsToPixels(8));
        tekst->autoSize = false;
        tekst->wordWrap = true;
        // The size is fixed: the text takes 120 to 210 of the band's 220, so a longer one needs
        // both raised.
        tekst->setGeometry(8, 120, W - 16, 90);
        // The letter read ahead becomes the current one here, before its items index into m_komp.
        // The flag makes this happen once per letter; without it, a head printed again would
        // replace m_komp with the emptied m_nastepna.
        glowa->beforePrint = [=, this](report::Band &, bool &) {
            if (m_maNastepna) {
                m_komp = std::move(m_nastepna);
                m_nastepna = Kompensata();
                m_maNastepna = false;
            }
            adres[0]->caption = m_komp.nazwa;
            adres[1]->caption = m_komp.miasto;
            adres[2]->caption = m_komp.ulica;
            tytul->caption = m_komp.tytul;
            tekst->lines = m_komp.tekst;
        };

        // An account's items.
        auto *konto = r->addBand(report::BandType::GroupHeader, 48);
        konto->setObjectName(QStringLiteral("bndGroupPoz"));
        konto->frameBottom = true;
        // A counter and not the account's name, since the same name can end one letter and begin
        // the next.
        konto->groupKey = [this] { return m_numerGrupy; };
        auto *naglowek = etykietaPkt(konto, {}, 4, 2, 400, 20, 10, true);
        naglowek->setObjectName(QStringLiteral("qrlTytulPozycja"));
        // Titles and items both take their place, width and alignment from this table. The account
        // footer repeats 400 and 498 with width 96 for the two amounts, so moving those columns
        // means changing it as well.
        const struct { const char *t; qreal l, w; Qt::Alignment al; } kKolumny[] = {
            // The dates' titles are wider than a date: each has the room of its title.
            {"Numer rachunku", 2, 104, Qt::AlignLeft}, {"Data dokumentu", 108, 94, Qt::AlignLeft},
            {"Data płatności", 204, 92, Qt::AlignLeft}, {"Numer dok", 298, 100, Qt::AlignLeft},
            {"Kwota WN", 400, 96, Qt::AlignRight}, {"Kwota MA", 498, 96, Qt::AlignRight}, {"  Uwagi", 596, 120, Qt::AlignLeft}};
        for (const auto &k : kKolumny)
            etykietaPkt(konto, QString::fromUtf8(k.t), k.l, 28, k.w, 16, 8, true, k.al);
        // Skipped for a compensation without items, where m_grupa is -1 and must not be used as an
        // index.
        konto->beforePrint = [this, naglowek](report::Band &, bool &print) {
            print = m_grupa >= 0;
            if (print)
                naglowek->caption = m_komp.grupy[m_grupa].bNaleznosc ? QStringLiteral("NASZE NALEZNOSCI")
                                                                       : QStringLiteral("NASZE ZOBOWIĄZANIA");
        };

        bndData->setObjectName(QStringLiteral("bndPoz"));
        bndData->height = 14;
        for (int i = 0; i < 7; ++i) {
            report::Label *e = etykietaPkt(bndData, {}, kKolumny[i].l, 1, kKolumny[i].w, 12, 7, false, kKolumny[i].al);
            // The text is fetched as the label prints, so one set of labels serves every item;
            // bndDataBeforePrint keeps it from running with m_grupa at -1.
            e->onPrint = [this, i](report::Label &, QString &t) { t = m_komp.grupy[m_grupa].pozycje[m_poz].teksty[i]; };
        }
        // Remembers the group of the last printed item, because m_grupa has already moved on when
        // that group's footer prints: going from group 0 to 1, the footer of 0 finds 1 in m_grupa.
        bndData->afterPrint = [this](report::Band &, bool printed) {
            if (printed)
                m_grupaPoprzednia = m_grupa;
        };

        auto *stopkaKonta = r->addBand(report::BandType::GroupFooter, 34);
        stopkaKonta->setObjectName(QStringLiteral("bndFootPoz"));
        stopkaKonta->frameTop = stopkaKonta->frameBottom = true;
        konto->groupFooter = stopkaKonta;
        auto *razem = etykietaPkt(stopkaKonta, {}, 100, 2, 296, 14, 8, true, Qt::AlignRight);
        auto *razemWn = etykietaPkt(stopkaKonta, {}, 400, 2, 96, 14, 8, true, Qt::AlignRight);
        auto *razemMa = etykietaPkt(stopkaKonta, {}, 498, 2, 96, 14, 8, true, Qt::AlignRight);
        etykietaPkt(stopkaKonta, QStringLiteral("SALDO"), 100, 18, 296, 14, 8, true, Qt::AlignRight);
        auto *saldoWn = etykietaPkt(stopkaKonta, {}, 400, 18, 96, 14, 8, true, Qt::AlignRight);
        auto *saldoMa = etykietaPkt(stopkaKonta, {}, 498, 18, 96, 14, 8, true, Qt::AlignRight);
        stopkaKonta->beforePrint = [=, this](report::Band &, bool &print) {
            // Prints only after an item of a group has printed, and checks the index against the
            // letter now in m_komp.
            print = m_grupaPoprzednia >= 0 && m_grupaPoprzednia < int(m_komp.grupy.size());
            if (!print)
                return;
            const Grupa &g = m_komp.grupy[m_grupaPoprzednia];
            razem->caption = g.bStopkaNaleznosc ? QStringLiteral("RAZEM NALEŻNOŚCI") : QStringLiteral("RAZEM ZOBOWIĄZANIA");
            razemWn->caption = kwota(g.wn);
            razemMa->caption = kwota(g.ma);
            // Only the larger side shows the difference: WN 500 and MA 200 give 300 under WN and
            // 0.00 under MA. Equal sums give 0.00 in both.
            saldoWn->caption = g.wn > g.ma ? kwota(g.wn - g.ma) : QStringLiteral("0.00");
            saldoMa->caption = g.ma > g.wn ? kwota(g.ma - g.wn) : QStringLiteral("0.00");
        };
        // Forgets the group, so a following letter without items prints no footer of an earlier
        // account.
        stopkaKonta->afterPrint = [this](report::Band &, bool) { m_grupaPoprzednia = -1; };

        // The closing: the amount to book, the balance after the set-off, the signature.
        auto *stopka = r->addBand(report::BandType::GroupFooter, 220);
        stopka->setObjectName(QStringLiteral("bndFootKomp"));
        glowa->groupFooter = stopka;
        auto *komp = stopka->add<report::Memo>();
        komp->setObjectName(QStringLiteral("sysKomp"));
        komp->font = report::printFont(report::pointsToPixels(8));
        komp->autoSize = false;
        komp->wordWrap = true;
        komp->setGeometry(8, 8, W - 16, 120);
        auto *dobro = etykietaPkt(stopka, {}, 8, 136, 200, 18, 10, true);
        dobro->setObjectName(QStringLiteral("sysDobro"));
        auto *dobroKwota = etykietaPkt(stopka, {}, 210, 136, 200, 18, 10, true, Qt::AlignRight);
        dobroKwota->setObjectName(QStringLiteral("sysDobroKwota"));
        etykietaPkt(stopka, QString(30, QLatin1Char('_')), W - 240, 176, 220, 14, 8);
        etykietaPkt(stopka, QStringLiteral("Sporządził(a)"), W - 240, 192, 220, 14, 8, false, Qt::AlignHCenter);
        // Prints for a letter without items as well. m_komp is still the letter being closed,
        // since the next one waits in m_nastepna until its head prints.
        stopka->beforePrint = [=, this](report::Band &, bool &print) {
            print = true;
            komp->lines = m_komp.komp;
            dobro->caption = m_komp.dobro;
            dobroKwota->caption = m_komp.dobroKwota;
        };

        r->dataSet = nullptr;
        r->onNeedData = [this](report::Report &) { return bPotrzebaDanych(); };
    }

    // Hides the item row of a compensation that has no items.
    void bndDataBeforePrint(report::Band &, bool &print) override { print = m_grupa >= 0; }

    int m_id;
    // The letter being printed and the one read ahead.
    Kompensata m_komp, m_nastepna;
    bool m_maNastepna = false, m_pierwsza = true;
    // Group keys; they only grow, so neighbouring groups never share a value.
    int m_numer = 0, m_numerGrupy = 0;
    // In both group indexes -1 stands for none.
    int m_grupa = -1, m_poz = 0, m_grupaPoprzednia = -1;
};

// Runs at start-up and makes the form known by its class name. A missing argument converts to 0
// and so prints every compensation.
const RejestracjaWydruku r125(QStringLiteral("Tfrm125"), [](const ArgumentyWydruku &a) -> TfrmWydruk * {
    return new Tfrm125(a.owner, a.query, a.argument.toInt());
});

} // namespace
