// Interest notes: a letter per settlement account of the interest list demanding the interest
// for late payment of its bills, with the bills' interest rows, each bill's sums, the reminder
// fee, the amount to settle and the bank accounts chosen. 118 writes one for every account of
// the list, 119 for the account of its current row.
#include "adresat.h"
#include "formularze.h"
#include "tdmrep.h"
#include "tfrmrozrachunkidatakonto.h"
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

#include <QColor>
#include <QDateEdit>
#include <QLineEdit>
#include <QSet>
#include <vector>

namespace {

// A NULL amount counts as zero, so the interest comparisons and sums in bNastepna need no null
// checks of their own.
sys::Decimal dKwota(const fb::Field &f) { return f.isNull() ? sys::Decimal() : f.asDecimal(); }
// A NULL date gives an empty cell rather than a formatted default date. Otherwise the session's
// date format is used, and the system's short format when there is no dmMain or the session's
// format is empty.
QString sDzien(const fb::Field &f)
{
    if (f.isNull())
        return {};
    const QString fmt = dmMain && !sesjaMain()->PobierzFormatDaty().isEmpty() ? sesjaMain()->PobierzFormatDaty() : sys::shortDateFormat();
    return sys::formatDate(fmt, f.asDateTime().date());
}

// The form feeds the report itself: bNastepna collects one account's rows into a Nota, and
// bPotrzebaDanych steps through its bills and rows. Two notes are held at a time, because the
// footers of the finished note still print from m_nota after the next one has been fetched into
// m_nastepna.
class Tfrm118 : public TfrmWydruk {
public:
    // An iId above zero limits the printout to that one account; zero or less keeps the caller's
    // own condition. The layout installs the row callback, and the query is opened afterwards.
    Tfrm118(QWidget *owner, fb::Query *callerQuery, int iId) : TfrmWydruk(owner)
    {
        vUklad();
        vDane(callerQuery, iId);
    }

    // The dialog has to finish before the first row is requested, because bNastepna adds
    // m_upomnienie to the totals while it reads. With a result other than 6 the number and date
    // keep their underscores, the fee stays zero and no bank accounts are listed.
    void vPodstawParametry(QStringList *params) override
    {
        TfrmWydruk::vPodstawParametry(params);
        TfrmRozrachunkiDataKonto dlg(nullptr, dmMain ? sesjaMain()->PobierzProgramData() : QDateTime::currentDateTime(),
                                     QStringLiteral("ODS"));
        if (dlg.exec() == 6) {
            // An empty number leaves the caption alone, so the line of 26 underscores set in
            // vUklad is printed in its place.
            if (!dlg.edtParam1->text().isEmpty())
                qrlNotaNR->caption = dlg.edtParam1->text();
            const QString fmt = dmMain && !sesjaMain()->PobierzFormatDaty().isEmpty() ? sesjaMain()->PobierzFormatDaty()
                                                                                 : sys::shortDateFormat();
            qrlNotaDzien->caption = sys::formatDate(fmt, dlg.dtpData->date());
            m_upomnienie = dlg.dKwota;
            m_banki = dlg.zaznaczoneBanki();
        }
    }

private:
    // The texts are already formatted and stand in the order of kKolumny in vUklad: index 0 is the
    // bill number, index 9 the interest. Adding or moving a column means changing both places and
    // the loop bound of 10.
    struct Wiersz {
        QString teksty[10];
        sys::Decimal odsetkiWn, odsetkiMa;
    };
    struct Rachunek {
        std::vector<Wiersz> wiersze;
        sys::Decimal wn, ma; // the bill's own interest sums
    };
    // The fields wn and ma hold interest alone, while razem is both of them together plus the
    // reminder fee. A razem of zero marks a note with nothing to demand, and the footers test it
    // to decide whether they print.
    struct Nota {
        int id = 0;
        QString konto;
        listy::Adresat adresat;
        std::vector<Rachunek> rachunki;
        sys::Decimal wn, ma, razem;
    };

    // The caller's list of one note row a bill: its own condition kept, or the one account for
    // 119 (bound), no summary rows, ordered by account and bill.
    void vDane(fb::Query *callerQuery, int iId)
    {
        // Without a caller's query nothing is opened here, and bNastepna finds no active query and
        // ends the report at once.
        if (!callerQuery)
            return;
        try {
            QStringList sql = callerQuery->sql();
            while (sql.size() < 3)
                sql << QString();
            if (iId > 0)
                sql[1] = QStringLiteral(" WHERE ID = :ID_NOTY ");
            // bNastepna relies on this order. It ends a note at the first row with another ID and
            // a bill at the first row with another number, so scattered rows would split one
            // account into several notes or one bill into several groups.
            sql[sql.size() - 1] = QStringLiteral("ORDER BY ") + CStanListy::sPoPolsku(QStringLiteral("KONTO")) + QLatin1Char(',')
                                  + CStanListy::sPoPolsku(QStringLiteral("NUMER_RACH"));
            queRep->close();
            queRep->setDatabase(callerQuery->database());
            queRep->setTransaction(callerQuery->transaction());
            queRep->setSql(sql);
            queRep->prepare();
            // The account, settlement and date parameters are taken over from the caller's query,
            // so the notes cover the same selection as the list they are printed from.
            for (const QString &n : {QStringLiteral("KONTO"), QStringLiteral("ROZ"), QStringLiteral("DATA_1"),
                                     QStringLiteral("DATA_2")})
                queRep->paramByName(n).setValue(callerQuery->paramByName(n).value());
            queRep->paramByName(QStringLiteral("SUMA")).setValue(0);
            // The parameter exists in the statement only when the condition above was put in, so
            // both places test the same iId > 0.
            if (iId > 0)
                queRep->paramByName(QStringLiteral("ID_NOTY")).setValue(iId);
            queRep->open();
        } catch (const std::exception &e) {
            // Closing the query here makes bNastepna return false on its first call, so after the
            // message the report simply gets no rows.
            queRep->close();
            ui::MessageBox::show(nullptr, QStringLiteral("Błąd"), ui::failureText(e), ui::MessageBox::Icon::Error);
        }
        // Rows come from onNeedData, not from a data set. bNastepna moves queRep through a whole
        // account in one go, so a record of the query does not correspond to a step of the report.
        rep()->dataSet = nullptr;
    }

    // Reads one whole account and leaves the query on the first row of the next. The note is built
    // in a local and moved to n at the very end, so n is untouched when the result is false or
    // when an account is skipped.
    bool bNastepna(Nota &n)
    {
        if (!queRep->active())
            return false;
        while (!queRep->eof()) {
            Nota k;
            k.id = queRep->fieldByName(QStringLiteral("ID")).asInteger();
            k.konto = queRep->fieldByName(QStringLiteral("KONTO")).asString() + QStringLiteral("   ")
                      + queRep->fieldByName(QStringLiteral("NAZWA")).asString();
            QVariant rach;
            bool pierwszy = true;
            // The step to the next record sits in the loop header, so the continue for rows
            // without interest still advances. The end of data is tested first, before the ID is
            // read.
            for (; !queRep->eof() && queRep->fieldByName(QStringLiteral("ID")).asInteger() == k.id; queRep->next()) {
                const sys::Decimal ow = dKwota(queRep->fieldByName(QStringLiteral("ODSETKI_WN")));
                const sys::Decimal om = dKwota(queRep->fieldByName(QStringLiteral("ODSETKI_MA")));
                const QVariant r = queRep->fieldByName(QStringLiteral("NUMER_RACH")).value();
                // The flag pierwszy is needed because rach starts as an empty QVariant. A first
                // bill whose number compares equal to that would open no Rachunek, and back()
                // below would then be called on an empty vector.
                if (pierwszy || r != rach)
                    k.rachunki.emplace_back();
                pierwszy = false;
                rach = r;
                const bool bWn = ow > sys::Decimal();
                // Rows whose interest is zero, NULL or negative on both sides are not printed.
                // Their bill has already been opened above, which is why bills may end up empty
                // and are removed after the loop.
                if (!bWn && !(om > sys::Decimal()))
                    continue;
                Wiersz w;
                auto f = [this](const char *p) -> const fb::Field & { return queRep->fieldByName(QString::fromLatin1(p)); };
                w.teksty[0] = f("NUMER_RACH").asString();
                w.teksty[1] = sDzien(f("DATA_PLATNOSCI"));
                w.teksty[2] = sDzien(f("DATA_ROZLICZENIA"));
                w.teksty[3] = sys::formatNumber(QStringLiteral("#0.00"), dKwota(f("WN")));
                w.teksty[4] = sys::formatNumber(QStringLiteral("#0.00"), dKwota(f("MA")));
                w.teksty[5] = sDzien(f("DATA_OD"));
                w.teksty[6] = sDzien(f("DATA_DO"));
                w.teksty[7] = f("ILOSC_DNI").asString();
                w.teksty[8] = sys::formatNumber(QStringLiteral("### ### ### ### ##0.00"), dKwota(f("STOPA")));
                w.teksty[9] = sys::formatNumber(QStringLiteral("### ### ### ##0.00"), bWn ? ow : om);
                // The reference stays valid for the rest of this pass, since the vector grows only
                // at the top of a later one.
                Rachunek &b = k.rachunki.back();
                if (bWn) {
                    w.odsetkiWn = ow;
                    b.wn += ow;
                    k.wn += ow;
                } else {
                    w.odsetkiMa = om;
                    b.ma += om;
                    k.ma += om;
                }
                k.razem += bWn ? ow : om;
                b.wiersze.push_back(std::move(w));
            }
            // Bills without a printed row take no room.
            std::erase_if(k.rachunki, [](const Rachunek &b) { return b.wiersze.empty(); });
            // The fee is charged once per account, and only where there is interest. Rows of 12.50
            // and 3.00 with a fee of 10.00 give 25.50; an account without interest stays at zero,
            // so the fee alone does not produce a demand.
            if (!k.razem.isZero())
                k.razem += m_upomnienie;
            try {
                // The query already stands on the next account or at the end, so the addressee is
                // looked up by the ID kept in the note and not by the current record.
                k.adresat = listy::adresat(queRep->database(), queRep->transaction(), k.id);
            } catch (const std::exception &e) {
                // The title handler rewinds the query, so the same account can be read again in
                // another run. Remembering its ID keeps the warning to one per account for the
                // life of the form.
                if (!m_zgloszone.contains(k.id)) {
                    m_zgloszone.insert(k.id);
                    ui::MessageBox::show(nullptr, QStringLiteral("Nota odsetkowa."),
                                         QStringLiteral("Nie odczytano adresata konta %1; jego noty odsetkowej nie "
                                                        "wydrukowano.\n\n%2")
                                             .arg(k.konto, ui::failureText(e)),
                                         ui::MessageBox::Icon::Warning);
                }
                // This goes on with the outer loop. The rows of the failed account are already
                // consumed, so the next pass starts with the following account and cannot repeat
                // this one.
                continue;
            }
            n = std::move(k);
            return true;
        }
        return false;
    }

    // One fed row per printed interest row; a note without one feeds a row printing nothing.
    bool bPotrzebaDanych()
    {
        // The pair m_rach and m_wiersz points at the row to print, and -1 means that no rows are
        // left to step through. A note with bills of two and one rows goes (0,0), (0,1), (1,0),
        // and the next call fetches another note.
        if (m_rach >= 0) {
            const Rachunek &b = m_nota.rachunki[m_rach];
            if (m_wiersz + 1 < int(b.wiersze.size())) {
                ++m_wiersz;
                return true;
            }
            // Bills without rows were removed in bNastepna, so row 0 exists in whichever bill
            // comes next. The raised m_numerRach is what makes the bill group break.
            if (m_rach + 1 < int(m_nota.rachunki.size())) {
                ++m_rach;
                m_wiersz = 0;
                ++m_numerRach;
                return true;
            }
        }
        // The new note goes into m_nastepna, not m_nota, because the closing footers of the
        // previous note have yet to print from m_nota. From here until the note header prints,
        // m_rach and m_wiersz already describe the new note.
        if (!bNastepna(m_nastepna))
            return false;
        m_maNastepna = true;
        ++m_numerNoty;
        ++m_numerRach;
        m_rach = m_nastepna.rachunki.empty() ? -1 : 0;
        m_wiersz = 0;
        return true;
    }


    void vUklad()
    {
        report::Report *r = rep();
        const qreal W = bndData->width();
        bndTitle->enabled = false;
        // Prints nothing but puts the feed back to its start. Without first() a second run would
        // find the query at its end and print no notes; a note still waiting from an earlier run
        // is dropped as well.
        bndTitle->beforePrint = [this](report::Band &, bool &print) {
            print = false;
            m_rach = -1;
            m_wiersz = 0;
            m_maNastepna = false;
            if (queRep->active())
                queRep->first();
        };
        bndColumn->enabled = false;
        bndColumn->beforePrint = nullptr;
        bndFootChild->enabled = false;
        bndFootChild->beforePrint = nullptr;
        bndFoot->height = 60;
        bndFoot->frameBottom = true;
        bndFoot->beforePrint = nullptr;
        bndFoot->afterPrint = nullptr;
        bndHeader->removeControl(qrStrona);
        qrStrona = nullptr;
        bndHeader->frameBottom = true;

        // The note header: addressee, number and date, the article, the account, the headings.
        auto *glowa = r->addBand(report::BandType::GroupHeader, 230);
        glowa->setObjectName(QStringLiteral("bndGroupKonto"));
        glowa->forceNewPage = true;
        // The key is a running counter raised once per fetched note, so a new note always opens a
        // new group and, with forceNewPage, a new page.
        glowa->groupKey = [this] { return m_numerNoty; };
        report::Label *adres[3];
        static const char *const kAdres[] = {"qrmKontrahent", "qrmMiasto", "qrmAdres"};
        for (int i = 0; i < 3; ++i) {
            adres[i] = etykietaPkt(glowa, {}, W / 2, 4 + i * 18, W / 2 - 8, 16, 9, true, Qt::AlignHCenter);
            adres[i]->setObjectName(QString::fromLatin1(kAdres[i]));
        }
        etykietaPkt(glowa, QStringLiteral("NOTA NR : "), 8, 70, 80, 16, 10, true);
        qrlNotaNR = etykietaPkt(glowa, QString(26, QLatin1Char('_')), 90, 70, 250, 16, 10, true);
        qrlNotaNR->setObjectName(QStringLiteral("qrlNotaNR"));
        etykietaPkt(glowa, QStringLiteral("Z DNIA :"), 360, 70, 70, 16, 10, true);
        qrlNotaDzien = etykietaPkt(glowa, QString(28, QLatin1Char('_')), 432, 70, 250, 16, 10, true);
        qrlNotaDzien->setObjectName(QStringLiteral("qrlNotaDzien"));
        auto *artykul = glowa->add<report::Memo>(QStringList{
            QStringLiteral("            Na podstawie art. 481 Kodeksu Cywilnego wzywamy do uregulowania należności z tytułu "
                           "odsetek za zwłokę "),
            QStringLiteral("według podanego rozliczenia.")});
        artykul->setObjectName(QStringLiteral("qrlArtykul"));
        artykul->font = report::printFont(report::pointsToPixels(9));
        artykul->autoSize = false;
        artykul->wordWrap = true;
        artykul->setGeometry(8, 100, W - 16, 60);
        etykietaPkt(glowa, QStringLiteral("Wasze konto :"), 8, 168, 90, 16, 8);
        auto *konto = etykietaPkt(glowa, {}, 100, 166, W - 108, 20, 10, true);
        konto->setObjectName(QStringLiteral("qrKonto"));
        // The same table places the grey headings and the cells of the data row, so the two cannot
        // drift apart. The last column ends at 614 + 88 = 702, and the empty label added after the
        // loop continues the grey from 704 to the right edge.
        const struct { const char *t; qreal l, w; Qt::Alignment al; } kKolumny[] = {
            {"Numer rachunku", 2, 108, Qt::AlignHCenter}, {"Data pł.", 112, 62, Qt::AlignHCenter},
            {"Data rozl.", 176, 62, Qt::AlignHCenter}, {"Kwota WN", 240, 78, Qt::AlignRight},
            {"Kwota MA", 320, 78, Qt::AlignRight}, {"Od daty", 400, 62, Qt::AlignHCenter},
            {"Do daty", 464, 62, Qt::AlignHCenter}, {"Dni", 528, 32, Qt::AlignHCenter},
            {"Stopa", 562, 50, Qt::AlignRight}, {"Odsetki", 614, 88, Qt::AlignRight}};
        const QColor szary = report::fromBgr(14606046);
        for (const auto &k : kKolumny) {
            report::Label *e = etykietaPkt(glowa, QString::fromUtf8(k.t), k.l, 200, k.w, 18, 8, true, k.al);
            e->color = szary;
        }
        etykietaPkt(glowa, QString(), 704, 200, W - 704, 18, 8)->color = szary;
        auto *l1 = glowa->add<report::Shape>(report::Shape::Kind::HorizontalLine);
        l1->setGeometry(0, 199, W, 1);
        auto *l2 = glowa->add<report::Shape>(report::Shape::Kind::HorizontalLine);
        l2->setGeometry(0, 218, W, 1);
        // This is where the fetched note becomes the printed one, after the old note's footers are
        // done. The flag guards the move: if the header is printed again for the same note, m_nota
        // is kept instead of being replaced by an empty one.
        glowa->beforePrint = [this, adres, konto](report::Band &, bool &) {
            if (m_maNastepna) {
                m_nota = std::move(m_nastepna);
                m_nastepna = Nota();
                m_maNastepna = false;
            }
            adres[0]->caption = m_nota.adresat.nazwa;
            adres[1]->caption = m_nota.adresat.miasto;
            adres[2]->caption = m_nota.adresat.ulica;
            konto->caption = m_nota.konto;
        };

        // Each bill's group: a header of one pixel, its sums under it when it has two rows or more.
        auto *bndGroupRach = r->addBand(report::BandType::GroupHeader, 1);
        bndGroupRach->setObjectName(QStringLiteral("bndGroupRach"));
        // A counter is used instead of the bill number, because the last bill of one account and
        // the first of the next may carry the same number and would then run together.
        bndGroupRach->groupKey = [this] { return m_numerRach; };

        bndData->frameBottom = true;
        bndData->height = 15;
        for (int i = 0; i < 10; ++i) {
            report::Label *e = etykietaPkt(bndData, {}, kKolumny[i].l, 1, kKolumny[i].w, 13, 8, false, kKolumny[i].al);
            if (i == 9)
                e->setObjectName(QStringLiteral("qrlOdsetki"));
            // The indexes are not checked here. They hold because the note header has already
            // moved the current note into m_nota and bndDataBeforePrint stops the band when m_rach
            // is -1.
            e->onPrint = [this, i](report::Label &, QString &t) {
                t = m_nota.rachunki[m_rach].wiersze[m_wiersz].teksty[i];
            };
        }

        auto *bndFootRach = r->addBand(report::BandType::GroupFooter, 16);
        bndFootRach->setObjectName(QStringLiteral("bndFootRach"));
        bndGroupRach->groupFooter = bndFootRach;
        auto *rachWn = etykietaPkt(bndFootRach, {}, 240, 1, 78, 14, 8, true, Qt::AlignRight);
        auto *rachMa = etykietaPkt(bndFootRach, {}, 320, 1, 78, 14, 8, true, Qt::AlignRight);
        // By now m_rach may belong to the next bill or the next note, so the closed bill is found
        // through m_rachPoprzedni. A bill with rows of 4.00 and 6.00 prints 10.00; a bill with a
        // single row prints no sums, as they would repeat that row.
        bndFootRach->beforePrint = [this, rachWn, rachMa](report::Band &, bool &print) {
            const Rachunek *b = m_rachPoprzedni >= 0 && m_rachPoprzedni < int(m_nota.rachunki.size())
                                    ? &m_nota.rachunki[m_rachPoprzedni]
                                    : nullptr;
            print = b && !m_nota.razem.isZero() && b->wiersze.size() > 1;
            if (b) {
                rachWn->caption = sys::formatNumber(QStringLiteral("### ### ##0.00"), b->wn);
                rachMa->caption = sys::formatNumber(QStringLiteral("### ### ##0.00"), b->ma);
            }
        };

        auto *bndFootKonto = r->addBand(report::BandType::GroupFooter, 200);
        bndFootKonto->setObjectName(QStringLiteral("bndFootKonto"));
        bndFootKonto->frameTop = true;
        glowa->groupFooter = bndFootKonto;
        auto *nazwaUp = etykietaPkt(bndFootKonto, {}, 2, 2, 200, 14, 8, true);
        nazwaUp->setObjectName(QStringLiteral("qrlNazwaUpomnienia"));
        auto *kwotaUp = etykietaPkt(bndFootKonto, {}, 614, 2, 88, 14, 8, true, Qt::AlignRight);
        kwotaUp->setObjectName(QStringLiteral("qrlKwotaUpomnienia"));
        auto *razem = etykietaPkt(bndFootKonto, QStringLiteral("RAZEM"), 2, 18, 200, 14, 8, true);
        auto *razemWn = etykietaPkt(bndFootKonto, {}, 240, 18, 78, 14, 8, true, Qt::AlignRight);
        auto *razemMa = etykietaPkt(bndFootKonto, {}, 320, 18, 78, 14, 8, true, Qt::AlignRight);
        auto *razemOds = etykietaPkt(bndFootKonto, {}, 614, 18, 88, 14, 8, true, Qt::AlignRight);
        auto *qrlKwota = etykietaPkt(bndFootKonto, {}, 2, 38, W - 4, 22, 12, true);
        qrlKwota->setObjectName(QStringLiteral("qrlKwota"));
        auto *bank = bndFootKonto->add<report::Memo>();
        bank->setObjectName(QStringLiteral("qrlBank"));
        bank->font = report::printFont(report::pointsToPixels(9));
        bank->autoSize = false;
        bank->wordWrap = true;
        const QString kreska(30, QLatin1Char('_'));
        auto *podpis1 = etykietaPkt(bndFootKonto, kreska, 12, 0, 220, 14, 8);
        auto *podpis2 = etykietaPkt(bndFootKonto, kreska, W - 12 - 220, 0, 220, 14, 8);
        // The captions and the height are worked out per note, and a note with a zero total gets
        // no footer at all. The fee line is blanked when the fee is zero; when it is not, RAZEM
        // and the amount to settle already contain it.
        bndFootKonto->beforePrint = [=, this](report::Band &b, bool &print) {
            print = !m_nota.razem.isZero();
            if (!print)
                return;
            const bool bUp = !m_upomnienie.isZero();
            nazwaUp->caption = bUp ? QStringLiteral("Kwota upomnienia") : QString();
            kwotaUp->caption = bUp ? sys::formatNumber(QStringLiteral("### ### ### ### ##0.00"), m_upomnienie) : QString();
            const QString maska = QStringLiteral("### ### ##0.00");
            razemWn->caption = sys::formatNumber(maska, m_nota.wn);
            razemMa->caption = sys::formatNumber(maska, m_nota.ma);
            razemOds->caption = sys::formatNumber(maska, m_nota.razem);
            Q_UNUSED(razem);
            qrlKwota->caption = QStringLiteral("KWOTA DO UREGULOWANIA : ") + sys::formatNumber(maska, m_nota.razem);
            bank->lines = QStringList{QStringLiteral("Wymienioną kwotę, wraz z należnymi odsetkami do dnia zapłaty , prosimy "
                                                     "przekazać na nasz rachunek :"),
                                      QString()};
            for (const QString &l : m_banki)
                bank->lines << QString(5, QLatin1Char(' ')) + l;
            bank->lines << QString()
                        << QStringLiteral("w ciągu 7 dni od daty otrzymania wezwania pod rygorem skierowania sprawy do Sądu.");
            // The memo grows with the number of banks, and everything under it follows. Two banks
            // make six lines, so the height is 7 * 15 = 105 and the bottom is at 171; the
            // signature lines go to 221 and the band becomes 171 + 14 + 60 = 245 high.
            bank->setGeometry(2, 66, W - 4, (bank->lines.size() + 1) * 15);
            podpis1->top = podpis2->top = bank->top + bank->height + 50;
            b.height = bank->top + bank->height + podpis1->height + 60;
        };

        // The bill footer prints after the next row's state is set: remember the bill it closes.
        bndData->afterPrint = [this](report::Band &, bool) { m_rachPoprzedni = m_rach; };
        r->dataSet = nullptr;
        r->onNeedData = [this](report::Report &) { return bPotrzebaDanych(); };
    }

    // A note without interest rows still feeds one row so that its header prints. The data band is
    // held back for it, and m_rachPoprzedni is cleared so that the bill footer does not pick up an
    // index left from the note before.
    void bndDataBeforePrint(report::Band &, bool &print) override
    {
        print = m_rach >= 0;
        if (!print)
            m_rachPoprzedni = -1;
    }

    report::Label *qrlNotaNR = nullptr, *qrlNotaDzien = nullptr;
    sys::Decimal m_upomnienie;
    QStringList m_banki;
    QSet<int> m_zgloszone;
    Nota m_nota, m_nastepna;
    // True from the moment bPotrzebaDanych fetches a note until the note header takes it over.
    bool m_maNastepna = false;
    // These are group keys, not printed numbers. They only grow, even across runs, since all that
    // matters is that they change.
    int m_numerNoty = 0, m_numerRach = 0;
    int m_rach = -1, m_wiersz = 0, m_rachPoprzedni = -1;
};

// An argument that is missing or not a number converts to 0, which the constructor takes as the
// whole list; a positive one is the ID of the single account.
const RejestracjaWydruku r118(QStringLiteral("Tfrm118"), [](const ArgumentyWydruku &a) -> TfrmWydruk * {
    return new Tfrm118(a.owner, a.query, a.argument.toInt());
});

} // namespace
