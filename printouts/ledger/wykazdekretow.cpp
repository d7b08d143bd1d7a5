/*
 * Opens the caller's list statement again for a printout and supplies what its groups and
 * subtotals need. vOtworzListe puts in the condition and attaches the rows. vPodstawParametry
 * fills the two head lines and finds the sort column, whose value kluczGrupy then reads from the
 * query as the group key. The key stays null until the query is open and the column name is known.
 */
#include "wykazdekretow.h"

#include "printouts/tdmrep.h"

#include "corelib/session/sesja.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <sys/formats.h>

TfrmWykazDekretowBaza::TfrmWykazDekretowBaza(QWidget *owner, bool bPoziomo, const QString &sWydruk)
    : TfrmWydruk(owner, bPoziomo), m_sWydruk(sWydruk)
{
    _sysOkres = naglowek(QStringLiteral("_sysOkres"), 0, 0, 200, 9, true);
    _sysFiltr = naglowek(QStringLiteral("_sysFiltr"), 0, 13, 200, 9, true);
}

// Raises only the letters a to z; accented letters stay as they are.
QString TfrmWykazDekretowBaza::sDuze(const QString &s)
{
    QString w = s;
    for (QChar &c : w)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return w;
}

// A missing data set, a missing field and a null value all give zero, so the result can be added
// without further checks.
sys::Decimal TfrmWykazDekretowBaza::kwota(fb::DataSet *ds, const char *pole)
{
    fb::Field *f = ds ? ds->findField(QString::fromLatin1(pole)) : nullptr;
    return f && !f->isNull() ? f->asDecimal() : sys::Decimal();
}

QString TfrmWykazDekretowBaza::tekst(fb::DataSet *ds, const char *pole)
{
    fb::Field *f = ds ? ds->findField(QString::fromLatin1(pole)) : nullptr;
    return f && !f->isNull() ? f->asString() : QString();
}

void TfrmWykazDekretowBaza::vOtworzListe(fb::Query *query, const QStringList *params)
{
    // The report lets go of the rows before the query closes. With no caller's query it stays
    // without a data set.
    rep()->dataSet = nullptr;
    queRep->close();
    if (!query)
        return;
    if (dmMain)
        sesjaMain()->vPrzydzielDane(queRep, query->database(), query->transaction(), false);
    queRep->setSql(query->sql());
    // Only the first parameter is filled. Without params the condition " a.ID>0 " stands in its
    // place.
    if (queRep->params().count() > 0)
        queRep->params()[0] = params ? sLinia(params, 0, m_sWydruk) : QStringLiteral(" a.ID>0 ");
    queRep->open();
    if (dmMain) {
        sesjaMain()->vPodstawMaskaDouble(queRep, QString());
        sesjaMain()->vPodstawMaskaTime(queRep);
    }
    rep()->dataSet = queRep;
    vPoliczRekordy();
}

void TfrmWykazDekretowBaza::vPodstawParametry(QStringList *params)
{
    TfrmWydruk::vPodstawParametry(params);
    auto dopasuj = [](report::Label *l, const QString &t) {
        l->caption = t;
        l->width = report::textWidth(l->font, t) + 4;
    };
    dopasuj(_sysOkres, sDuze(sLinia(params, 1, m_sWydruk)));
    dopasuj(_sysFiltr, sDuze(sLinia(params, 2, m_sWydruk)));
    m_bSumySynt = iLinia(params, 3, m_sWydruk) == 1;
    // The sort column stands two lines after "PARAMS_END", between the sort caption and "SORT_END".
    m_sKolumna.clear();
    const int koniec = int(params->indexOf(QStringLiteral("PARAMS_END")));
    // At least four lines must follow the marker. With "PARAMS_END" at index 5 the list needs 10
    // lines, and the column is read from index 7.
    if (koniec >= 0 && params->size() - koniec - 1 >= 4)
        m_sKolumna = params->at(koniec + 2).trimmed();
    vPoliczRekordy();
}

QVariant TfrmWykazDekretowBaza::kluczGrupy() const
{
    // Only a column of the list's rows groups; any other name leaves one group of all rows.
    fb::Field *f = m_sKolumna.isEmpty() || !queRep->active() ? nullptr : queRep->findField(m_sKolumna);
    return f ? f->value() : QVariant();
}

void TfrmWykazDekretowBaza::vSaldoSyntetyczne(const QString &sSyntetyka, const sys::Decimal &dWn, const sys::Decimal &dMa,
                                             const sys::Decimal &dSaldoWn, const sys::Decimal &dSaldoMa,
                                             report::Label *lblWn, report::Label *lblMa) const
{
    const QString maska = QStringLiteral("### ### ##0.00");
    sys::Decimal wn, ma;
    // A two-sided account shows both balances untouched. Otherwise the larger of dWn and dMa picks
    // the side, and the balances give the amount: 500 against 300 with balances 250 and 50 shows
    // 200 on the first side. Equal non-zero sums go to the second side.
    if (dmRep && dmRep->bSprawdzSaldoDwustronne(sSyntetyka)) {
        wn = dSaldoWn;
        ma = dSaldoMa;
    } else if (!dWn.isZero() && !dMa.isZero()) {
        if (dWn > dMa)
            wn = dSaldoWn - dSaldoMa;
        else
            ma = dSaldoMa - dSaldoWn;
    } else if (!dWn.isZero()) {
        wn = dSaldoWn;
    } else if (!dMa.isZero()) {
        ma = dSaldoMa;
    }
    lblWn->caption = sys::formatNumber(maska, wn);
    lblMa->caption = sys::formatNumber(maska, ma);
}
