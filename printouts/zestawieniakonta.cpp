// Settlement statements of one account: its open items with page sums and the closing balance
// (103 over what the items window shows, 104 read afresh for the balances list's current
// account), and every item the window shows marked settled or not with the sums of each (124).
#include "formularze.h"
#include "parametrywydruku.h"
#include "tdmrep.h"
#include "tfrmwydruk.h"

#include "corelib/session/sesja.h"
#include <corelib/lists/cstanlisty.h>

#include <fb/database.h>
#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <report/report.h>
#include <sys/decimal.h>
#include <sys/formats.h>

namespace {

// Serves the amount fields in the item rows of 103 and 124. The rows of 102 and 105 and the
// footers write out their own masks, so a change here does not reach them.
const QString kMaskaPola = QStringLiteral("### ### ### ### ##0.00");

// A null dataset, a field the query does not deliver and a NULL value all give a default Decimal,
// which counts as zero in the sums. A mistyped field name therefore shows as a zero amount, not as
// an error.
sys::Decimal dPole(fb::DataSet *ds, const char *pole)
{
    fb::Field *f = ds ? ds->findField(QString::fromLatin1(pole)) : nullptr;
    return f && !f->isNull() ? f->asDecimal() : sys::Decimal();
}
// Same leniency as dPole, and the row tests lean on it: a missing ID reads as 0 and fails the ID
// >= 1 test, while a missing ROZLICZONY reads as 0 and counts as open.
int iPole(fb::DataSet *ds, const char *pole)
{
    fb::Field *f = ds ? ds->findField(QString::fromLatin1(pole)) : nullptr;
    return f && !f->isNull() ? f->asInteger() : 0;
}

// The account's caption: its display symbol, three blanks, its name; empty when unreadable.
QString sKonto(fb::Database *db, fb::Transaction *tr, int iKonto, QString *symbol = nullptr)
{
    // A failed lookup costs the report its caption, not the whole printout: callers test for an
    // empty result and then leave the label's default text in place.
    try {
        fb::Query q(db, tr);
        q.setSql(QStringLiteral("SELECT NAZWA,NAZWA_WYSWIETLANA FROM JV_PLANKONT WHERE ID=:ID"));
        q.paramByName(QStringLiteral("ID")).setValue(iKonto);
        q.open();
        if (q.eof())
            return {};
        // Filled only when the account was found; on the other paths the caller's string stays
        // untouched. A found account never gives an empty caption, as the three blanks are there
        // even when both names are empty, so a non-empty result means symbol was set.
        if (symbol)
            *symbol = q.fieldByName(QStringLiteral("NAZWA_WYSWIETLANA")).asString();
        return q.fieldByName(QStringLiteral("NAZWA_WYSWIETLANA")).asString() + QStringLiteral("   ")
               + q.fieldByName(QStringLiteral("NAZWA")).asString();
    } catch (const std::exception &) {
        return {};
    }
}

// The balance of a debit and a credit sum on its larger side, the other "0.00".
void vSaldo(const sys::Decimal &wn, const sys::Decimal &ma, report::Label *sWn, report::Label *sMa, const QString &maska)
{
    // With 150 debit and 100 credit the debit label gets 50 and the credit label zero; with 80
    // against 80 neither comparison holds and both labels show zero. The difference is taken only
    // from the larger side, so no negative amount is printed.
    sWn->caption = sys::formatNumber(maska, wn > ma ? wn - ma : sys::Decimal());
    sMa->caption = sys::formatNumber(maska, ma > wn ? ma - wn : sys::Decimal());
}

// Places a label at a fixed spot on a band. Pass only the horizontal alignment in al, since
// vertical centring is added here. The size pt is in points and is converted to pixels for the
// print font.
report::Label *etykieta(report::Band *b, const QString &t, qreal l, qreal top, qreal w, qreal h, bool gruba = false,
                        Qt::Alignment al = Qt::AlignLeft, int pt = 8)
{
    auto *e = b->add<report::Label>(t);
    e->font = report::printFont(report::pointsToPixels(pt), gruba);
    // The width must stay as given: right-aligned sums line up under their column only while the
    // label does not shrink to its text.
    e->autoSize = false;
    e->alignment = al | Qt::AlignVCenter;
    e->setGeometry(l, top, w, h);
    return e;
}

// Works in two modes. Without m_wlasne it prints the caller's query as it stands; with it, queRep
// is filled by its own SELECT in vPodstawParametry. Both modes share the layout, the row filter in
// bndDataBeforePrint and the totals m_wn and m_ma, which the group footer prints.
class Tfrm103 : public TfrmWydruk {
public:
    Tfrm103(QWidget *owner, fb::Query *callerQuery, bool bWlasne) : TfrmWydruk(owner, true), m_wlasne(bWlasne)
    {
        m_wzor = callerQuery;
        // Must come before the parameters are applied, because vPodstawParametry writes to
        // _sysKontoInfo and that label is created here.
        vUklad();
        if (!bWlasne) {
            vPrzygotujDane(callerQuery);
        } else if (callerQuery && dmMain) {
            // Only ties queRep to the caller's database and transaction, so the fresh read goes
            // through the same transaction as the list. The SQL and its values follow in
            // vPodstawParametry.
            sesjaMain()->vPrzydzielDane(queRep, callerQuery->database(), callerQuery->transaction(), false);
        }
    }

    void vPodstawParametry(QStringList *params) override
    {
        TfrmWydruk::vPodstawParametry(params);
        // Lines of the parameter list for 103: 0 the account's ID, 1 the kind of date, 2 the date
        // as printed in the title, 3 the date for the query, 4 the period. Report 105 has no
        // account line, so its numbers are one lower.
        m_konto = parametry::iLinia(sParametry, 0, 103);
        m_typ = parametry::iLinia(sParametry, 1, 103);
        const QString sData = parametry::sLinia(sParametry, 2, 103);
        const QDateTime data = dmRep ? dmRep->tUstalData(parametry::sLinia(sParametry, 3, 103)) : QDateTime();
        m_okres = parametry::iLinia(sParametry, 4, 103);
        if (m_wlasne) {
            // The query is closed before its SQL is replaced, so applying parameters again starts
            // from a fresh cursor.
            queRep->close();
            // Settled items are dropped in the SQL here, but the caller's query in the other mode
            // may still hold them; that is why bndDataBeforePrint tests ROZLICZONY again.
            queRep->setSql(QStringLiteral("SELECT * FROM JV_ROZRACHUNKI_KONTO(:ID,:DATA_TYP,:DATA,:OKRES) WHERE ROZLICZONY=0 "
                                          "ORDER BY ")
                           + CStanListy::sPoPolsku(QStringLiteral("RACH_PAR")));
            queRep->paramByName(QStringLiteral("ID")).setValue(m_konto);
            queRep->paramByName(QStringLiteral("DATA_TYP")).setValue(m_typ);
            queRep->paramByName(QStringLiteral("DATA")).setValue(data);
            queRep->paramByName(QStringLiteral("OKRES")).setValue(m_okres);
            queRep->open();
            if (dmMain) {
                sesjaMain()->vPodstawMaskaDouble(queRep, QString());
                sesjaMain()->vPodstawMaskaTime(queRep);
            }
            rep()->dataSet = queRep;
        }
        vPoliczRekordy();
        // Runs in both modes, taking the connection from queRep. Without a database the caption
        // stays at its default text instead of querying over a null connection.
        const QString konto = queRep->database() ? sKonto(queRep->database(), queRep->transaction(), m_konto) : QString();
        if (!konto.isEmpty()) {
            _sysKontoInfo->caption = konto;
            _sysKontoInfo->left = 5;
        }
        QString tytul = QStringLiteral("WYKAZ ROZRACHUNKÓW DO ROZLICZENIA ") + (dmRep ? dmRep->sRokObrachunkowy() : QString());
        // Kinds 1 and 2 name a day and kind 3 names a period. For other values the title ends
        // after the accounting year.
        if (m_typ == 1 || m_typ == 2)
            tytul += QStringLiteral(" NA DZIEŃ ") + sData;
        else if (m_typ == 3)
            tytul += QStringLiteral(" NA KONIEC OKRESU ") + (dmRep ? dmRep->sOkresNazwa(m_okres) : QString());
        rep()->title = tytul;
    }

private:
    void vUklad()
    {
        report::Report *r = rep();
        _sysKontoInfo = etykieta(bndHeader, QStringLiteral("INFORMACJA O KONCIE"), 200, 18, 700, 18, true, Qt::AlignLeft, 9);
        _sysKontoInfo->setObjectName(QStringLiteral("_sysKontoInfo"));
        kolumna(QStringLiteral("Numer rachunku"), 2, 120);
        pole(QStringLiteral("DEKRET_NR_RACH"), 2, 120);
        kolumna(QStringLiteral("Data płatności"), 124, 80, Qt::AlignHCenter);
        pole(QStringLiteral("DEKRET_DATA_PLATNOSCI"), 124, 80, {}, Qt::AlignHCenter);
        kolumna(QStringLiteral("Numer dokumentu"), 206, 110);
        pole(QStringLiteral("DEKRET_NUMER_DOK"), 206, 110);
        kolumna(QStringLiteral("Okres"), 318, 90);
        pole(QStringLiteral("OKRES"), 318, 90);
        kolumna(QStringLiteral("LP"), 410, 30, Qt::AlignRight);
        pole(QStringLiteral("DEKRET_LP"), 410, 30, {}, Qt::AlignRight);
        kolumna(QStringLiteral("Kwota WN"), 444, 100, Qt::AlignRight);
        pole(QStringLiteral("KWOTA_WN"), 444, 100, kMaskaPola, Qt::AlignRight);
        kolumna(QStringLiteral("Kwota MA"), 548, 100, Qt::AlignRight);
        pole(QStringLiteral("KWOTA_MA"), 548, 100, kMaskaPola, Qt::AlignRight);
        kolumna(QStringLiteral("Treść"), 652, 170);
        // The text is 380 wide under a heading of 170 and runs on to 1032, below both balance
        // headings. It can use that space because the balance columns have no row values; they are
        // filled only in the group footer.
        pole(QStringLiteral("DEKRET_TRESC"), 652, 380);
        kolumna(QStringLiteral("Saldo WN"), 826, 100, Qt::AlignRight);
        kolumna(QStringLiteral("Saldo MA"), 930, 100, Qt::AlignRight);
        // The page sums sit at the same left edge and width as their columns, 444 and 548. Moving
        // a column means moving its heading, its field, its page sum and its footer label
        // together.
        vDodajSume(QStringLiteral("KWOTA_WN"), 444, 100, QStringLiteral("### ### ### ##0.00"));
        vDodajSume(QStringLiteral("KWOTA_MA"), 548, 100, QStringLiteral("### ### ### ##0.00"));

        // One group over all rows: an empty head, and the closing line after the last item.
        auto *grupa = r->addBand(report::BandType::GroupHeader, 20);
        grupa->setObjectName(QStringLiteral("QRGroup1"));
        // A constant key never changes between rows, so the group closes only after the last one
        // and its footer becomes the closing line of the whole statement.
        grupa->groupKey = [] { return 0; };
        auto *stopka = r->addBand(report::BandType::GroupFooter, 18);
        stopka->setObjectName(QStringLiteral("qrGroupFooter"));
        stopka->frameTop = true;
        grupa->groupFooter = stopka;
        etykieta(stopka, QStringLiteral("Ogółem"), 318, 2, 122, 14, true, Qt::AlignRight);
        auto *wn = etykieta(stopka, {}, 444, 2, 100, 14, true, Qt::AlignRight);
        auto *ma = etykieta(stopka, {}, 548, 2, 100, 14, true, Qt::AlignRight);
        auto *sWn = etykieta(stopka, {}, 826, 2, 100, 14, true, Qt::AlignRight);
        auto *sMa = etykieta(stopka, {}, 930, 2, 100, 14, true, Qt::AlignRight);
        // The captions are set just before the footer prints, since m_wn and m_ma are complete
        // only once the last row has been added. The labels are captured as pointers because the
        // local variables are gone by then.
        stopka->beforePrint = [this, wn, ma, sWn, sMa](report::Band &, bool &) {
            const QString maska = QStringLiteral("### ### ### ##0.00");
            wn->caption = sys::formatNumber(maska, m_wn);
            ma->caption = sys::formatNumber(maska, m_ma);
            vSaldo(m_wn, m_ma, sWn, sMa, maska);
        };
    }

    void bndColumnBeforePrint(report::Band &band, bool &print) override
    {
        TfrmWydruk::bndColumnBeforePrint(band, print);
        // The first column heading marks the start of a run. Without this reset, a second run of
        // the same form would add its rows on top of the earlier totals. Later pages must not
        // reset, as the totals span the whole report.
        if (band.report()->pageNumber() == 1)
            m_wn = m_ma = sys::Decimal();
    }

    void bndDataBeforePrint(report::Band &band, bool &print) override
    {
        fb::DataSet *ds = band.report()->dataSet;
        // Rows without a positive ID are left out, and so are settled ones. A NULL ROZLICZONY
        // reads as 0 and therefore prints as open, unlike in 124, where it joins neither group.
        print = iPole(ds, "ID") >= 1 && iPole(ds, "ROZLICZONY") <= 0;
        if (print) {
            // Added only for rows that print, so the closing line agrees with the items on paper.
            m_wn += dPole(ds, "KWOTA_WN");
            m_ma += dPole(ds, "KWOTA_MA");
        }
    }

    // Whether queRep runs its own SELECT. It is fixed in the constructor and read again in
    // vPodstawParametry.
    bool m_wlasne;
    QPointer<fb::Query> m_wzor;
    int m_konto = 0, m_typ = 0, m_okres = 0;
    // Running debit and credit sums of the printed rows over the whole report, not per page.
    sys::Decimal m_wn, m_ma;
    report::Label *_sysKontoInfo = nullptr;
};

// Prints the caller's rows, settled and open alike. Everything happens in the constructor:
// parameters, layout, caption, title, then the data. While rows print, each amount goes to the
// settled or the open pair of sums, and the group footer derives the overall row from both.
class Tfrm124 : public TfrmWydruk {
public:
    Tfrm124(QWidget *owner, fb::Query *callerQuery, QStringList *params) : TfrmWydruk(owner)
    {
        // Has to precede the reads below, which take their lines from sParametry and not from
        // params. The line order is the same as in 103.
        TfrmWydruk::vPodstawParametry(params);
        const QString sKontoId = parametry::sLinia(sParametry, 0, 124);
        const int typ = parametry::iLinia(sParametry, 1, 124);
        const QString sData = parametry::sLinia(sParametry, 2, 124);
        const int okres = parametry::iLinia(sParametry, 4, 124);
        // Creates _sysKontoInfo, so it must run before the caption is written further down.
        vUklad();
        QString tytul;
        bool ok = false;
        // The account arrives as text. Unless it parses as a whole number, ok is false and no
        // lookup is made, so a blank line does not turn into a search for account 0.
        const int konto = sKontoId.trimmed().toInt(&ok);
        QString symbol;
        const QString napis = ok && callerQuery ? sKonto(callerQuery->database(), callerQuery->transaction(), konto, &symbol)
                                                : QString();
        if (!napis.isEmpty()) {
            _sysKontoInfo->caption = napis;
            tytul = QStringLiteral("WYKAZ WYBRANYCH ROZRACHUNKÓW NA KONCIE ") + symbol;
        }
        if (typ == 1 || typ == 2)
            tytul += QStringLiteral(" NA DZIEŃ ") + sData;
        else if (typ == 3)
            tytul += QStringLiteral(" NA KONIEC OKRESU ") + (dmRep ? dmRep->sOkresNazwa(okres) : QString());
        rep()->title = tytul;
        vPrzygotujDane(callerQuery);
    }

private:
    void vUklad()
    {
        report::Report *r = rep();
        bndColumn->height = 32;
        bndColumn->color = report::fromBgr(14869218);
        kolumna(QStringLiteral("Okres"), 2, 80);
        kolumna(QStringLiteral("Numer dokumentu"), 84, 110);
        kolumna(QStringLiteral("LP"), 196, 30, Qt::AlignHCenter);
        kolumna(QStringLiteral("Numer rachunku"), 228, 110);
        kolumna(QStringLiteral("Kwota WN"), 340, 90, Qt::AlignRight);
        kolumna(QStringLiteral("Kwota MA"), 432, 90, Qt::AlignRight);
        kolumna(QStringLiteral("Data płatności"), 524, 80, Qt::AlignHCenter);
        kolumna(QStringLiteral("Paragraf"), 606, 110);
        // Applies to the headings added so far, which form the upper line. The two added after the
        // loop set their own top and height for the lower line, so a new upper heading belongs
        // above this loop.
        for (report::Control *c : bndColumn->controls())
            c->height = 14;
        auto *rozl = kolumna(QStringLiteral("Rozliczony"), 2, 80, Qt::AlignHCenter);
        rozl->top = 16;
        rozl->height = 14;
        auto *tresc = kolumna(QStringLiteral("Treść"), 340, 376);
        tresc->top = 16;
        tresc->height = 14;

        auto *naglowek = r->addBand(report::BandType::GroupHeader, 20);
        naglowek->setObjectName(QStringLiteral("bndKontoHeader"));
        naglowek->groupKey = [] { return 0; };
        naglowek->frameBottom = true;
        _sysKontoInfo = etykieta(naglowek, QStringLiteral("INFORMACJA O KONCIE"), 5, 2, 700, 16, true, Qt::AlignLeft, 9);
        _sysKontoInfo->setObjectName(QStringLiteral("_sysKontoInfo"));

        // An item takes two lines of 13 within these 28: the fields above stay at the top, while
        // the settled mark and the text go to 14. As with the headings, the loop below must run
        // before the lower line is added.
        bndData->height = 28;
        pole(QStringLiteral("OKRES"), 2, 80);
        pole(QStringLiteral("DEKRET_NUMER_DOK"), 84, 110);
        pole(QStringLiteral("DEKRET_LP"), 196, 30, {}, Qt::AlignHCenter);
        pole(QStringLiteral("DEKRET_NR_RACH"), 228, 110);
        pole(QStringLiteral("KWOTA_WN"), 340, 90, kMaskaPola, Qt::AlignRight);
        pole(QStringLiteral("KWOTA_MA"), 432, 90, kMaskaPola, Qt::AlignRight);
        pole(QStringLiteral("DEKRET_DATA_PLATNOSCI"), 524, 80, {}, Qt::AlignHCenter);
        pole(QStringLiteral("DEKRET_PARAGRAF"), 606, 110);
        for (report::Control *c : bndData->controls())
            c->height = 13;
        // Has no field behind it; bndDataBeforePrint writes its text for the current row.
        qrlRozl = etykieta(bndData, {}, 2, 14, 80, 13, false, Qt::AlignHCenter);
        qrlRozl->setObjectName(QStringLiteral("qrlRozl"));
        auto *t = pole(QStringLiteral("DEKRET_TRESC"), 340, 376);
        t->top = 14;
        t->height = 13;

        auto *stopka = r->addBand(report::BandType::GroupFooter, 70);
        stopka->setObjectName(QStringLiteral("qrGroupFooter"));
        naglowek->groupFooter = stopka;
        etykieta(stopka, QStringLiteral("Suma WN"), 340, 2, 90, 14, true, Qt::AlignHCenter);
        etykieta(stopka, QStringLiteral("Suma MA"), 432, 2, 90, 14, true, Qt::AlignHCenter);
        etykieta(stopka, QStringLiteral("Saldo WN"), 524, 2, 90, 14, true, Qt::AlignHCenter);
        etykieta(stopka, QStringLiteral("Saldo MA"), 616, 2, 90, 14, true, Qt::AlignHCenter);
        // The four amount labels of one footer line, kept so that beforePrint can fill them by
        // index. The labels belong to the band and these are plain pointers to them.
        struct Wiersz { report::Label *wn, *ma, *sWn, *sMa; };
        std::vector<Wiersz> w;
        int i = 0;
        for (const char *napis : {"Rozliczone", "Nierozliczone", "Wszystko"}) {
            // The lines start at 18, 34 and 50; the last ends at 64, within the band's height of
            // 70. A fourth line would need a taller band.
            const qreal top = 18 + 16 * i++;
            etykieta(stopka, QString::fromUtf8(napis), 200, top, 136, 14, true, Qt::AlignRight);
            w.push_back({etykieta(stopka, {}, 340, top, 90, 14, false, Qt::AlignRight),
                         etykieta(stopka, {}, 432, top, 90, 14, false, Qt::AlignRight),
                         etykieta(stopka, {}, 524, top, 90, 14, false, Qt::AlignRight),
                         etykieta(stopka, {}, 616, top, 90, 14, false, Qt::AlignRight)});
        }
        // The vector is captured by value because the local one ends with vUklad.
        stopka->beforePrint = [this, w](report::Band &, bool &) {
            const QString maska = dmRep ? dmRep->sMaska() : QStringLiteral("### ### ### ### ##0.00");
            // The order must match the names in the loop above: settled, open, all. The third pair
            // is computed here, so no separate overall sum has to be kept in step.
            const sys::Decimal sumy[3][2] = {{m_rozlWn, m_rozlMa}, {m_otwWn, m_otwMa},
                                             {m_rozlWn + m_otwWn, m_rozlMa + m_otwMa}};
            for (int k = 0; k < 3; ++k) {
                w[k].wn->caption = sys::formatNumber(maska, sumy[k][0]);
                w[k].ma->caption = sys::formatNumber(maska, sumy[k][1]);
                // Each line is netted by itself. With 100 debit settled and 60 credit open, the
                // first two lines show 100 debit and 60 credit, and the last shows a debit balance
                // of 40.
                vSaldo(sumy[k][0], sumy[k][1], w[k].sWn, w[k].sMa, maska);
            }
        };
    }

    void bndColumnBeforePrint(report::Band &band, bool &print) override
    {
        TfrmWydruk::bndColumnBeforePrint(band, print);
        // All four sums start from zero with each run and then carry on across pages, because the
        // footer covers the whole report.
        if (band.report()->pageNumber() == 1)
            m_rozlWn = m_rozlMa = m_otwWn = m_otwMa = sys::Decimal();
    }

    void bndDataBeforePrint(report::Band &band, bool &print) override
    {
        fb::DataSet *ds = band.report()->dataSet;
        // A null dataset also fails this test, since iPole then gives 0, so the code after the
        // return dereferences ds only when it exists.
        print = iPole(ds, "ID") >= 1;
        if (!print)
            return;
        fb::Field *f = ds->findField(QStringLiteral("ROZLICZONY"));
        // Read directly instead of through iPole, because 0 has a meaning here: a NULL must not be
        // counted as open. With -1 the row adds to neither pair of sums.
        const int r = f && !f->isNull() ? f->asInteger() : -1;
        if (r == 0) {
            qrlRozl->caption = QStringLiteral("NIE");
            qrlRozl->font.setBold(false);
            m_otwWn += dPole(ds, "KWOTA_WN");
            m_otwMa += dPole(ds, "KWOTA_MA");
        } else if (r == 1) {
            qrlRozl->caption = QStringLiteral("TAK");
            qrlRozl->font.setBold(true);
            m_rozlWn += dPole(ds, "KWOTA_WN");
            m_rozlMa += dPole(ds, "KWOTA_MA");
        }
    }

    report::Label *_sysKontoInfo = nullptr, *qrlRozl = nullptr;
    // Settled and open sums are kept apart, debit and credit each. A row adds to one pair at most.
    sys::Decimal m_rozlWn, m_rozlMa, m_otwWn, m_otwMa;
};

// Ties the name Tfrm103 to its factory. A valid argument selects the mode with its own SELECT;
// without one the report prints the caller's query.
const RejestracjaWydruku r103(QStringLiteral("Tfrm103"), [](const ArgumentyWydruku &a) -> TfrmWydruk * {
    return new Tfrm103(a.owner, a.query, a.argument.isValid());
});
const RejestracjaWydruku r124(QStringLiteral("Tfrm124"), [](const ArgumentyWydruku &a) -> TfrmWydruk * {
    return new Tfrm124(a.owner, a.query, a.params);
});

} // namespace

namespace {

// 105: every account of the balances list that has a balance, with its open items, each
// account's and each synthetic account's sums, and page sums of the four columns.
class Tfrm105 : public TfrmWydruk {
public:
    Tfrm105(QWidget *owner, fb::Query *callerQuery) : TfrmWydruk(owner)
    {
        // Must exist before vUklad, where the sub-detail band and its fields are bound to this
        // pointer.
        queKonto = new fb::Query(this);
        queKonto->setObjectName(QStringLiteral("queKonto"));
        if (callerQuery && dmMain) {
            sesjaMain()->vPrzydzielDane(queKonto, callerQuery->database(), callerQuery->transaction(), false);
            sesjaMain()->vPodstawMaskaDouble(queKonto, QString());
            sesjaMain()->vPodstawMaskaTime(queKonto);
        }
        // Only the text is set here. The values are bound anew for each account in vSprawdzKonto,
        // which also opens the query.
        queKonto->setSql(QStringLiteral("SELECT * FROM JV_ROZRACHUNKI_KONTO(:ID,:DATA_TYP,:DATA,:OKRES) WHERE ROZLICZONY=0 "
                                        "ORDER BY DATA_PLATNOSCI"));
        vUklad();
        vPrzygotujDane(callerQuery);
    }

    void vPodstawParametry(QStringList *params) override
    {
        TfrmWydruk::vPodstawParametry(params);
        // The kind, date and period are kept as members because vSprawdzKonto passes them to the
        // item query for each account while the report is running.
        m_typ = parametry::iLinia(sParametry, 0, 105);
        const QString sData = parametry::sLinia(sParametry, 1, 105);
        m_data = dmRep ? dmRep->tUstalData(parametry::sLinia(sParametry, 2, 105)) : QDateTime();
        m_okres = parametry::iLinia(sParametry, 3, 105);
        QString t = QStringLiteral("ZESTAWIENIE ROZRACHUNKÓW DO ROZLICZENIA ") + (dmRep ? dmRep->sRokObrachunkowy() : QString());
        if (m_typ == 1 || m_typ == 2)
            t += QStringLiteral(" NA DZIEŃ ") + sData;
        else if (m_typ == 3)
            t += QStringLiteral(" NA KONIEC OKRESU ") + (dmRep ? dmRep->sOkresNazwa(m_okres) : QString());
        rep()->title = t;
    }

private:
    // Left edges of the four amount columns and their common width. Headings, item fields, page
    // sums and both kinds of footer use them, so changing one here moves the whole column.
    static constexpr qreal kWn = 420, kMa = 494, kSWn = 568, kSMa = 642, kW = 72;

    void vUklad()
    {
        report::Report *r = rep();
        const QString maska = QStringLiteral("### ### ### ##0.00");
        bndColumn->height = 46;
        // Puts a heading on one of three lines, at 2, 16 or 30. The last ends at 43, inside the
        // band's 46.
        auto wiersz = [this](report::Label *l, int w) {
            l->top = 2 + 14 * w;
            l->height = 13;
        };
        wiersz(kolumna(QStringLiteral("Konto"), 2, 120), 0);
        wiersz(kolumna(QStringLiteral("Nazwa"), 124, 400), 0);
        wiersz(kolumna(QStringLiteral("Numer rachunku"), 2, 100), 1);
        wiersz(kolumna(QStringLiteral("Data płatności"), 104, 70, Qt::AlignHCenter), 1);
        wiersz(kolumna(QStringLiteral("Numer dokumentu"), 176, 110), 1);
        wiersz(kolumna(QStringLiteral("Okres"), 288, 90), 1);
        wiersz(kolumna(QStringLiteral("LP"), 380, 36, Qt::AlignRight), 1);
        wiersz(kolumna(QStringLiteral("Kwota WN"), kWn, kW, Qt::AlignRight), 1);
        wiersz(kolumna(QStringLiteral("Kwota MA"), kMa, kW, Qt::AlignRight), 1);
        wiersz(kolumna(QStringLiteral("Saldo WN"), kSWn, kW, Qt::AlignRight), 1);
        wiersz(kolumna(QStringLiteral("Saldo MA"), kSMa, kW, Qt::AlignRight), 1);
        wiersz(kolumna(QStringLiteral("Treść"), 104, 300), 2);
        // The order fixes the indexes of m_sumy: 0 debit, 1 credit, 2 debit balance, 3 credit
        // balance. The account footer adds to them by these numbers, and m_syntSumy follows the
        // same order.
        const char *kSumy[] = {"WN", "MA", "SWN", "SMA"};
        const qreal kX[] = {kWn, kMa, kSWn, kSMa};
        for (int i = 0; i < 4; ++i)
            vDodajSume(QString::fromLatin1(kSumy[i]), kX[i], kW, maska);

        // Groups: the synthetic account, then each account of the list.
        auto *synt = r->addBand(report::BandType::GroupHeader, 5);
        synt->setObjectName(QStringLiteral("bndGroupSynt"));
        // The first three characters of the account symbol form the group, so 201-1 and 201-7 fall
        // together under 201. Neighbouring rows are compared, so the list has to arrive ordered by
        // KONTO for a group to stay in one piece.
        synt->groupKey = [this] { return queRep->fieldByName(QStringLiteral("KONTO")).asString().left(3); };
        // Remembered when the group opens, because by the time its footer prints, queRep already
        // stands on the first account of the next group.
        synt->afterPrint = [this](report::Band &, bool) { m_synt = queRep->fieldByName(QStringLiteral("KONTO")).asString().left(3); };
        auto *konto = r->addBand(report::BandType::GroupHeader, 10);
        konto->setObjectName(QStringLiteral("bndGroupKonto"));
        konto->beforePrint = [this](report::Band &, bool &print) { print = m_bDrukuj; };
        // Whether the account prints is settled before its group opens.
        konto->groupKey = [this, r] {
            vSprawdzKonto(r);
            // The record number differs for each row, so each account of the list forms a group of
            // its own.
            return r->recordNumber();
        };

        bndData->height = 15;
        TfrmWydruk::pole(QStringLiteral("KONTO"), 2, 120)->font = report::printFont(report::pointsToPixels(7), true);
        TfrmWydruk::pole(QStringLiteral("NAZWA"), 124, 590)->font = report::printFont(report::pointsToPixels(7), true);

        auto *pozycje = r->addBand(report::BandType::SubDetail, 28);
        pozycje->setObjectName(QStringLiteral("bndKonto"));
        pozycje->dataSet = queKonto;
        // m_bDrukuj keeps the items of a skipped account off the page and out of the sums. The ID
        // test drops rows without a real item, as a query may return.
        pozycje->beforePrint = [this](report::Band &, bool &print) {
            const fb::Field *id = queKonto->findField(QStringLiteral("ID"));
            print = m_bDrukuj && id && !id->isNull() && id->asInteger() > 0;
            if (print) {
                m_wn += dPole(queKonto, "KWOTA_WN");
                m_ma += dPole(queKonto, "KWOTA_MA");
            }
        };
        const struct { const char *pole; qreal l, w; int wiersz; Qt::Alignment al; } kPola[] = {
            {"DEKRET_NR_RACH", 2, 100, 0, Qt::AlignLeft}, {"DEKRET_DATA_PLATNOSCI", 104, 70, 0, Qt::AlignHCenter},
            {"DEKRET_NUMER_DOK", 176, 110, 0, Qt::AlignLeft}, {"OKRES", 288, 90, 0, Qt::AlignLeft},
            {"DEKRET_LP", 380, 36, 0, Qt::AlignRight}, {"KWOTA_WN", kWn, kW, 0, Qt::AlignRight},
            {"KWOTA_MA", kMa, kW, 0, Qt::AlignRight}, {"DEKRET_TRESC", 104, 600, 1, Qt::AlignLeft}};
        for (const auto &k : kPola) {
            auto *e = pozycje->add<report::DBText>(queKonto, QString::fromLatin1(k.pole));
            e->font = report::printFont(report::pointsToPixels(7));
            e->autoSize = false;
            e->alignment = k.al | Qt::AlignVCenter;
            // Only the two amounts get a number mask; the other fields print their own text.
            if (QByteArray(k.pole).startsWith("KWOTA"))
                e->mask = QStringLiteral("### ### ### ### ##0.00");
            e->setGeometry(k.l, 1 + 13 * k.wiersz, k.w, 12);
        }

        // Builds one footer line and returns its labels: 0 to 3 are the amounts in the order of
        // m_sumy, 4 is the caption to their left.
        auto etykiety = [&](report::Band *b, bool gruba) {
            std::vector<report::Label *> w;
            for (qreal x : {kWn, kMa, kSWn, kSMa}) {
                auto *e = b->add<report::Label>();
                e->font = report::printFont(report::pointsToPixels(7), gruba);
                e->autoSize = false;
                e->alignment = Qt::AlignRight | Qt::AlignVCenter;
                e->setGeometry(x, 1, kW, 13);
                w.push_back(e);
            }
            auto *n = b->add<report::Label>();
            n->font = report::printFont(report::pointsToPixels(7), gruba);
            n->autoSize = false;
            n->alignment = Qt::AlignRight | Qt::AlignVCenter;
            n->setGeometry(2, 1, 376, 13);
            w.push_back(n);
            return w;
        };
        auto *stopkaKonta = r->addBand(report::BandType::GroupFooter, 15);
        stopkaKonta->setObjectName(QStringLiteral("bndFootKonto"));
        stopkaKonta->frameTop = stopkaKonta->frameBottom = true;
        konto->groupFooter = stopkaKonta;
        const auto k = etykiety(stopkaKonta, false);
        // Runs when the next account has already been checked, so queKonto and m_bDrukuj describe
        // that one. Only the collected sums and m_kontoDrukowane still belong to the account being
        // closed.
        stopkaKonta->beforePrint = [this, k, maska](report::Band &, bool &print) {
            // A skipped account has added no items, so both sums are zero and no footer appears
            // for it.
            print = !m_wn.isZero() || !m_ma.isZero();
            k[4]->caption = QStringLiteral("Ogółem ") + m_kontoDrukowane;
            k[0]->caption = sys::formatNumber(maska, m_wn);
            k[1]->caption = sys::formatNumber(maska, m_ma);
            vSaldo(m_wn, m_ma, k[2], k[3], maska);
        };
        // The sums move upward only when the footer has printed, but they are cleared in either
        // case so that nothing carries over into the next account.
        stopkaKonta->afterPrint = [this](report::Band &, bool printed) {
            if (printed) {
                // Each account's balance is taken before adding up, so the balances of a synthetic
                // account are not netted. Accounts with 100 against 40 and 20 against 50 give
                // balances of 60 debit and 30 credit, although the totals of 120 and 90 differ by
                // only 30.
                const sys::Decimal d[4] = {m_wn, m_ma, m_wn > m_ma ? m_wn - m_ma : sys::Decimal(),
                                           m_ma > m_wn ? m_ma - m_wn : sys::Decimal()};
                for (int i = 0; i < 4; ++i) {
                    m_syntSumy[i] += d[i];
                    m_sumy[i].dStrona += d[i];
                    m_sumy[i].dRazem += d[i];
                }
            }
            m_wn = m_ma = sys::Decimal();
        };
        auto *stopkaSynt = r->addBand(report::BandType::GroupFooter, 15);
        stopkaSynt->setObjectName(QStringLiteral("bndFootSynt"));
        stopkaSynt->frameTop = stopkaSynt->frameBottom = true;
        synt->groupFooter = stopkaSynt;
        const auto s = etykiety(stopkaSynt, true);
        stopkaSynt->beforePrint = [this, s, maska](report::Band &, bool &print) {
            print = !m_syntSumy[0].isZero() || !m_syntSumy[1].isZero();
            s[4]->caption = QStringLiteral("Ogółem ") + m_synt;
            for (int i = 0; i < 4; ++i)
                s[i]->caption = sys::formatNumber(maska, m_syntSumy[i]);
        };
        // Cleared after printing, since beforePrint still needs the values, and also when the
        // footer was suppressed.
        stopkaSynt->afterPrint = [this](report::Band &, bool) {
            for (sys::Decimal &d : m_syntSumy)
                d = sys::Decimal();
        };
    }

    // The current account of the list: with a balance its open items are read, otherwise
    // nothing of it prints.
    void vSprawdzKonto(report::Report *r)
    {
        // Both the group key and bndDataBeforePrint call this for the same record. The item query
        // must run once per record: reopening it would set the items back to the first row.
        if (m_sprawdzony == r->recordNumber())
            return;
        m_sprawdzony = r->recordNumber();
        m_bDrukuj = false;
        queKonto->close();
        // Without a balance the query is still opened, with -1 in place of an account, so the
        // sub-detail band has an open dataset for every account of the list.
        if (dPole(queRep, "WN_SALDO").isZero() && dPole(queRep, "MA_SALDO").isZero()) {
            queKonto->paramByName(QStringLiteral("ID")).setValue(-1);
        } else {
            queKonto->paramByName(QStringLiteral("ID")).setValue(iPole(queRep, "ID"));
        }
        queKonto->paramByName(QStringLiteral("DATA_TYP")).setValue(m_typ);
        queKonto->paramByName(QStringLiteral("DATA")).setValue(m_data);
        queKonto->paramByName(QStringLiteral("OKRES")).setValue(m_okres);
        queKonto->open();
        // A balance alone is not enough: the first row must carry a positive ID. An account with a
        // balance but no open item is left out entirely.
        m_bDrukuj = !queKonto->eof() && iPole(queKonto, "ID") > 0;
        m_konto = queRep->fieldByName(QStringLiteral("KONTO")).asString();
    }

    void bndColumnBeforePrint(report::Band &band, bool &print) override
    {
        TfrmWydruk::bndColumnBeforePrint(band, print);
        // A new run starts from nothing. Resetting m_sprawdzony matters for a list of one account:
        // the record number would match that of the previous run, and the items would not be read
        // again.
        if (band.report()->pageNumber() == 1) {
            m_wn = m_ma = sys::Decimal();
            for (sys::Decimal &d : m_syntSumy)
                d = sys::Decimal();
            m_sprawdzony = -1;
        }
    }
    void bndDataBeforePrint(report::Band &band, bool &print) override
    {
        // Normally the group key has already done the check; the call makes sure m_bDrukuj belongs
        // to the current record whatever the order of the events.
        vSprawdzKonto(band.report());
        print = m_bDrukuj;
    }
    // The account footer prints once the next account is current: it names the one printed.
    void bndDataAfterPrint(report::Band &, bool printed) override
    {
        if (printed)
            m_kontoDrukowane = m_konto;
    }

    fb::Query *queKonto = nullptr;
    int m_typ = 0, m_okres = -1;
    QDateTime m_data;
    bool m_bDrukuj = false;
    // Record number for which queKonto and m_bDrukuj are valid; -1 means none yet.
    int m_sprawdzony = -1;
    // m_konto follows the current record, m_kontoDrukowane lags behind as the last account
    // printed, and m_synt holds the open group's three characters.
    QString m_konto, m_kontoDrukowane, m_synt;
    // m_wn and m_ma collect one account's items; m_syntSumy collects the printed accounts of one
    // synthetic account.
    sys::Decimal m_wn, m_ma, m_syntSumy[4];
};

const RejestracjaWydruku r105(QStringLiteral("Tfrm105"), [](const ArgumentyWydruku &a) -> TfrmWydruk * {
    return new Tfrm105(a.owner, a.query);
});

} // namespace

namespace {

// 102: the balances list itself: each account's balance of its unsettled amounts on its larger
// side, a net balance per synthetic account, and page sums.
class Tfrm102 : public TfrmWydruk {
public:
    Tfrm102(QWidget *owner, fb::Query *callerQuery) : TfrmWydruk(owner)
    {
        const QString maska = QStringLiteral("### ### ### ##0.00");
        kolumna(QStringLiteral("Konto"), 2, 120);
        kolumna(QStringLiteral("Nazwa"), 124, 360);
        kolumna(QStringLiteral("Saldo WN"), 490, 110, Qt::AlignRight);
        kolumna(QStringLiteral("Saldo MA"), 604, 110, Qt::AlignRight);
        TfrmWydruk::pole(QStringLiteral("KONTO"), 2, 120);
        TfrmWydruk::pole(QStringLiteral("NAZWA"), 124, 360);
        // Hides the function of the same name inside this constructor. It takes no text, as most
        // of these labels are filled while printing, and has a fixed height of 12.
        auto etykieta = [](report::Band *b, qreal l, qreal top, qreal w, bool gruba, Qt::Alignment al) {
            auto *e = b->add<report::Label>();
            e->font = report::printFont(report::pointsToPixels(8), gruba);
            e->autoSize = false;
            e->alignment = al | Qt::AlignVCenter;
            e->setGeometry(l, top, w, 12);
            return e;
        };
        qrSaldoWN = etykieta(bndData, 490, 1, 110, false, Qt::AlignRight);
        qrSaldoMA = etykieta(bndData, 604, 1, 110, false, Qt::AlignRight);
        vDodajSume(QStringLiteral("SWN"), 490, 110, maska);
        vDodajSume(QStringLiteral("SMA"), 604, 110, maska);
        // With no height the header takes no space on the page; it only delimits the group for its
        // footer.
        auto *grupa = rep()->addBand(report::BandType::GroupHeader, 0);
        grupa->setObjectName(QStringLiteral("QRGroup1"));
        // The same three-character rule as in 105, and it too needs the accounts in the order of
        // KONTO.
        grupa->groupKey = [this] { return queRep->fieldByName(QStringLiteral("KONTO")).asString().left(3); };
        auto *stopka = rep()->addBand(report::BandType::GroupFooter, 30);
        stopka->setObjectName(QStringLiteral("qrFooter"));
        stopka->frameTop = stopka->frameBottom = true;
        grupa->groupFooter = stopka;
        auto *sWn = etykieta(stopka, 490, 2, 110, true, Qt::AlignRight);
        auto *sMa = etykieta(stopka, 604, 2, 110, true, Qt::AlignRight);
        etykieta(stopka, 380, 16, 106, true, Qt::AlignRight)->caption = QStringLiteral("PERSALDO");
        auto *pWn = etykieta(stopka, 490, 16, 110, true, Qt::AlignRight);
        auto *pMa = etykieta(stopka, 604, 16, 110, true, Qt::AlignRight);
        // Capturing by copy keeps the mask and the label pointers usable after the constructor has
        // returned.
        stopka->beforePrint = [=, this](report::Band &, bool &print) {
            sWn->caption = sys::formatNumber(maska, m_grWn);
            sMa->caption = sys::formatNumber(maska, m_grMa);
            // Nets the whole group: account balances of 60 debit and 30 credit print as such on
            // the first line, and PERSALDO shows 30 on the debit side.
            vSaldo(m_grWn, m_grMa, pWn, pMa, maska);
            // A group whose sides are equal prints no footer, whether both are zero or, say, 50
            // against 50.
            print = m_grWn != m_grMa;
            // Cleared only after the captions have been formatted, and also when the footer is
            // suppressed, so the next group starts at zero.
            m_grWn = m_grMa = sys::Decimal();
        };
        vPrzygotujDane(callerQuery);
    }

    void vPodstawParametry(QStringList *params) override
    {
        TfrmWydruk::vPodstawParametry(params);
        const int typ = parametry::iLinia(sParametry, 0, 102);
        QString t = QStringLiteral("SALDA KONT ROZRACHUNKOWYCH ") + (dmRep ? dmRep->sRokObrachunkowy() : QString());
        if (typ == 1 || typ == 2)
            t += QStringLiteral(" NA DZIEŃ ") + parametry::sLinia(sParametry, 1, 102);
        else if (typ == 3)
            t += QStringLiteral(" NA KONIEC OKRESU ") + (dmRep ? dmRep->sOkresNazwa(parametry::iLinia(sParametry, 3, 102)) : QString());
        rep()->title = t;
    }

private:
    void bndColumnBeforePrint(report::Band &band, bool &print) override
    {
        TfrmWydruk::bndColumnBeforePrint(band, print);
        // Starts the group sums afresh with each run; between groups the footer clears them
        // itself.
        if (band.report()->pageNumber() == 1)
            m_grWn = m_grMa = sys::Decimal();
    }
    void bndDataBeforePrint(report::Band &band, bool &print) override
    {
        fb::DataSet *ds = band.report()->dataSet;
        const sys::Decimal wn = dPole(ds, "WN_NIEROZ"), ma = dPole(ds, "MA_NIEROZ");
        // Amounts of 300 debit and 120 credit leave 180 in m_wn and zero in m_ma. At most one of
        // the two is non-zero, and an account with equal sides has neither and is not printed.
        m_wn = wn > ma ? wn - ma : sys::Decimal();
        m_ma = ma > wn ? ma - wn : sys::Decimal();
        print = !m_wn.isZero() || !m_ma.isZero();
        qrSaldoWN->caption = sys::formatNumber(QStringLiteral("### ### ### ##0.00"), m_wn);
        qrSaldoMA->caption = sys::formatNumber(QStringLiteral("### ### ### ##0.00"), m_ma);
    }
    void bndDataAfterPrint(report::Band &, bool printed) override
    {
        // m_wn and m_ma still hold this row's balance from bndDataBeforePrint. Adding them here,
        // and only for a printed row, keeps the group and page sums in line with the accounts
        // shown.
        if (!printed)
            return;
        m_grWn += m_wn;
        m_grMa += m_ma;
        // Index 0 is the debit and 1 the credit balance, in the order of the vDodajSume calls in
        // the constructor. The page and the overall sum are both advanced here by hand, because
        // these balances are computed and are not fields of the query.
        m_sumy[0].dStrona += m_wn;
        m_sumy[0].dRazem += m_wn;
        m_sumy[1].dStrona += m_ma;
        m_sumy[1].dRazem += m_ma;
    }

    report::Label *qrSaldoWN = nullptr, *qrSaldoMA = nullptr;
    // m_wn and m_ma belong to the current row and are overwritten by the next; m_grWn and m_grMa
    // run until the group footer.
    sys::Decimal m_wn, m_ma, m_grWn, m_grMa;
};

const RejestracjaWydruku r102(QStringLiteral("Tfrm102"), [](const ArgumentyWydruku &a) -> TfrmWydruk * {
    return new Tfrm102(a.owner, a.query);
});

} // namespace
