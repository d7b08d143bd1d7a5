// The year's presentations up to the chosen period: each account's accumulated turnover with a
// subtotal a synthetic account (W20); each account's months (W22, or W23 for the account of the
// current line); each synthetic account's months (W28).
#include "printouts/formularze.h"
#include "printouts/tdmrep.h"
#include "printouts/tfrmwydruk.h"

#include "corelib/session/sesja.h"
#include <corelib/printing/cpieczatka.h>

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/params.h>
#include <fb/query.h>
#include <sys/formats.h>
#include <ui/messagebox.h>

namespace {

// Builds three forms on the same data: a list with subtotals (Tfrm020), accounts with their months
// (Tfrm022) and synthetic accounts with their months (Tfrm028). The last two nest a detail band
// fed by a second query, which is given the database and transaction of the main one after the
// main data has been prepared. They share the month columns of KolumnyMiesiecy, and the main
// query's parameters are passed on to the detail queries, so both levels cover the same period and
// criterion. Each form decides in its print handlers which rows appear.
const QString kMaska = QStringLiteral("### ### ### ##0.00");

// A row prints with an accumulated or a month's turnover; a missing figure counts.
bool bObroty(fb::DataSet *ds)
{
    // The first figure that is missing, null or not zero settles the answer. A null dataset
    // therefore counts as having turnover, and callers that may have no current row need a test of
    // their own.
    for (const char *p : {"NARAST_WN", "NARAST_MA", "MIES_WN", "MIES_MA"}) {
        fb::Field *f = ds ? ds->findField(QString::fromLatin1(p)) : nullptr;
        if (!f || f->isNull() || !f->asDecimal().isZero())
            return true;
    }
    return false;
}

// A missing parameter and a null one both come back as an invalid QVariant, so callers need not
// tell them apart.
QVariant parametr(fb::Query *q, const char *nazwa)
{
    fb::Param *p = q->params().find(QString::fromLatin1(nazwa));
    return p && !p->isNull() ? p->value() : QVariant();
}

QString sOkres(fb::Query *q)
{
    // An invalid value converts to 0, so without the parameter the name of period 0 is asked for.
    return dmRep ? dmRep->sOkresNazwa(parametr(q, "OKRES").toInt()) : QString();
}

// Prints an account a line and keeps its own group sums, m_wn and m_ma, beside the sums registered
// with vDodajSume. The layout is complete before vPrzygotujDane is called at the end of the
// constructor.
class Tfrm020 : public TfrmWydruk {
public:
    Tfrm020(QWidget *owner, fb::Query *query) : TfrmWydruk(owner)
    {
        bndColumn->height = 26;
        napis(bndColumn, QStringLiteral("Konto"), 2, 2, 150, 22, 9, true);
        napis(bndColumn, QStringLiteral("Nazwa"), 154, 2, 300, 22, 9, true);
        // The underscore in napis_ keeps the loop variable from hiding the napis method, which is
        // called inside the loop.
        for (const auto &[napis_, x] : {std::pair{"Obroty narastające WN", 460}, std::pair{"Obroty narastające MA", 590}}) {
            report::Label *l = napis(bndColumn, QString::fromUtf8(napis_), x, 2, 125, 22, 9, true, Qt::AlignHCenter);
            l->color = report::fromBgr(14869218);
        }
        auto *kreska = bndColumn->add<report::Shape>(report::Shape::Kind::VerticalLine);
        kreska->setGeometry(457, 0, 1, bndColumn->height);
        pole(QStringLiteral("KONTO"), 2, 150);
        pole(QStringLiteral("NAZWA"), 154, 300);
        pole(QStringLiteral("NARAST_WN"), 460, 125, {}, Qt::AlignRight);
        pole(QStringLiteral("NARAST_MA"), 590, 125, {}, Qt::AlignRight);
        vDodajSume(QStringLiteral("NARAST_WN"), 460, 125, kMaska);
        vDodajSume(QStringLiteral("NARAST_MA"), 590, 125, kMaska);

        auto *grupa = rep()->addBand(report::BandType::GroupHeader, 3);
        grupa->setObjectName(QStringLiteral("bndGroupSynt"));
        grupa->groupKey = [this] {
            fb::Field *f = queRep->active() ? queRep->findField(QStringLiteral("SYNTETYKA")) : nullptr;
            return f ? f->value() : QVariant();
        };
        bndFootSynt = rep()->addBand(report::BandType::GroupFooter, 14);
        bndFootSynt->setObjectName(QStringLiteral("bndFootSynt"));
        bndFootSynt->frameTop = bndFootSynt->frameBottom = true;
        grupa->groupFooter = bndFootSynt;
        lblSynt = napis(bndFootSynt, QString(), 2, 1, 446, 12, 8, true, Qt::AlignRight);
        lblWn = napis(bndFootSynt, QString(), 460, 1, 125, 12, 8, true, Qt::AlignRight);
        lblMa = napis(bndFootSynt, QString(), 590, 1, 125, 12, 8, true, Qt::AlignRight);
        // The subtotal appears when at least one side is above zero; a group with zero on both
        // sides gets none. The captions are set here because the sums are complete only when the
        // footer is due.
        bndFootSynt->beforePrint = [this](report::Band &, bool &print) {
            print = m_wn > sys::Decimal() || m_ma > sys::Decimal();
            lblSynt->caption = QStringLiteral("RAZEM ") + m_sSynt;
            lblWn->caption = sys::formatNumber(kMaska, m_wn);
            lblMa->caption = sys::formatNumber(kMaska, m_ma);
        };
        // Clearing after the footer lets the next synthetic account start from zero, whether or
        // not this subtotal was printed.
        bndFootSynt->afterPrint = [this](report::Band &, bool) { m_wn = m_ma = sys::Decimal(); };
        vPrzygotujDane(query);
    }

    void vPodstawParametry(QStringList *params) override
    {
        TfrmWydruk::vPodstawParametry(params);
        rep()->title = QStringLiteral("Prezentacja stanów rocznych w okresie ") + sOkres(queRep);
    }

private:
    void bndColumnBeforePrint(report::Band &band, bool &print) override
    {
        TfrmWydruk::bndColumnBeforePrint(band, print);
        // A new run must not inherit sums from a run that ended in the middle of a group.
        if (band.report()->pageNumber() == 1)
            m_wn = m_ma = sys::Decimal();
    }
    void bndDataBeforePrint(report::Band &band, bool &print) override { print = bObroty(band.report()->dataSet); }
    void bndDataAfterPrint(report::Band &band, bool printed) override
    {
        TfrmWydruk::bndDataAfterPrint(band, printed);
        // Rows left out by bObroty add nothing, so the subtotal matches the lines shown.
        if (!printed)
            return;
        fb::DataSet *ds = band.report()->dataSet;
        auto kwota = [ds](const char *p) {
            fb::Field *f = ds->findField(QString::fromLatin1(p));
            return f && !f->isNull() ? f->asDecimal() : sys::Decimal();
        };
        m_wn += kwota("NARAST_WN");
        m_ma += kwota("NARAST_MA");
        fb::Field *s = ds->findField(QStringLiteral("SYNTETYKA"));
        // The account is remembered from the last printed row, because the dataset may already
        // stand on the next group when the footer prints.
        m_sSynt = s ? s->asString() : QString();
    }

    QString m_sSynt;
    sys::Decimal m_wn, m_ma;
    report::Band *bndFootSynt = nullptr;
    report::Label *lblSynt = nullptr, *lblWn = nullptr, *lblMa = nullptr;
};

// The month columns of W22 and W28.
struct KolumnyMiesiecy {
    // Builds a two-line heading: the account's number and name above, the seven month columns
    // below. It places labels straight on the band it is given, so both forms can use it.
    static void naglowek(TfrmWydruk *f, report::Band *kolumny)
    {
        kolumny->height = 30;
        auto *l1 = kolumny->add<report::Label>(QStringLiteral("Konto"));
        l1->font = report::printFont(11, true);
        l1->setGeometry(2, 1, 150, 13);
        auto *l2 = kolumny->add<report::Label>(QStringLiteral("Nazwa"));
        l2->font = report::printFont(11, true);
        l2->setGeometry(154, 1, 300, 13);
        const char *napisy[] = {"Miesiąc", "Obroty Miesięczne WN", "Obroty Miesięczne. MA", "Obroty Narastające WN",
                                "Obroty Narastające MA", "Saldo WN", "Saldo MA"};
        for (int i = 0; i < 7; ++i) {
            auto *l = kolumny->add<report::Label>(QString::fromUtf8(napisy[i]));
            l->font = report::printFont(9, true);
            l->autoSize = false;
            l->color = report::fromBgr(14869218);
            l->alignment = (i == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
            // Column 0 takes 2 to 94; column i from 1 on starts at 96 + (i - 1) * 104, so the last
            // one runs from 616 to 718. The method wiersz repeats this formula, and the two must
            // change together.
            l->setGeometry(i == 0 ? 2 : 96 + (i - 1) * 104, 15, i == 0 ? 92 : 102, 13);
        }
        (void)f;
    }
    // Expects seven field names in the order of the headings, the month's name first; a shorter
    // list would be read past its end. The fields are tied to the dataset given here, so that
    // query object has to exist beforehand.
    static void wiersz(report::Band *band, fb::DataSet *ds, const QStringList &pola)
    {
        for (int i = 0; i < 7; ++i) {
            auto *t = band->add<report::DBText>(ds, pola[i]);
            t->font = report::printFont(8);
            t->autoSize = false;
            t->alignment = (i == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
            t->setGeometry(i == 0 ? 2 : 96 + (i - 1) * 104, 1, i == 0 ? 92 : 102, 10);
        }
    }
};

// Prints an account row followed by its months. For each account bndDataBeforePrint decides
// whether it appears, and vMiesiace then opens the months for it or leaves the detail band without
// data. The months are read with one query run per printed account.
class Tfrm022 : public TfrmWydruk {
public:
    // iKonto above 0: that account only.
    Tfrm022(QWidget *owner, fb::Query *query, int iKonto) : TfrmWydruk(owner), m_iKonto(iKonto)
    {
        // The query is created before the columns are laid out, because they are bound to it. The
        // form is passed as its parent.
        queTemp = new fb::Query(this);
        queTemp->setObjectName(QStringLiteral("queTemp"));
        KolumnyMiesiecy::naglowek(this, bndColumn);
        // The group has no footer; its header only leaves a gap of 3 between synthetic accounts.
        auto *grupa = rep()->addBand(report::BandType::GroupHeader, 3);
        grupa->setObjectName(QStringLiteral("bndGroupSynt"));
        grupa->groupKey = [this] {
            fb::Field *f = queRep->active() ? queRep->findField(QStringLiteral("SYNTETYKA")) : nullptr;
            return f ? f->value() : QVariant();
        };
        bndData->frameBottom = false;
        pole(QStringLiteral("KONTO"), 2, 150)->font = report::printFont(9, true);
        pole(QStringLiteral("NAZWA"), 154, 400)->font = report::printFont(9);
        bndSubDetail = rep()->addBand(report::BandType::SubDetail, 12);
        bndSubDetail->setObjectName(QStringLiteral("bndSubDetail"));
        KolumnyMiesiecy::wiersz(bndSubDetail, queTemp,
                                {"OKRES", "MIES_WN", "MIES_MA", "NARAST_WN", "NARAST_MA", "SALDO_WN", "SALDO_MA"});
        // The identifier is tested first because bObroty takes missing fields for turnover;
        // without that test an empty result could print a blank month line.
        bndSubDetail->beforePrint = [this](report::Band &, bool &print) {
            fb::Field *id = queTemp->findField(QStringLiteral("ID"));
            print = id && !id->isNull() && bObroty(queTemp);
        };
        bndSubDetail->onMasterRow = [this](report::Band &band) { vMiesiace(band); };
        vPrzygotujDane(query);
        // The connection is taken from queRep, so this has to follow vPrzygotujDane. The statement
        // itself is set later, for each account.
        if (dmMain && queRep->database()) {
            sesjaMain()->vPrzydzielDane(queTemp, queRep->database(), queRep->transaction(), false);
            sesjaMain()->vPodstawMaskaDouble(queTemp, QString());
            sesjaMain()->vPodstawMaskaTime(queTemp);
        }
    }

    void vPodstawParametry(QStringList *params) override
    {
        TfrmWydruk::vPodstawParametry(params);
        rep()->title = QStringLiteral("Prezentacja stanów rocznych podział na miesiące do okresu ") + sOkres(queRep);
        const auto odp = ui::MessageBox::show(nullptr, QStringLiteral("Linie wydruku."),
                                              QStringLiteral("Wydruk z liniami pionowymi?"), ui::MessageBox::Icon::Question,
                                              ui::MessageBox::Buttons::YesNo);
        // Lines are added only on the answer Yes and when dmRep has a pieczatka. They go on the
        // month band, which the constructor has already made.
        if (odp == ui::MessageBox::Button::Yes && dmRep && dmRep->pieczatka())
            dmRep->pieczatka()->vWstawLinie(bndSubDetail, true, false);
    }

private:
    // The choice of one account is applied while printing: the main query still runs through its
    // rows, and those with another or a null identifier are skipped. Zero or less lets every row
    // through.
    bool bTenWiersz(fb::DataSet *ds) const
    {
        if (m_iKonto <= 0)
            return true;
        fb::Field *id = ds ? ds->findField(QStringLiteral("ID")) : nullptr;
        return id && !id->isNull() && id->asInteger() == m_iKonto;
    }

    void bndDataBeforePrint(report::Band &band, bool &print) override
    {
        // The decision is kept in a member because vMiesiace needs it for the same row. An account
        // that is not printed must not have its months printed either.
        m_bDrukuje = bTenWiersz(band.report()->dataSet) && bObroty(band.report()->dataSet);
        print = m_bDrukuje;
    }

    // Closes the previous account's months first and detaches the band, so leaving early for a
    // hidden account shows nothing under it. The dataset is attached again only after the query
    // has opened.
    void vMiesiace(report::Band &band)
    {
        queTemp->close();
        band.dataSet = nullptr;
        if (!m_bDrukuje)
            return;
        queTemp->setSql(QStringLiteral("select * from jv_prezentacja_stan_konto(:KONTO,:KSIEG,:TYP_DOK) WHERE ID <=:OKRES"));
        fb::Field *id = queRep->findField(QStringLiteral("ID"));
        // The account comes from the current main row, the other values from the main query's
        // parameters. With period 5 chosen, months with identifiers up to 5 are returned.
        queTemp->paramByName(QStringLiteral("KONTO")) = id ? id->value() : QVariant();
        queTemp->paramByName(QStringLiteral("KSIEG")) = parametr(queRep, "KSIEG");
        queTemp->paramByName(QStringLiteral("TYP_DOK")) = parametr(queRep, "TYP_DOK");
        queTemp->paramByName(QStringLiteral("OKRES")) = parametr(queRep, "OKRES");
        queTemp->open();
        band.dataSet = queTemp;
    }

    int m_iKonto;
    // Written by bndDataBeforePrint and read by vMiesiace for the same row, so the two must run in
    // that order.
    bool m_bDrukuje = false;
    fb::Query *queTemp = nullptr;
    report::Band *bndSubDetail = nullptr;
};

// Prints a heading per synthetic account and its months beneath. The group header loads the months
// through bSyntetyczne before it prints; the account rows stay hidden and serve only to trigger
// the detail band. Unlike Tfrm022, it sets no filter on the months, so those without turnover are
// printed too.
class Tfrm028 : public TfrmWydruk {
public:
    Tfrm028(QWidget *owner, fb::Query *query) : TfrmWydruk(owner)
    {
        queRepDet = new fb::Query(this);
        queRepDet->setObjectName(QStringLiteral("queRepDet"));
        KolumnyMiesiecy::naglowek(this, bndColumn);
        bndGroupSynt = rep()->addBand(report::BandType::GroupHeader, 14);
        bndGroupSynt->setObjectName(QStringLiteral("bndGroupSynt"));
        bndGroupSynt->frameTop = bndGroupSynt->frameBottom = true;
        bndGroupSynt->groupKey = [this] {
            fb::Field *f = queRep->active() ? queRep->findField(QStringLiteral("SYNTETYKA")) : nullptr;
            return f ? f->value() : QVariant();
        };
        lblNumer = napis(bndGroupSynt, QString(), 2, 1, 150, 12, 9, true);
        lblNazwa = napis(bndGroupSynt, QString(), 154, 1, 500, 12, 9, true);
        // Loading the months here means they are ready before the first account row of the group
        // is reached. Without any month the heading is dropped as well.
        bndGroupSynt->beforePrint = [this](report::Band &, bool &print) { print = bSyntetyczne(); };
        // The account rows only carry the months of their synthetic account.
        bndData->height = 0;
        bndData->frameBottom = false;
        bndDetail = rep()->addBand(report::BandType::SubDetail, 12);
        bndDetail->setObjectName(QStringLiteral("bndDetail"));
        KolumnyMiesiecy::wiersz(bndDetail, queRepDet,
                                {"OKRES_NAZWA", "MIES_WN", "MIES_MA", "NARAST_WN", "NARAST_MA", "SALDO_WN_K", "SALDO_MA_K"});
        // For a synthetic account with three accounts, the first row finds m_sWydrukowane empty,
        // attaches the months and records the number; the second and third then get no dataset.
        bndDetail->onMasterRow = [this](report::Band &band) {
            // The months of a synthetic account appear once, under its first account.
            band.dataSet = m_iMiesiecy > 0 && m_sWydrukowane.isEmpty() ? queRepDet : nullptr;
            if (band.dataSet)
                m_sWydrukowane = m_sNumer;
        };
        vPrzygotujDane(query);
        // The detail query borrows the main query's connection, which is available once the data
        // has been prepared.
        if (dmMain && queRep->database()) {
            sesjaMain()->vPrzydzielDane(queRepDet, queRep->database(), queRep->transaction(), false);
            sesjaMain()->vPodstawMaskaDouble(queRepDet, QString());
        }
    }

    void vPodstawParametry(QStringList *params) override
    {
        TfrmWydruk::vPodstawParametry(params);
        rep()->title = QStringLiteral("Prezentacja stanów rocznych syntetycznie podział na miesiące. Zakres do  ") + sOkres(queRep);
    }

private:
    // Account rows are never printed; they still drive the detail band through onMasterRow.
    void bndDataBeforePrint(report::Band &, bool &print) override { print = false; }

    // The synthetic account's number and name, and its months up to the period; the number is
    // bound as a value.
    bool bSyntetyczne()
    {
        // The state is reset before anything can fail, so on an early return the count is 0 and
        // onMasterRow attaches nothing from the previous group.
        m_iMiesiecy = 0;
        m_sWydrukowane.clear();
        queRepDet->close();
        fb::Field *s = queRep->findField(QStringLiteral("SYNTETYKA"));
        const QString synt = s ? s->asString() : QString();
        // An error while looking up the number and name leaves this synthetic account out, and the
        // report goes on. The query for the months is outside the block, so its errors are passed
        // on.
        try {
            fb::Query konto(queRep->database(), queRep->transaction());
            konto.setSql(QStringLiteral("SELECT NAZWA_WYSWIETLANA, NAZWA FROM JV_PLANKONT WHERE SYNTETYCZNE=1 AND NUMER = ?"));
            konto.params()[0] = synt;
            konto.open();
            // Without a matching entry in the chart of accounts the raw value serves as the number
            // and the name stays empty. Otherwise the display form is used, trimmed.
            m_sNumer = konto.eof() ? synt : konto.fieldByName(QStringLiteral("NAZWA_WYSWIETLANA")).asString().trimmed();
            lblNumer->caption = m_sNumer;
            lblNazwa->caption = konto.eof() ? QString() : konto.fieldByName(QStringLiteral("NAZWA")).asString();
        } catch (const std::exception &) {
            return false;
        }
        queRepDet->setSql(QStringLiteral("SELECT * FROM JV_PREZENTACJA_MIESIAC(:KONTO,:KSIEG,:S_RODZAJ,1) WHERE ID<=:OKRES ORDER BY ID"));
        // The number passed is the display form found above, not the raw SYNTETYKA value, so a
        // change to m_sNumer also changes which months are read.
        queRepDet->paramByName(QStringLiteral("KONTO")) = m_sNumer;
        queRepDet->paramByName(QStringLiteral("KSIEG")) = parametr(queRep, "KSIEG");
        queRepDet->paramByName(QStringLiteral("S_RODZAJ")) = parametr(queRep, "TYP_DOK");
        queRepDet->paramByName(QStringLiteral("OKRES")) = parametr(queRep, "OKRES");
        queRepDet->open();
        // The cursor goes to the end before the rows are counted and then back to the start, so
        // that the detail band begins with the first month.
        queRepDet->last();
        m_iMiesiecy = queRepDet->recordCount();
        queRepDet->first();
        if (m_iMiesiecy == 0)
            queRepDet->close();
        return m_iMiesiecy > 0;
    }

    int m_iMiesiecy = 0;
    // While m_sWydrukowane is empty, the group's months are still waiting to be printed;
    // bSyntetyczne clears it for each new group.
    QString m_sNumer, m_sWydrukowane;
    fb::Query *queRepDet = nullptr;
    report::Band *bndGroupSynt = nullptr, *bndDetail = nullptr;
    report::Label *lblNumer = nullptr, *lblNazwa = nullptr;
};

const RejestracjaWydruku rejestracja020(QStringLiteral("Tfrm020"), [](const ArgumentyWydruku &a) -> TfrmWydruk * {
    return new Tfrm020(a.owner, a.query);
});
// The optional argument is the account's identifier. Without one, or with one that is not a
// number, the value is 0 and the form prints all accounts with turnover.
const RejestracjaWydruku rejestracja022(QStringLiteral("Tfrm022"), [](const ArgumentyWydruku &a) -> TfrmWydruk * {
    return new Tfrm022(a.owner, a.query, a.argument.isValid() ? a.argument.toInt() : 0);
});
const RejestracjaWydruku rejestracja028(QStringLiteral("Tfrm028"), [](const ArgumentyWydruku &a) -> TfrmWydruk * {
    return new Tfrm028(a.owner, a.query);
});

} // namespace
