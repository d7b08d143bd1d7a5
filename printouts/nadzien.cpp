// The settlement items open on a day: one line per payment date with its sums and balance
// (101), and every item by payment date with a summary of each date of two items or more
// (115; 116 for the payment date of the window's current row).
#include "formularze.h"
#include "tdmrep.h"
#include "tfrmwydruk.h"

#include "corelib/session/sesja.h"

#include <fb/database.h>
#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/transaction.h>
#include <report/report.h>
#include <sys/decimal.h>
#include <sys/formats.h>
#include <ui/messagebox.h>
#include <ui/failures.h>

namespace {

// What both printouts read from the window's lines. The query takes the parsed day, while the
// title shows the text.
struct Zakres {
    QString sDzien;       // as the window wrote it
    QDate dzien;
    QVariant od, doKonta; // account symbols; null: no bound
    QString warunek;      // the condition of the window's user filter, as its filter builder made it
};

// The window's lines: the day, the two bounds (a symbol in quotes, or NULL), the condition.
Zakres zakres(const QStringList &l)
{
    Zakres z;
    // The session's program date stands for today; the computer's date is used only when there is
    // no session.
    const QDate dzis = dmMain ? sesjaMain()->PobierzProgramData().date() : QDate::currentDate();
    z.sDzien = dzis.toString(QStringLiteral("yyyy-MM-dd"));
    // The four lines count only together. A shorter list means today, no bounds and no condition.
    if (l.size() > 3) {
        z.sDzien = l[0];
        auto granica = [](const QString &s) -> QVariant {
            const QString t = s.trimmed();
            // The test comes before the quotes are removed, so a bare NULL in any letter case
            // means no bound, while 'NULL' in quotes remains an ordinary symbol.
            if (t.isEmpty() || t.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
                return {};
            QString w = t;
            // The length test keeps a lone quote from serving as both the opening and the closing
            // one. Inside the quotes a doubled quote becomes a single one: 'A''B' gives A'B.
            if (w.size() >= 2 && w.startsWith(QLatin1Char('\'')) && w.endsWith(QLatin1Char('\'')))
                w = w.mid(1, w.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
            return w;
        };
        z.od = granica(l[1]);
        z.doKonta = granica(l[2]);
        z.warunek = l[3].trimmed();
    }
    QString d = z.sDzien;
    // Days written with slashes are read too: 2024/03/05 becomes 2024-03-05. Text that still does
    // not parse falls back to today.
    d.replace(QLatin1Char('/'), QLatin1Char('-'));
    z.dzien = QDate::fromString(d, QStringLiteral("yyyy-MM-dd"));
    if (!z.dzien.isValid())
        z.dzien = dzis;
    return z;
}

// The condition may come with or without its own WHERE, in any letter case. It has to be trimmed
// beforehand, as zakres does, since a leading space would hide the word. An empty condition gives
// an empty line in the statement.
QString sWhere(const QString &warunek)
{
    if (warunek.isEmpty())
        return {};
    return warunek.startsWith(QLatin1String("WHERE"), Qt::CaseInsensitive) ? warunek : QStringLiteral("WHERE ") + warunek;
}

// Nets two sums to one side: 120 and 50 give 70 and 0, 50 and 120 give 0 and 70, and equal sums
// give 0 on both. When only one sum is non-zero it is taken over as it stands, sign included.
void vSaldo(const sys::Decimal &wn, const sys::Decimal &ma, sys::Decimal &sWn, sys::Decimal &sMa)
{
    sWn = sMa = sys::Decimal();
    if (!wn.isZero() && !ma.isZero()) {
        if (wn > ma)
            sWn = wn - ma;
        else if (ma > wn)
            sMa = ma - wn;
    } else if (!wn.isZero()) {
        sWn = wn;
    } else if (!ma.isZero()) {
        sMa = ma;
    }
}

// Everything happens in the constructor: layout, statement, opening, record count and title. The
// two balance columns have no field in the statement, so bndDataBeforePrint works them out for
// each row and bndDataAfterPrint adds them to the totals.
class Tfrm101 : public TfrmWydruk {
public:
    Tfrm101(QWidget *owner, fb::Query *callerQuery, QStringList *params) : TfrmWydruk(owner)
    {
        TfrmWydruk::vPodstawParametry(params);
        const Zakres z = zakres(params ? *params : QStringList());
        const QString maska = QStringLiteral("### ### ##0.00");
        kolumna(QStringLiteral("Data"), 2, 120);
        // The session's date format wins when it is set; the system's short format is the
        // fallback.
        const QString fmt = dmMain && !sesjaMain()->PobierzFormatDaty().isEmpty() ? sesjaMain()->PobierzFormatDaty() : sys::shortDateFormat();
        pole(QStringLiteral("DATA_PLATNOSCI"), 2, 120, fmt);
        const char *kN[] = {"Kwota WN", "Kwota MA", "Saldo WN", "Saldo MA"};
        const char *kS[] = {"WN", "MA", "SWN", "SMA"};
        for (int i = 0; i < 4; ++i) {
            const qreal l = 260 + 112 * i;
            kolumna(QString::fromLatin1(kN[i]), l, 108, Qt::AlignRight);
            // WN and MA are bound to fields of the statement. The balances get plain labels, kept
            // in qrlSaldoWN and qrlSaldoMA to be filled before each row prints.
            if (i < 2) {
                pole(QString::fromLatin1(kS[i]), l, 108, QStringLiteral("#0.00"), Qt::AlignRight);
            } else {
                auto *e = bndData->add<report::Label>();
                e->font = report::printFont(8);
                e->autoSize = false;
                e->alignment = Qt::AlignRight | Qt::AlignVCenter;
                e->setGeometry(l, 1, 108, bndData->height - 2);
                (i == 2 ? qrlSaldoWN : qrlSaldoMA) = e;
            }
            // The totals are added in column order, so entries 2 and 3 of m_sumy belong to the two
            // balances. bndDataAfterPrint relies on these positions; a column put in before them
            // would shift both.
            vDodajSume(QString::fromLatin1(kS[i]), l, 108, maska);
        }
        try {
            if (callerQuery && dmMain) {
                sesjaMain()->vPrzydzielDane(queRep, callerQuery->database(), callerQuery->transaction(), false);
                sesjaMain()->vPodstawMaskaDouble(queRep, QString());
                sesjaMain()->vPodstawMaskaTime(queRep);
            }
            // The condition stands between FROM and GROUP BY, so it picks single items before they
            // are summed by date.
            queRep->setSql(QStringList{QStringLiteral("SELECT DATA_PLATNOSCI,sum(KWOTA_WN) AS WN, SUM(KWOTA_MA) AS MA "
                                                      "FROM JV_ROZRACHUNKI_NA_DZIEN(:DZIEN,:KONTO_START,:KONTO_KONIEC)"),
                                       sWhere(z.warunek), QStringLiteral("GROUP BY DATA_PLATNOSCI"),
                                       QStringLiteral("ORDER BY DATA_PLATNOSCI")});
            queRep->paramByName(QStringLiteral("DZIEN")).setValue(QDateTime(z.dzien, QTime(0, 0)));
            queRep->paramByName(QStringLiteral("KONTO_START")).setValue(z.od);
            queRep->paramByName(QStringLiteral("KONTO_KONIEC")).setValue(z.doKonta);
            queRep->open();
            // The rows are attached only after the query has opened, so the report is not tied to
            // a query that failed.
            rep()->dataSet = queRep;
        } catch (const std::exception &e) {
            // The query's error, not an empty report that would read as "nothing to settle".
            queRep->close();
            rep()->dataSet = nullptr;
            throw std::runtime_error(QStringLiteral("Wydruk W101: nie odczytano rozrachunków na dzień.\n\n%1")
                                         .arg(ui::failureText(e))
                                         .toStdString());
        }
        vPoliczRekordy();
        rep()->title = QStringLiteral("WYKAZ ROZRACHUNKÓW DO ROZLICZENIA NA DZIEŃ ") + z.sDzien;
    }

    // The constructor has already used the parameters, so a later call has nothing left to do.
    void vPodstawParametry(QStringList *) override {}

private:
    void bndDataBeforePrint(report::Band &band, bool &print) override
    {
        fb::DataSet *ds = band.report()->dataSet;
        const fb::Field *wn = ds->findField(QStringLiteral("WN")), *ma = ds->findField(QStringLiteral("MA"));
        // A missing or null sum counts as zero. The results stay in m_sWn and m_sMa, because
        // bndDataAfterPrint needs the same figures once the row has printed.
        vSaldo(wn && !wn->isNull() ? wn->asDecimal() : sys::Decimal(), ma && !ma->isNull() ? ma->asDecimal() : sys::Decimal(),
               m_sWn, m_sMa);
        qrlSaldoWN->caption = sys::formatNumber(QStringLiteral("### ### ### ##0.00"), m_sWn);
        qrlSaldoMA->caption = sys::formatNumber(QStringLiteral("### ### ### ##0.00"), m_sMa);
        print = true;
    }
    void bndDataAfterPrint(report::Band &band, bool printed) override
    {
        TfrmWydruk::bndDataAfterPrint(band, printed);
        if (!printed)
            return;
        // These totals are sums of the daily balances, not the balance of the sums. Days of 100/40
        // and 20/50 give balances 60 and 30 on opposite sides, and both stay in the totals,
        // although the sums 120 and 90 would net to 30.
        m_sumy[2].dStrona += m_sWn;
        m_sumy[2].dRazem += m_sWn;
        m_sumy[3].dStrona += m_sMa;
        m_sumy[3].dRazem += m_sMa;
    }

    report::Label *qrlSaldoWN = nullptr, *qrlSaldoMA = nullptr;
    sys::Decimal m_sWn, m_sMa;
};

// Lists single items and sums them by payment date in its own counters. Its constructor builds the
// layout, opens the query in the form's own transaction and sets the title. A valid sPlatnosc
// narrows the list to one payment date; any other text leaves all dates in.
class Tfrm115 : public TfrmWydruk {
public:
    Tfrm115(QWidget *owner, fb::Query *callerQuery, QStringList *params, const QString &sPlatnosc) : TfrmWydruk(owner, true)
    {
        TfrmWydruk::vPodstawParametry(params);
        const Zakres z = zakres(params ? *params : QStringList());
        vUklad();
        // A short read-only transaction of the form's own on the window's database.
        if (callerQuery && callerQuery->database()) {
            // The form is the transaction's parent and destroys it along with itself.
            m_tr = new fb::Transaction(callerQuery->database(), this);
            m_tr->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait"),
                             QStringLiteral("read")});
        }
        try {
            // Thrown inside the try, so a missing connection gets the same clean-up and the same
            // message heading as a failed query.
            if (!m_tr)
                throw std::runtime_error("Brak połączenia z bazą danych.");
            m_tr->start();
            queRep->close();
            queRep->setDatabase(callerQuery->database());
            queRep->setTransaction(m_tr);
            QString warunek = sWhere(z.warunek);
            const QDate platnosc = QDate::fromString(sPlatnosc, QStringLiteral("yyyy-MM-dd"));
            // The date test joins an existing condition with AND, or opens the WHERE itself when
            // there is none. The cast drops any time of day, so the comparison is by calendar day.
            if (platnosc.isValid())
                warunek += (warunek.isEmpty() ? QStringLiteral("WHERE ") : QStringLiteral(" AND "))
                           + QStringLiteral("CAST(DATA_PLATNOSCI AS DATE) = :PLATNOSC");
            // The order by date is what makes the groups work: unsorted rows would split one date
            // into several groups, each with a summary of its own.
            queRep->setSql(QStringList{QStringLiteral("SELECT * FROM JV_ROZRACHUNKI_NA_DZIEN(:DZIEN,:KONTO_START,:KONTO_KONIEC)"),
                                       warunek, QStringLiteral("ORDER BY DATA_PLATNOSCI")});
            queRep->paramByName(QStringLiteral("DZIEN")).setValue(QDateTime(z.dzien, QTime(0, 0)));
            queRep->paramByName(QStringLiteral("KONTO_START")).setValue(z.od);
            queRep->paramByName(QStringLiteral("KONTO_KONIEC")).setValue(z.doKonta);
            // The parameter exists only when the date test was added above, so both places must
            // ask the same question.
            if (platnosc.isValid())
                queRep->paramByName(QStringLiteral("PLATNOSC")).setValue(platnosc);
            queRep->open();
            rep()->dataSet = queRep;
        } catch (const std::exception &e) {
            queRep->close();
            rep()->dataSet = nullptr;
            throw std::runtime_error(QStringLiteral("Wydruk W115: nie odczytano rozrachunków na dzień.\n\n%1")
                                         .arg(ui::failureText(e))
                                         .toStdString());
        }
        vPoliczRekordy();
        rep()->title = QStringLiteral("WYKAZ ROZRACHUNKÓW DO ROZLICZENIA NA DZIEN ") + z.sDzien;
    }

    void vPodstawParametry(QStringList *) override {}

private:
    void vUklad()
    {
        report::Report *r = rep();
        const QString fmt = dmMain && !sesjaMain()->PobierzFormatDaty().isEmpty() ? sesjaMain()->PobierzFormatDaty() : sys::shortDateFormat();
        bndHeader->frameBottom = true;
        const struct { const char *t, *pole; qreal l, w; Qt::Alignment al; } kK[] = {
            {"Data płatności", "DATA_PLATNOSCI", 2, 90, Qt::AlignHCenter}, {"Numer rach", "RACH_PAR", 94, 150, Qt::AlignLeft},
            {"Konto", "KONTO_KONTO", 246, 120, Qt::AlignLeft}, {"Kwota WN", "KWOTA_WN", 368, 110, Qt::AlignRight},
            {"Kwota MA", "KWOTA_MA", 480, 110, Qt::AlignRight}, {"Numer dokumentu", "DOK_NUMER_DOK", 592, 140, Qt::AlignLeft},
            {"LP", "DEKRET_LP", 734, 40, Qt::AlignHCenter}, {"Data operacji", "DATA_OPERACJI", 776, 90, Qt::AlignHCenter},
            {"Okres", "OKRES_NAZWA", 868, 170, Qt::AlignLeft}};
        for (const auto &k : kK) {
            kolumna(QString::fromUtf8(k.t), k.l, k.w, k.al);
            // The start of the field's name picks the format: KWOTA takes the amount mask, DATA
            // the date format, and the rest print without one.
            const QByteArray p(k.pole);
            // Both amounts in one mask.
            pole(QString::fromLatin1(k.pole), k.l, k.w,
                 p.startsWith("KWOTA") ? QStringLiteral("### ### ##0.00") : (p.startsWith("DATA") ? fmt : QString()), k.al);
        }
        auto *grupa = r->addBand(report::BandType::GroupHeader, 9);
        grupa->setObjectName(QStringLiteral("bndGroupParagraf"));
        grupa->groupKey = [this] { return queRep->fieldByName(QStringLiteral("DATA_PLATNOSCI")).value(); };
        // The date is noted when the group opens, so the summary below can name it without reading
        // the query again.
        grupa->afterPrint = [this](report::Band &, bool) {
            m_dzien = queRep->fieldByName(QStringLiteral("DATA_PLATNOSCI")).asDateTime().date();
        };
        auto *stopka = r->addBand(report::BandType::GroupFooter, 32);
        stopka->setObjectName(QStringLiteral("bndFootParagraf"));
        stopka->frameBottom = true;
        grupa->groupFooter = stopka;
        auto etykieta = [stopka](const QString &t, qreal l, qreal top, qreal w, bool gruba) {
            auto *e = stopka->add<report::Label>(t);
            e->font = report::printFont(report::pointsToPixels(8), gruba);
            e->autoSize = false;
            e->alignment = Qt::AlignRight | Qt::AlignVCenter;
            e->setGeometry(l, top, w, 13);
            return e;
        };
        const qreal kX[] = {368, 480, 592, 704};
        const char *kN[] = {"Suma WN", "Suma MA", "Saldo WN", "Saldo MA"};
        std::vector<report::Label *> w;
        // Each column gets a bold heading with its value label beneath. Only the value labels go
        // into w, in the order of kN, and beforePrint fills them by index.
        for (int i = 0; i < 4; ++i) {
            etykieta(QString::fromLatin1(kN[i]), kX[i], 2, 110, true);
            w.push_back(etykieta({}, kX[i], 16, 110, false));
        }
        auto *qrlData = etykieta({}, 2, 16, 362, true);
        qrlData->setObjectName(QStringLiteral("qrlData"));
        // The vector w is copied into the handler because the local one ends with vUklad, while
        // the handler runs later, during printing.
        stopka->beforePrint = [this, w, qrlData, fmt](report::Band &, bool &print) {
            // One item needs no summary, as its own line already shows the amounts. Items of 100
            // and 50 on the first side and 30 on the second print 150, 30, a balance of 120 and 0.
            print = m_pozycji >= 2;
            const QString maska = QStringLiteral("### ### ### ##0.00");
            qrlData->caption = QStringLiteral("PODSUMOWANIE Z DNIA ") + sys::formatDate(fmt, m_dzien) + QStringLiteral(" : ");
            w[0]->caption = sys::formatNumber(maska, m_wn);
            w[1]->caption = sys::formatNumber(maska, m_ma);
            w[2]->caption = sys::formatNumber(maska, m_wn > m_ma ? m_wn - m_ma : sys::Decimal());
            w[3]->caption = sys::formatNumber(maska, m_ma > m_wn ? m_ma - m_wn : sys::Decimal());
        };
        // The reset does not ask whether the footer was printed, so a date with a single item
        // leaves nothing behind for the next one.
        stopka->afterPrint = [this](report::Band &, bool) {
            m_pozycji = 0;
            m_wn = m_ma = sys::Decimal();
        };
    }

    void bndColumnBeforePrint(report::Band &band, bool &print) override
    {
        TfrmWydruk::bndColumnBeforePrint(band, print);
        // A run begins at page 1 with empty counters, even if an earlier run stopped in the middle
        // of a date.
        if (band.report()->pageNumber() == 1) {
            m_pozycji = 0;
            m_wn = m_ma = sys::Decimal();
        }
    }
    void bndDataAfterPrint(report::Band &band, bool printed) override
    {
        if (!printed)
            return;
        // The item counts even when both its amounts are null, since the footer's threshold is
        // about lines and not about sums.
        ++m_pozycji;
        const fb::Field *wn = queRep->findField(QStringLiteral("KWOTA_WN")), *ma = queRep->findField(QStringLiteral("KWOTA_MA"));
        if (wn && !wn->isNull())
            m_wn += wn->asDecimal();
        if (ma && !ma->isNull())
            m_ma += ma->asDecimal();
    }

    // Stays null when the caller has no query or no database, and the constructor then throws.
    fb::Transaction *m_tr = nullptr;
    QDate m_dzien;
    int m_pozycji = 0;
    sys::Decimal m_wn, m_ma;
};

const RejestracjaWydruku r101(QStringLiteral("Tfrm101"), [](const ArgumentyWydruku &a) -> TfrmWydruk * {
    return new Tfrm101(a.owner, a.query, a.params);
});
// The argument carries the payment date as yyyy-MM-dd text. An empty one is no valid date, so the
// full list is printed.
const RejestracjaWydruku r115(QStringLiteral("Tfrm115"), [](const ArgumentyWydruku &a) -> TfrmWydruk * {
    return new Tfrm115(a.owner, a.query, a.params, a.argument.toString());
});

} // namespace
