#include "tdm2.h"

#include "corelib/lists/cstanlisty.h"
#include "corelib/session/nowyzbior.h"
#include "corelib/session/sesja.h"

#include <fb/database.h>
#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>

#include <QStringList>

TDM2 *DM2 = nullptr;

namespace {

// Names are matched exactly, case included, and go into the order line behind "a.".
// NR_MAGAZYNU_look and NUMER_DOK_look are left out because they are aliases of the select, not
// columns of the table.
const QStringList &kolumnyPorzadku()
{
    static const QStringList k = {QStringLiteral("ID"), QStringLiteral("ID_OKRESU"), QStringLiteral("ID_MAGAZYNU"),
                                  QStringLiteral("ID_KONTRAHENTA"), QStringLiteral("ID_DOKUMENTU_JV"), QStringLiteral("NR_FAKTURY"),
                                  QStringLiteral("ID_FAKTURY"), QStringLiteral("NR_DOKUMENTU"), QStringLiteral("DATA_DOKUMENTU"),
                                  QStringLiteral("KOREKTA"), QStringLiteral("WARTOSC"), QStringLiteral("DODAL"),
                                  QStringLiteral("DATA_DODANIA"), QStringLiteral("ZMIENIL"), QStringLiteral("DATA_ZMIANY")};
    return k;
}

fb::Query *zbior(QObject *wlasciciel, const char *nazwa, fb::DataSource **zrodlo)
{
    // The setters address these strings by position, so inserting or merging one would put a
    // source, condition or order in the wrong place.
    fb::Query *q = nowyZbior(wlasciciel, QString::fromLatin1(nazwa), QStringList{QStringLiteral("select"),
                          QStringLiteral("a.*, (select m.NR_MAGAZYNU from KL_MAGAZYNY m where m.ID = a.ID_MAGAZYNU) as NR_MAGAZYNU_look, "
                                         "(select d.NUMER_DOK from JV_DOKUMENTY d where d.ID = a.ID_DOKUMENTU_JV) as NUMER_DOK_look"),
                          QStringLiteral("from "), QStringLiteral(" RE_PZ a"), QStringLiteral("where "),
                          QStringLiteral("a.ID_KODU_DOK=1"), QStringLiteral(" and a.ID_FAKTURY=-1"), QStringLiteral(" "),
                          QStringLiteral("order by"), QStringLiteral("a.NR_DOKUMENTU")},
                             zrodlo);
    // Dates by the session's format, values at the grosz.
    q->afterOpen = [](fb::DataSet &d) {
        if (fb::Field *f = d.findField(QStringLiteral("DATA_DOKUMENTU")))
            f->displayFormat = dmMain ? sesjaMain()->PobierzFormatDaty() : QStringLiteral("dd/mm/yyyy");
        if (fb::Field *f = d.findField(QStringLiteral("WARTOSC")))
            f->displayFormat = QStringLiteral("### ### ### #00.00");
    };
    if (dmMain)
        sesjaMain()->vPrzydzielDane(q, sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, false);
    return q;
}

} // namespace

TDM2::TDM2(QObject *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("DM2"));
    queXQ = zbior(this, "queXQ", &dscXQ);
    queXQ2 = zbior(this, "queXQ2", &dscXQ2);
    DM2 = this;
}

TDM2::~TDM2()
{
    // A module made later takes DM2 over, so an older one must not clear it.
    if (DM2 == this)
        DM2 = nullptr;
}

bool TDM2::bUstawZrodlo()
{
    m_bZXq = false;
    if (dmMain) {
        fb::Transaction tr(sesjaMain()->dbGlowna);
        auto p = fb::executeQuery(sesjaMain()->dbGlowna, &tr, QStringLiteral("SELECT FIRST 1 COALESCE(CZY_PZ_Z_XQ, 0) FROM RE_PARAMETRY"));
        m_bZXq = !p->eof() && p->field(0).asInteger() == 1;
        p->close();
        tr.commit();
    }
    // A dataset already on this source stays open (the list under its picker keeps its rows).
    const QString sZrodlo = QLatin1Char(' ') + sTabela() + QStringLiteral(" a");
    for (fb::Query *q : {queXQ, queXQ2}) {
        // The comparison is exact, leading space included: " RE_PZ a" from zbior has to equal the
        // text built here, or the first call would close a dataset that already has the right
        // source.
        if (q->sql()[3] == sZrodlo)
            continue;
        if (q->active())
            q->close();
        q->sql()[3] = sZrodlo;
    }
    return m_bZXq;
}

QString TDM2::sTabela() const
{
    return m_bZXq ? QStringLiteral("XQ_DOKUMENTY") : QStringLiteral("RE_PZ");
}

void TDM2::vUstawWarunek(fb::Query *q, int iKod, const QString &sWarunek)
{
    if (q->active())
        q->close();
    // Code 5 gives "a.ID_KODU_DOK= 5". sWarunek follows unchanged on the next line, so a condition
    // has to bring its own leading "and".
    q->sql()[5] = QStringLiteral("a.ID_KODU_DOK= ") + QString::number(iKod);
    q->sql()[6] = sWarunek;
}

bool TDM2::bUstawPorzadek(fb::Query *q, const QString &sKolumna, bool bRosnaco)
{
    // Refused before the close, so an unknown column leaves an open dataset and its order as they
    // were.
    if (!kolumnyPorzadku().contains(sKolumna))
        return false;
    if (q->active())
        q->close();
    // The key last, so rows of one value keep one order and a row is found again after a re-read.
    q->sql()[9] = CStanListy::sPorzadekSql(QStringLiteral("a.") + sKolumna, false, bRosnaco)
                  + (sKolumna == QLatin1String("ID") ? QString() : QStringLiteral(", a.ID"));
    return true;
}
