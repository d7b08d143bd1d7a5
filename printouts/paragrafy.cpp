// Settlements by paragraph: one row per paragraph with page sums (150), and every settlement
// item under its paragraph with a summary per paragraph, for one paragraph (151) or all (152).
#include "formularze.h"
#include "parametrywydruku.h"
#include "tdmrep.h"
#include "tfrmwydruk.h"

#include "corelib/session/sesja.h"
#include <corelib/lists/cstanlisty.h>

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <report/report.h>
#include <sys/decimal.h>
#include <sys/formats.h>
#include <ui/messagebox.h>
#include <ui/failures.h>

#include <QPointer>

namespace {

// Entry 1 of the parameter list selects the ending: 1 and 2 add the day from entry 2, 3 adds the
// name of the period whose number is in entry 3, and other values leave the title without one.
// Without dmRep the year and the period name stay empty.
QString sTytul(const QStringList &linie, int iWydruk)
{
    const int typ = parametry::iLinia(linie, 1, iWydruk);
    QString t = QStringLiteral("WYKAZ ROZRACHUNKÓW DO ROZLICZENIA WG PARAGRAFÓW ") + (dmRep ? dmRep->sRokObrachunkowy() : QString());
    if (typ == 1 || typ == 2)
        t += QStringLiteral(" NA DZIEŃ ") + parametry::sLinia(linie, 2, iWydruk);
    else if (typ == 3)
        t += QStringLiteral(" NA KONIEC OKRESU ") + (dmRep ? dmRep->sOkresNazwa(parametry::iLinia(linie, 3, iWydruk)) : QString());
    return t;
}

class Tfrm150 : public TfrmWydruk {
public:
    Tfrm150(QWidget *owner, fb::Query *callerQuery) : TfrmWydruk(owner)
    {
        bndHeader->height = 20;
        kolumna(QStringLiteral("Paragraf"), 2, 300, Qt::AlignHCenter);
        pole(QStringLiteral("PARAGRAF"), 2, 300);
        const char *kPola[] = {"WN_NIEROZ", "MA_NIEROZ", "WN_SALDO", "MA_SALDO"};
        const char *kNapisy[] = {"Kwota WN", "Kwota MA", "Saldo WN", "Saldo MA"};
        for (int i = 0; i < 4; ++i) {
            // Columns are 98 wide at steps of 102, so they start at 310, 412, 514 and 616 and the
            // last ends at 714. Heading, field and page sum share this position, and kPola and
            // kNapisy must keep the same order.
            const qreal l = 310 + i * 102;
            kolumna(QString::fromLatin1(kNapisy[i]), l, 98, Qt::AlignRight);
            pole(QString::fromLatin1(kPola[i]), l, 98, QStringLiteral("### ### ### ### ##0.00"), Qt::AlignRight);
            vDodajSume(QString::fromLatin1(kPola[i]), l, 98, QStringLiteral("### ### ##0.00"));
        }
        vPrzygotujDane(callerQuery);
    }

    void vPodstawParametry(QStringList *params) override
    {
        TfrmWydruk::vPodstawParametry(params);
        // The title depends on the parameters, so it is set here after the base class has handled
        // them and not in the constructor.
        rep()->title = sTytul(sParametry, 150);
    }
};

// A master and detail printout: queRep gives the paragraphs, and quePar is reopened for each of
// them to give its items. The sums are collected from the items as they print and are shown and
// cleared in the paragraph's footer.
class Tfrm151 : public TfrmWydruk {
public:
    // With bJeden only the paragraph `sParagraf` (the caller's current row's) is printed.
    Tfrm151(QWidget *owner, fb::Query *callerQuery, bool bJeden, const QString &sParagraf) : TfrmWydruk(owner)
    {
        // The query must exist before vUklad, which hands its pointer to the item band and its
        // fields. It gets its statement later, in vDane, and is owned by the form.
        quePar = new fb::Query(this);
        quePar->setObjectName(QStringLiteral("quePar"));
        vUklad();
        vDane(callerQuery, bJeden, sParagraf);
    }

    void vPodstawParametry(QStringList *params) override
    {
        TfrmWydruk::vPodstawParametry(params);
        rep()->title = sTytul(sParametry, 151);
    }

private:
    void vDane(fb::Query *callerQuery, bool bJeden, const QString &sParagraf)
    {
        if (!callerQuery)
            return;
        try {
            QStringList sql = callerQuery->sql();
            while (sql.size() < 3)
                sql << QString();
            // For a single paragraph the caller's condition and order are replaced. An empty
            // paragraph needs its own condition without a parameter, because in SQL a comparison
            // with an empty string does not find rows where the paragraph is NULL.
            if (bJeden) {
                // The paragraph is a value bound to the statement, whatever characters it holds.
                sql[1] = sParagraf.isEmpty() ? QStringLiteral(" WHERE (PARAGRAF = '' OR PARAGRAF IS NULL) ")
                                             : QStringLiteral(" WHERE PARAGRAF = :PARAGRAF_WYDRUKU ");
                sql[2] = QStringLiteral(" ORDER BY ") + CStanListy::sPoPolsku(QStringLiteral("PARAGRAF"));
            }
            queRep->close();
            queRep->setDatabase(callerQuery->database());
            queRep->setTransaction(callerQuery->transaction());
            queRep->setSql(sql);
            queRep->prepare();
            for (int i = 0; i < callerQuery->params().count(); ++i) {
                const QString n = callerQuery->params()[i].name();
                queRep->paramByName(n).setValue(callerQuery->params()[i].value());
            }
            // This has to follow the copying loop, which would otherwise put the caller's own SUMA
            // value back.
            queRep->paramByName(QStringLiteral("SUMA")).setValue(0);
            // Bound under the same test that put the parameter into the condition; for an empty
            // paragraph the statement does not contain it.
            if (bJeden && !sParagraf.isEmpty())
                queRep->paramByName(QStringLiteral("PARAGRAF_WYDRUKU")).setValue(sParagraf);
            queRep->open();
            if (dmMain) {
                sesjaMain()->vPrzydzielDane(quePar, queRep->database(), queRep->transaction(), false);
                sesjaMain()->vPodstawMaskaDouble(quePar, QString());
                sesjaMain()->vPodstawMaskaTime(quePar);
            }
            quePar->setSql(QStringList{QStringLiteral("SELECT *  FROM JV_ROZRACHUNKI_PARAGRAF_POZ(:DATA_TYP,:OKRES_ID,:DZIEN,"
                                                      ":KONTO_START,:KONTO_KONIEC,:PAR,:ZAWIERA)"),
                                       QString(), QStringLiteral("ORDER BY PARAGRAF")});
            // These five values are the same for all paragraphs, so they are set once. PAR and
            // ZAWIERA are left for onMasterRow, which fills them before each opening.
            for (const char *n : {"DATA_TYP", "OKRES_ID", "DZIEN", "KONTO_START", "KONTO_KONIEC"})
                quePar->paramByName(QString::fromLatin1(n)).setValue(queRep->paramByName(QString::fromLatin1(n)).value());
            // The whole code is compared only from its first character over its full length.
            const QVariant start = queRep->paramByName(QStringLiteral("START")).value();
            const QVariant znak = queRep->paramByName(QStringLiteral("ZNAK")).value();
            // A missing or non-positive start means 1, and a length that is missing, non-positive
            // or 40 and more means 40. START NULL with ZNAK 50 thus gives 1 and 40 and m_zawiera
            // 0, while START 3 with ZNAK 2 gives m_zawiera 1.
            const int iStart = start.isNull() || start.toInt() <= 0 ? 1 : start.toInt();
            const int iZnak = znak.isNull() || znak.toInt() <= 0 || znak.toInt() >= 40 ? 40 : znak.toInt();
            m_zawiera = iStart == 1 && iZnak == 40 ? 0 : 1;
            // Attached as the last step, once both queries are set up. If something above throws,
            // the handler closes queRep and leaves the report without a data set.
            rep()->dataSet = queRep;
        } catch (const std::exception &e) {
            queRep->close();
            rep()->dataSet = nullptr;
            ui::MessageBox::show(nullptr, QStringLiteral("Błąd"), ui::failureText(e), ui::MessageBox::Icon::Error);
        }
        vPoliczRekordy();
    }

    void vUklad()
    {
        report::Report *r = rep();
        bndColumn->height = 32;
        const struct { const char *t; qreal l, w; int wiersz; Qt::Alignment al; } kNaglowki[] = {
            {"Konto", 2, 90, 0, Qt::AlignLeft}, {"Paragraf", 94, 70, 0, Qt::AlignLeft},
            {"Numer dokumentu", 166, 100, 0, Qt::AlignLeft}, {"Kwota WN", 268, 90, 0, Qt::AlignRight},
            {"Kwota MA", 360, 90, 0, Qt::AlignRight}, {"LP", 452, 30, 0, Qt::AlignRight},
            {" Data płatności ", 486, 110, 0, Qt::AlignHCenter}, {"Data dokumentu", 598, 116, 0, Qt::AlignHCenter},
            {"Nr rach", 2, 90, 1, Qt::AlignLeft}, {"Nazwa konta", 94, 172, 1, Qt::AlignLeft}, {"Treść", 268, 446, 1, Qt::AlignLeft}};
        // Headings take two lines, with tops at 2 and 17 in a band 32 high. Their left edges and
        // widths repeat those of kPola below, so a change in one table has to be made in the
        // other.
        for (const auto &k : kNaglowki) {
            report::Label *e = kolumna(QString::fromUtf8(k.t), k.l, k.w, k.al);
            e->top = 2 + 15 * k.wiersz;
            e->height = 13;
        }

        // Each paragraph row opens a group of its items, closed by its summary.
        bndData->enabled = false;
        auto *par = r->addBand(report::BandType::GroupHeader, 18);
        par->setObjectName(QStringLiteral("bndParagraf"));
        par->frameTop = par->frameBottom = true;
        // Keyed by record number and not by paragraph, so every row of queRep opens its own group,
        // even if two neighbouring rows hold the same text.
        par->groupKey = [r] { return r->recordNumber(); };
        auto *p = par->add<report::DBText>(queRep, QStringLiteral("PARAGRAF"));
        p->font = report::printFont(report::pointsToPixels(9), true);
        p->autoSize = false;
        p->setGeometry(4, 2, 400, 14);
        // The summary prints once the next row is current: it names the paragraph kept here.
        par->afterPrint = [this](report::Band &, bool) {
            m_paragraf = queRep->fieldByName(QStringLiteral("PARAGRAF")).asString();
        };

        auto *pozycje = r->addBand(report::BandType::SubDetail, 28);
        pozycje->setObjectName(QStringLiteral("bndPar"));
        pozycje->dataSet = quePar;
        // Runs for each paragraph row and reopens the items with its value. m_zawiera is read
        // here, at print time, so it does not matter that vUklad runs before vDane works it out.
        pozycje->onMasterRow = [this](report::Band &) {
            quePar->close();
            quePar->paramByName(QStringLiteral("PAR")).setValue(queRep->fieldByName(QStringLiteral("PARAGRAF")).value());
            quePar->paramByName(QStringLiteral("ZAWIERA")).setValue(m_zawiera);
            quePar->open();
        };
        const struct { const char *pole; qreal l, w; int wiersz; Qt::Alignment al; const char *maska; } kPola[] = {
            {"KONTO", 2, 90, 0, Qt::AlignLeft, nullptr}, {"PARAGRAF", 94, 70, 0, Qt::AlignLeft, nullptr},
            {"NUMER_DOK", 166, 100, 0, Qt::AlignLeft, nullptr},
            {"WN", 268, 90, 0, Qt::AlignRight, "### ### ### ### ##0.00"}, {"MA", 360, 90, 0, Qt::AlignRight, "### ### ##0.00"},
            {"LP", 452, 30, 0, Qt::AlignRight, nullptr}, {"DATA_PLATNOSCI", 486, 110, 0, Qt::AlignHCenter, nullptr},
            {"DATA_DOKUMENTU", 598, 116, 0, Qt::AlignHCenter, nullptr}, {"RACH_PAR", 2, 90, 1, Qt::AlignLeft, nullptr},
            {"NAZWA", 94, 172, 1, Qt::AlignLeft, nullptr}, {"TRESC", 268, 446, 1, Qt::AlignLeft, nullptr}};
        for (const auto &k : kPola) {
            auto *e = pozycje->add<report::DBText>(quePar, QString::fromLatin1(k.pole));
            e->font = report::printFont(report::pointsToPixels(7));
            e->autoSize = false;
            e->alignment = k.al | Qt::AlignVCenter;
            e->mask = k.maska ? QString::fromLatin1(k.maska) : QString();
            // The date fields are recognised by their name prefix and take the session's date
            // format, or the system's short one. A new date column gets its mask this way only if
            // its name starts with DATA_.
            if (QByteArray(k.pole).startsWith("DATA_"))
                e->mask = dmMain && !sesjaMain()->PobierzFormatDaty().isEmpty() ? sesjaMain()->PobierzFormatDaty() : sys::shortDateFormat();
            e->setGeometry(k.l, 1 + 13 * k.wiersz, k.w, 12);
        }
        // Only items that were really printed are added, so the summary agrees with what stands
        // above it on paper. A field that is absent or NULL adds nothing.
        pozycje->afterPrint = [this](report::Band &, bool printed) {
            if (!printed)
                return;
            for (auto [pole, suma] : {std::pair{"WN", &m_wn}, std::pair{"MA", &m_ma}}) {
                const fb::Field *f = quePar->findField(QString::fromLatin1(pole));
                if (f && !f->isNull())
                    *suma += f->asDecimal();
            }
        };

        auto *suma = r->addBand(report::BandType::GroupFooter, 34);
        suma->setObjectName(QStringLiteral("bndFootPar"));
        par->groupFooter = suma;
        auto napis = [&](const char *t, qreal l, qreal top, bool gruba) {
            auto *e = suma->add<report::Label>(QString::fromUtf8(t));
            e->font = report::printFont(report::pointsToPixels(8), gruba);
            e->autoSize = false;
            e->alignment = Qt::AlignRight | Qt::AlignVCenter;
            e->setGeometry(l, top, 96, 14);
            return e;
        };
        napis("Suma WN", 268, 2, true);
        napis("Suma MA", 366, 2, true);
        napis("Saldo WN", 464, 2, true);
        napis("Saldo MA", 562, 2, true);
        auto *qrlParagraf = suma->add<report::Label>();
        qrlParagraf->setObjectName(QStringLiteral("qrlParagraf"));
        qrlParagraf->font = report::printFont(report::pointsToPixels(8), true);
        qrlParagraf->autoSize = false;
        qrlParagraf->alignment = Qt::AlignRight | Qt::AlignVCenter;
        qrlParagraf->setGeometry(2, 18, 262, 14);
        // The value labels stand under their captions at the same left edges, and their order is
        // the one used by the indexes in beforePrint: WN, MA, balance WN, balance MA.
        report::Label *w[4] = {napis("", 268, 18, false), napis("", 366, 18, false), napis("", 464, 18, false),
                               napis("", 562, 18, false)};
        // The balance appears on the larger side and the other side shows zero. Sums of 120.00 and
        // 50.00 give 70.00 under Saldo WN and 0.00 under Saldo MA; equal sums give zero on both.
        suma->beforePrint = [this, qrlParagraf, w](report::Band &, bool &) {
            const QString maska = QStringLiteral("### ### ### ##0.00");
            qrlParagraf->caption = QStringLiteral("PODSUMOWANIE ") + m_paragraf + QStringLiteral(" : ");
            w[0]->caption = sys::formatNumber(maska, m_wn);
            w[1]->caption = sys::formatNumber(maska, m_ma);
            w[2]->caption = sys::formatNumber(maska, m_wn > m_ma ? m_wn - m_ma : sys::Decimal());
            w[3]->caption = sys::formatNumber(maska, m_ma > m_wn ? m_ma - m_wn : sys::Decimal());
        };
        // Cleared after printing, so the captions are made from the full sums and the next
        // paragraph starts from zero.
        suma->afterPrint = [this](report::Band &, bool) { m_wn = m_ma = sys::Decimal(); };
        // The base class's handling of the column band is called explicitly, because this function
        // takes the handler's place. Clearing the sums on page 1 drops amounts left over from a
        // run that stopped before a paragraph's summary was printed.
        bndColumn->beforePrint = [this](report::Band &b, bool &print) {
            TfrmWydruk::bndColumnBeforePrint(b, print);
            if (b.report()->pageNumber() == 1)
                m_wn = m_ma = sys::Decimal();
        };
    }

    fb::Query *quePar = nullptr;
    int m_zawiera = 0;
    // Filled after the paragraph header prints and read by the summary, when queRep may already be
    // on another row.
    QString m_paragraf;
    sys::Decimal m_wn, m_ma;
};

const RejestracjaWydruku r150(QStringLiteral("Tfrm150"), [](const ArgumentyWydruku &a) -> TfrmWydruk * {
    return new Tfrm150(a.owner, a.query);
});
// The presence of an argument, not its content, chooses the single paragraph. A valid but empty
// argument therefore prints the items without a paragraph, while a missing one prints them all.
const RejestracjaWydruku r151(QStringLiteral("Tfrm151"), [](const ArgumentyWydruku &a) -> TfrmWydruk * {
    return new Tfrm151(a.owner, a.query, a.argument.isValid(), a.argument.toString());
});

} // namespace
