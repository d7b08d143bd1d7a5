// The presentation by task: a task's paragraphs month by month (W37), or its postings grouped by
// paragraph (W38, or W39 for the task of the current line); a subtotal a paragraph and a task.
#include "tfrmwyborparagraf.h"

#include "printouts/formularze.h"
#include "printouts/tdmrep.h"
#include "printouts/tfrmwydruk.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <sys/formats.h>

namespace {

const QString kMaska = QStringLiteral("### ### ##0.00");

// Gives empty text for a null or closed data set, a missing field and a null value, so the group
// keys can be asked for while the query is not open.
QString tekst(fb::DataSet *ds, const char *pole)
{
    fb::Field *f = ds && ds->active() ? ds->findField(QString::fromLatin1(pole)) : nullptr;
    return f && !f->isNull() ? f->asString() : QString();
}

// Both forms group by task and, within it, by paragraph, and m_bAnal chooses between them. vSumy
// opens a summed statement and vPostingi the single postings, while vUklad builds the matching
// columns. Printed rows add to two running sums, and the footers print and clear them as the
// groups close. The group headers print in the postings form only; in the other they just mark
// where a group begins.
class TfrmZadanie : public TfrmWydruk {
public:
    // bAnalitycznie: the postings (W38, W39); iZadanie above 0: that task only (W39).
    TfrmZadanie(QWidget *owner, fb::Query *query, bool bAnalitycznie, int iZadanie)
        : TfrmWydruk(owner), m_bAnal(bAnalitycznie), m_iZadanie(iZadanie)
    {
        // Comes first because vSumy writes the range into its statement and sParagraf cuts by it.
        TfrmWyborParagraf::vZakres(owner, 0, m_iOd, m_iDo);
        vUklad();
        if (m_bAnal)
            vPostingi(query);
        else
            vSumy(query);
    }

    void vPodstawParametry(QStringList *params) override
    {
        TfrmWydruk::vPodstawParametry(params);
        const QString wydruk = m_bAnal ? QStringLiteral("W38") : QStringLiteral("W37");
        const int od = iLinia(params, 1, wydruk), doOkresu = iLinia(params, 2, wydruk);
        rep()->title = QStringLiteral("PREZENTACJA ZADAŃ I PARAGRAFÓW ") + QStringLiteral("OD ")
                       + (dmRep ? dmRep->sOkresNazwa(od) : QString()) + QStringLiteral(" DO ")
                       + (dmRep ? dmRep->sOkresNazwa(doOkresu) : QString()) + QStringLiteral(" W ROKU ")
                       + (dmRep ? dmRep->sRokObrachunkowy() : QString());
    }

private:
    // Positions count from 1, so the initial 0 and 0 mean no range.
    bool bZakres() const { return m_iOd > 0 && m_iDo >= m_iOd; }
    // The paragraph a row groups by: its characters of the range, or all of it.
    QString sParagraf(fb::DataSet *ds) const
    {
        const QString p = tekst(ds, "PARAGRAF");
        // In the summed form the statement has already cut the paragraph, and cutting again would
        // lose characters: with a range of 2 to 4, "4210" arrives as "210", and a second cut would
        // leave "10". The postings bring the whole symbol and are cut here.
        return bZakres() && m_bAnal ? p.mid(m_iOd - 1, m_iDo - m_iOd + 1) : p;
    }

    void vUklad()
    {
        auto grupa = [this](const char *nazwa, std::function<QVariant()> klucz, qreal wysokosc) {
            auto *g = rep()->addBand(report::BandType::GroupHeader, wysokosc);
            g->setObjectName(QString::fromLatin1(nazwa));
            g->groupKey = std::move(klucz);
            return g;
        };
        // The task's header is added before the paragraph's, which makes it the outer group. In
        // the summed form both have no height.
        bndZadanie = grupa("bndZadanie", [this] { return QVariant(tekst(queRep, "KOD")); }, m_bAnal ? 13 : 0);
        bndParagraf = grupa("bndParagraf", [this] { return QVariant(sParagraf(queRep)); }, m_bAnal ? 13 : 0);
        bndZadanie->beforePrint = [this](report::Band &, bool &print) {
            // Marks the task's first row, the one that shows the name in the summed form. It is
            // set here even though the header itself is not printed there.
            m_bNazwa = true;
            print = m_bAnal;
            m_zadanieKod->caption = tekst(queRep, "KOD");
            m_zadanieNazwa->caption = tekst(queRep, "NAZWA");
        };
        bndParagraf->beforePrint = [this](report::Band &, bool &print) {
            print = m_bAnal;
            qrlParagraf->caption = sParagraf(queRep);
        };
        // Created after the handlers that use them. This works because the handlers reach them
        // through this at print time.
        m_zadanieKod = napis(bndZadanie, QString(), 2, 1, 120, 11, 9, true);
        m_zadanieNazwa = napis(bndZadanie, QString(), 240, 1, 470, 11, 9);
        qrlParagraf = napis(bndParagraf, QString(), 124, 1, 200, 11, 9, true);
        qrlParagraf->setObjectName(QStringLiteral("qrlParagraf"));

        // Builds a footer and ties it to its header. The handler keeps napis_ as a bare pointer,
        // so pass text that outlives the report, such as the literals below.
        auto stopka = [this](const char *nazwa, report::Band *naglowek, const char *napis_, bool paragraf) {
            auto *f = rep()->addBand(report::BandType::GroupFooter, 14);
            f->setObjectName(QString::fromLatin1(nazwa));
            f->frameBottom = true;
            naglowek->groupFooter = f;
            report::Label *opis = napis(f, QString(), 2, 1, m_xKwota - 6, 12, 8, true, Qt::AlignRight);
            report::Label *suma = napis(f, QString(), m_xKwota, 1, 100, 12, 8, true, Qt::AlignRight);
            f->beforePrint = [this, opis, suma, napis_, paragraf](report::Band &, bool &print) {
                // A reference, so that the clearing below reaches the member and not a copy.
                sys::Decimal &d = paragraf ? m_sumaParagrafu : m_sumaZadania;
                // A group whose amounts cancel out, say 120 and -120, gets no total line. Its sum
                // is cleared all the same, so the next group starts from zero.
                print = d > sys::Decimal();
                opis->caption = QString::fromLatin1(napis_) + (paragraf ? m_sParagraf : m_sKod);
                suma->caption = sys::formatNumber(kMaska, d);
                d = sys::Decimal();
            };
            return f;
        };
        // Must be set before the two calls below, as stopka places its labels by it. The values
        // are the left edge of the KWOTA column in each form, repeated in the column tables.
        m_xKwota = m_bAnal ? 360 : 600;
        stopka("bndFootParagraf", bndParagraf, "RAZEM PARAGRAF ", true);
        stopka("bndFootZadanie", bndZadanie, "RAZEM ZADANIE ", false);

        if (!m_bAnal) {
            const struct { const char *napis, *pole; qreal x, w; Qt::Alignment a; bool gruby; } kolumny[] = {
                {"ZADANIE", "KOD", 2, 120, Qt::AlignLeft, true}, {"PARAGRAF", "PARAGRAF", 124, 110, Qt::AlignLeft, true},
                {"Nazwa zadania", "NAZWA", 236, 250, Qt::AlignLeft, false}, {"Miesiąc", "OKRES", 488, 100, Qt::AlignLeft, false},
                {"KWOTA", "KWOTA", 600, 100, Qt::AlignRight, false}};
            for (const auto &k : kolumny) {
                kolumna(QString::fromUtf8(k.napis), k.x, k.w, k.a)->font = report::printFont(9, k.gruby);
                report::DBText *p = pole(QString::fromLatin1(k.pole), k.x, k.w, QLatin1String(k.pole) == QLatin1String("KWOTA") ? kMaska : QString(), k.a);
                if (k.gruby)
                    p->font = report::printFont(8, true);
                if (QLatin1String(k.pole) == QLatin1String("NAZWA"))
                    p->onPrint = [this](report::DBText &, QString &t) {
                        if (!m_bNazwa)
                            t.clear();
                    };
            }
        } else {
            bndColumn->height = 44;
            const struct { const char *napis, *pole; qreal x, w; int wiersz; Qt::Alignment a; } kolumny[] = {
                {"ZADANIE", nullptr, 2, 120, 0, Qt::AlignLeft}, {"PARAGRAF", nullptr, 124, 110, 0, Qt::AlignLeft},
                {"Nazwa zadania", nullptr, 240, 250, 0, Qt::AlignLeft}, {"Numer dok", "NUMER_DOK", 2, 150, 1, Qt::AlignLeft},
                {"LP", "LP", 154, 30, 1, Qt::AlignLeft}, {"Konto WN", "KONTO_WN", 186, 170, 1, Qt::AlignLeft},
                {"KWOTA", "KWOTA", 360, 100, 1, Qt::AlignRight}, {"Konto MA", "KONTO_MA", 470, 170, 1, Qt::AlignLeft},
                {"Numer rachunku", "NR_RACH", 2, 150, 2, Qt::AlignLeft}, {"Treść", "TRESC", 154, 560, 2, Qt::AlignLeft}};
            bndData->height = 24;
            for (const auto &k : kolumny) {
                napis(bndColumn, QString::fromUtf8(k.napis), k.x, 2 + 13 * k.wiersz, k.w, 12, 9, k.wiersz == 0, k.a);
                if (!k.pole)
                    continue;
                report::DBText *p = pole(QString::fromLatin1(k.pole), k.x, k.w,
                                         QLatin1String(k.pole) == QLatin1String("KWOTA") ? kMaska : QString(), k.a);
                p->setGeometry(k.x, 1 + 11 * (k.wiersz - 1), k.w, 10);
            }
        }
        vDodajSume(QStringLiteral("KWOTA"), m_xKwota, 100, kMaska);
    }

    // The task's paragraphs month by month: the caller's statement summed, its values by position.
    void vSumy(fb::Query *query)
    {
        // A range of 2 to 4 gives FROM 2 FOR 3. The same expression goes into the select list, the
        // grouping and the order, and the three have to stay identical for the rows to match the
        // printed groups.
        const QString wyrazenie = bZakres() ? QStringLiteral("SUBSTRING( PARAGRAF FROM %1 FOR %2) ").arg(m_iOd).arg(m_iDo - m_iOd + 1)
                                            : QStringLiteral("PARAGRAF");
        const QString warunek = query && query->sql().size() > 1 ? query->sql().at(1) : QString();
        // Values are bound by position. The five procedure parameters stand ahead of those in the
        // caller's condition, so the caller's statement must hold its parameters in that same
        // order.
        QVariantList wartosci;
        for (int i = 0; query && i < query->params().count(); ++i)
            wartosci << query->params()[i].value();
        vOtworzWlasne(query,
                      QStringLiteral("select KOD,NAZWA,OKRES,OKRES_ID,sum(KWOTA) AS KWOTA,") + wyrazenie
                          + QStringLiteral(" AS PARAGRAF from JV_PREZENTACJA_ZADANIE( :OKRES_START,:OKRES_END,:KSIEGOWANY,:BILANS,:TYLKO_PARAGRAF) \n")
                          + warunek + QStringLiteral("\ngroup by KOD,NAZWA,OKRES,OKRES_ID,") + wyrazenie + QStringLiteral(" order by KOD,")
                          + wyrazenie + QStringLiteral(",OKRES_ID"),
                      wartosci);
    }

    // The postings, each task's paragraphs in order; one task only when one is given (bound).
    void vPostingi(fb::Query *query)
    {
        QStringList sql = query ? query->sql() : QStringList();
        while (sql.size() < 3)
            sql << QString();
        QVariantList wartosci;
        for (int i = 0; query && i < query->params().count(); ++i)
            wartosci << query->params()[i].value();
        if (m_iZadanie > 0) {
            sql[1] = sql[1].trimmed().isEmpty() ? QStringLiteral(" WHERE ID = :ID_ZADANIA")
                                                : sql[1] + QStringLiteral(" AND ( ID = :ID_ZADANIA ) ");
            // Appended last because :ID_ZADANIA stands at the end of the condition, behind the
            // parameters that were already there.
            wartosci << m_iZadanie;
        }
        sql[2] = QStringLiteral("ORDER BY KOD ASC ,PARAGRAF ASC");
        vOtworzWlasne(query, sql.join(QLatin1Char('\n')), wartosci);
    }

    void bndColumnBeforePrint(report::Band &band, bool &print) override
    {
        TfrmWydruk::bndColumnBeforePrint(band, print);
        // Clears what an earlier run, such as the preview, may have left in the sums.
        if (band.report()->pageNumber() == 1)
            m_sumaParagrafu = m_sumaZadania = sys::Decimal();
    }

    void bndDataAfterPrint(report::Band &band, bool printed) override
    {
        TfrmWydruk::bndDataAfterPrint(band, printed);
        // Cleared even if the row was not printed, so the name belongs to the task's first row and
        // does not move on to a later one.
        m_bNazwa = false;
        if (!printed)
            return;
        fb::DataSet *ds = band.report()->dataSet;
        fb::Field *k = ds->findField(QStringLiteral("KWOTA"));
        // A null amount adds nothing, but the row's task and paragraph are still kept for the
        // footers.
        if (k && !k->isNull()) {
            m_sumaParagrafu += k->asDecimal();
            m_sumaZadania += k->asDecimal();
        }
        // The footers print once the next group is current: this row's texts are kept now.
        m_sKod = tekst(ds, "KOD");
        m_sParagraf = sParagraf(ds);
    }

    bool m_bAnal;
    // 0 stands for no restriction, and vPostingi then leaves the condition as the caller wrote it.
    int m_iZadanie;
    int m_iOd = 0, m_iDo = 0;
    qreal m_xKwota = 0;
    bool m_bNazwa = false;
    QString m_sKod, m_sParagraf;
    // Both sums take the same amounts and differ in when they are cleared: one as the paragraph
    // closes, the other as the task does.
    sys::Decimal m_sumaParagrafu, m_sumaZadania;
    report::Band *bndZadanie = nullptr, *bndParagraf = nullptr;
    report::Label *m_zadanieKod = nullptr, *m_zadanieNazwa = nullptr, *qrlParagraf = nullptr;
};

// The summed form takes no task, so the argument is not read here.
const RejestracjaWydruku rejestracja037(QStringLiteral("Tfrm037"), [](const ArgumentyWydruku &a) -> TfrmWydruk * {
    return new TfrmZadanie(a.owner, a.query, false, 0);
});
// The argument is the task's id. An empty one gives 0, as does text that toInt cannot read, and
// the postings are then not narrowed to a task.
const RejestracjaWydruku rejestracja038(QStringLiteral("Tfrm038"), [](const ArgumentyWydruku &a) -> TfrmWydruk * {
    return new TfrmZadanie(a.owner, a.query, true, a.argument.toString().isEmpty() ? 0 : a.argument.toString().toInt());
});

} // namespace
