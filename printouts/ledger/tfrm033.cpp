// The states by aggregation: one line a key as the window lists them (W33), or each key's
// accounts followed by the key's total line (W34, or W35 for the key of the current line).
#include "blokkwot.h"
#include "printouts/formularze.h"
#include "printouts/tdmrep.h"
#include "printouts/tfrmwydruk.h"

#include <fb/field.h>
#include <fb/query.h>
#include <sys/formats.h>
#include <ui/messagebox.h>

#include <map>

namespace {

const QString kMaska = QStringLiteral("### ### ### ##0.00");

// One class serves both forms, and m_bSzczegolowy chooses between them. In the detailed form
// vSzczegoly rewrites and reopens the statement, so that account rows and key total rows arrive
// together. bndDataBeforePrint then diverts the total rows to the group's closing line, and
// bndDataAfterPrint sums the rows that did print.
class Tfrm033 : public TfrmWydruk {
public:
    // bSzczegolowy: the accounts of each key (W34, W35); sKlucz: only that key (W35).
    Tfrm033(QWidget *owner, fb::Query *query, bool bSzczegolowy, const QString &sKlucz)
        : TfrmWydruk(owner, true), m_bSzczegolowy(bSzczegolowy), m_sKlucz(sKlucz)
    {
        vUklad();
        // vSzczegoly reads the statement and parameter values of queRep, so it has to follow this
        // call.
        vPrzygotujDane(query);
        if (bSzczegolowy)
            vSzczegoly();
        // Looked up after vSzczegoly has put the parameter values back. Without the parameter or
        // without dmRep the title ends after "w okresie ".
        fb::Param *okres = queRep->params().find(QStringLiteral("OKRES"));
        rep()->title = QStringLiteral("Zestawienie obrotów i sald księgi głównej wg agregacji w okresie ")
                       + (dmRep && okres ? dmRep->sOkresNazwa(okres->value().toInt()) : QString());
    }

    // The answer decides which pair of fields columns 4 and 5 show. It is also kept in m_bZBO,
    // because bndDataAfterPrint reads its amounts by the same choice; changing one without the
    // other would put sums under columns they do not belong to.
    void vPodstawParametry(QStringList *params) override
    {
        TfrmWydruk::vPodstawParametry(params);
        const auto odp = ui::MessageBox::show(nullptr, QStringLiteral("Ustawienia obrotów narastających."),
                                              QStringLiteral("Pokazywać obroty narastające łącznie z Bilansem Otwarcia?"),
                                              ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo);
        // Only Yes keeps the opening balance in; a different result switches the two columns.
        m_bZBO = odp == ui::MessageBox::Button::Yes;
        if (!m_bZBO) {
            m_naglowki[4]->caption = QStringLiteral("Obroty Narastające WN bez BO");
            m_naglowki[5]->caption = QStringLiteral("Obroty  Narast. MA bez BO");
            m_pola[4]->fieldName = QStringLiteral("NARAST_WN_BO");
            m_pola[5]->fieldName = QStringLiteral("NARAST_MA_BO");
        }
    }

private:
    void vUklad()
    {
        const char *naglowki[] = {"BO WN", "BO MA", "Obroty Miesięcz. WN", "Obroty  Miesięcz. MA", "Obroty Narast. WN",
                                  "Obroty  Narast. MA", "Saldo początk. WN", "Saldo początk. MA", "Saldo końcowe WN",
                                  "Saldo końcowe MA"};
        const auto pola = blok::pola(true);
        // Ten amount columns share the rest of the line. The detailed form needs room for the
        // account's name, so they start further right and stand closer: the last begins at 258 + 9
        // * 78.9 = 968.1 and ends at 1045. In the short form it begins at 160 + 9 * 88 = 952 and
        // ends at 1038.
        m_x0 = m_bSzczegolowy ? 258 : 160;
        m_krok = m_bSzczegolowy ? 78.9 : 88;
        m_w = m_krok - 2;
        bndColumn->height = 30;
        napis(bndColumn, QStringLiteral("Agregacja"), 2, 2, m_bSzczegolowy ? 100 : 150, 26, 9, true);
        pole(m_bSzczegolowy ? QStringLiteral("KONTO") : QStringLiteral("AGREGACJA"), 2, m_bSzczegolowy ? 100 : 150);
        if (m_bSzczegolowy) {
            napis(bndColumn, QStringLiteral("Nazwa"), 104, 2, 150, 26, 9, true);
            pole(QStringLiteral("NAZWA"), 104, 150);
        }
        // The index i ties a column's heading, field and sum together, and the key's total texts
        // follow it too. A change of order has to be made in the headings and in blok::pola alike.
        for (int i = 0; i < 10; ++i) {
            const qreal x = m_x0 + i * m_krok;
            m_naglowki[i] = napis(bndColumn, QString::fromUtf8(naglowki[i]), x, 2, m_w, 26, 9, true, Qt::AlignRight);
            m_naglowki[i]->wordWrap = true;
            m_pola[i] = pole(pola[std::size_t(i)], x, m_w, {}, Qt::AlignRight);
            vDodajSume(QStringLiteral("P%1").arg(i), x, m_w, kMaska);
        }
        bndFoot->height = 50;
        if (!m_bSzczegolowy)
            return;
        // One group a key, closed by the key's total line.
        auto *grupa = rep()->addBand(report::BandType::GroupHeader, 0);
        grupa->setObjectName(QStringLiteral("bndGroup"));
        // The key is read from the current row. While the query is closed, or if it has no such
        // field, the key is an invalid QVariant.
        grupa->groupKey = [this] {
            fb::Field *f = queRep->active() ? queRep->findField(QStringLiteral("AGREGACJA")) : nullptr;
            return f ? f->value() : QVariant();
        };
        bndAgregacja = rep()->addBand(report::BandType::GroupFooter, 14);
        bndAgregacja->setObjectName(QStringLiteral("bndAgregacja"));
        bndAgregacja->frameBottom = true;
        grupa->groupFooter = bndAgregacja;
        qrlAgrOpis = napis(bndAgregacja, QString(), 104, 1, 150, 12, 8, true);
        qrlAgrOpis->setObjectName(QStringLiteral("qrlAgrOpis"));
        for (int i = 0; i < 10; ++i)
            m_razem[i] = napis(bndAgregacja, QString(), m_x0 + i * m_krok, 1, m_w, 12, 8, true, Qt::AlignRight);
        // The line shows texts kept by bndDataBeforePrint and computes nothing. The flag is
        // cleared after use, so a key that brought no total row gets no line instead of repeating
        // the previous key's amounts. m_sKluczGrupy still names the closing key here, since it
        // changes only when the next row's own handler runs.
        bndAgregacja->beforePrint = [this](report::Band &, bool &print) {
            print = m_bSumaKlucza;
            qrlAgrOpis->caption = QStringLiteral("RAZEM ") + m_sKluczGrupy;
            for (int i = 0; i < 10; ++i)
                m_razem[i]->caption = m_sumaKlucza[std::size_t(i)];
            m_bSumaKlucza = false;
        };
    }

    // The window's statement with its accounts, each key's account rows before its total row,
    // narrowed to one key when one is given (bound, so any character of it is taken literally).
    void vSzczegoly()
    {
        rep()->dataSet = nullptr;
        std::map<QString, QVariant> wartosci;
        for (int i = 0; i < queRep->params().count(); ++i)
            wartosci[queRep->params()[i].name().toUpper()] = queRep->params()[i].value();
        queRep->close();
        QStringList sql = queRep->sql();
        while (sql.size() < 3)
            sql << QString();
        if (!m_sKlucz.isEmpty()) {
            const QString warunek = sql[1].trimmed();
            if (warunek.isEmpty())
                sql[1] = QStringLiteral("WHERE A.AGREGACJA = :KLUCZ_AGREGACJI");
            else if (warunek.startsWith(QLatin1String("WHERE "), Qt::CaseInsensitive))
                sql[1] = QStringLiteral("WHERE (") + warunek.mid(6) + QStringLiteral(") AND A.AGREGACJA = :KLUCZ_AGREGACJI");
            else
                sql[1] = warunek + QStringLiteral(" AND A.AGREGACJA = :KLUCZ_AGREGACJI");
        }
        // Grouping needs a key's rows side by side. Within the key, rows with AGREGACJA_SUM 0 sort
        // ahead of the total row with 1.
        sql[2] = QStringLiteral("ORDER BY A.AGREGACJA,A.AGREGACJA_SUM,a.KONTO");
        queRep->setSql(sql);
        for (int i = 0; i < queRep->params().count(); ++i) {
            fb::Param &p = queRep->params()[i];
            const QString nazwa = p.name().toUpper();
            if (nazwa == QLatin1String("KLUCZ_AGREGACJI"))
                p = m_sKlucz;
            else if (nazwa == QLatin1String("POKAZ_SZCZEGOL"))
                p = 1;
            else if (auto it = wartosci.find(nazwa); it != wartosci.end())
                p = it->second;
        }
        queRep->open();
        rep()->dataSet = queRep;
        vPoliczRekordy();
    }

    // True only for a value that is present and zero. A missing field or a null gives false, so
    // such a row is not dropped as empty.
    static bool bZero(fb::DataSet *ds, const char *pole)
    {
        fb::Field *f = ds ? ds->findField(QString::fromLatin1(pole)) : nullptr;
        return f && !f->isNull() && f->asDecimal().isZero();
    }

    void bndDataBeforePrint(report::Band &band, bool &print) override
    {
        fb::DataSet *ds = band.report()->dataSet;
        // A row is left out when its monthly and accumulated turnovers are zero on both sides. One
        // amount, say MIES_WN 5 with the other three at 0, is enough to print it. Opening amounts
        // and balances are not looked at.
        print = !(bZero(ds, "NARAST_WN") && bZero(ds, "NARAST_MA") && bZero(ds, "MIES_WN") && bZero(ds, "MIES_MA"));
        if (!m_bSzczegolowy)
            return;
        fb::Field *suma = ds->findField(QStringLiteral("AGREGACJA_SUM"));
        fb::Field *klucz = ds->findField(QStringLiteral("AGREGACJA"));
        m_sKluczGrupy = klucz ? klucz->asString() : QString();
        if (suma && !suma->isNull() && suma->asInteger() == 1) {
            // The key's total row prints in the key's closing line, which prints once the next
            // key is current: its texts are kept now.
            print = false;
            m_bSumaKlucza = true;
            for (int i = 0; i < 10; ++i) {
                // The name is taken from the printed column, so the total follows the fields
                // chosen in vPodstawParametry.
                fb::Field *f = ds->findField(m_pola[i]->fieldName);
                m_sumaKlucza[std::size_t(i)] = f && !f->isNull() ? f->displayText() : QString();
            }
        }
    }

    void bndDataAfterPrint(report::Band &band, bool printed) override
    {
        if (!printed)
            return;
        fb::DataSet *ds = band.report()->dataSet;
        blok::Kwoty k = blok::wiersz(ds, blok::pola(m_bZBO));
        fb::Field *d = ds->findField(QStringLiteral("SALDO_DWUSTRONNE"));
        // The indexes follow the headings: 6 and 7 are the opening balance WN and MA, 8 and 9 the
        // closing one. The call precedes the loop so that the sums take the four balances as it
        // leaves them. A missing or null flag is passed as 0.
        TdmRep::vUstawSaldoDwustronne(d && !d->isNull() ? d->asInteger() : 0, k[6], k[8], k[7], k[9]);
        for (std::size_t i = 0; i < 10; ++i) {
            m_sumy[i].dStrona += k[i];
            m_sumy[i].dRazem += k[i];
        }
    }

    bool m_bSzczegolowy;
    QString m_sKlucz;
    // Starts true to match the layout, which is built with blok::pola(true).
    bool m_bZBO = true;
    qreal m_x0 = 0, m_krok = 0, m_w = 0;
    bool m_bSumaKlucza = false;
    QString m_sKluczGrupy;
    // Display texts of the last key total row, meaningful only while m_bSumaKlucza is true.
    std::array<QString, 10> m_sumaKlucza;
    report::Label *m_naglowki[10] = {};
    report::DBText *m_pola[10] = {};
    report::Band *bndAgregacja = nullptr;
    report::Label *qrlAgrOpis = nullptr;
    report::Label *m_razem[10] = {};
};

const RejestracjaWydruku rejestracja033(QStringLiteral("Tfrm033"), [](const ArgumentyWydruku &a) -> TfrmWydruk * {
    return new Tfrm033(a.owner, a.query, false, QString());
});
// With an argument the printout is narrowed to that key; an empty one leaves the condition alone
// and prints the keys the window lists.
const RejestracjaWydruku rejestracja034(QStringLiteral("Tfrm034"), [](const ArgumentyWydruku &a) -> TfrmWydruk * {
    return new Tfrm033(a.owner, a.query, true, a.argument.toString());
});

} // namespace
