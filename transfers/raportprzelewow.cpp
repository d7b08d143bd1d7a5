/*
 * Builds the printed list of transfers to pay over DMP->quePrzelewy and shows it or writes it to a
 * PDF. The headings and the filter text are fixed while raport() runs, whereas the band handlers
 * fill the row labels from the query's current record during layout. The handlers share the row
 * number and the running total. DMP and its query therefore have to outlast every layout of the
 * returned report.
 */
#include "raportprzelewow.h"

#include "tdmp.h"

#include "corelib/printing/cpieczatka.h"
#include "corelib/printing/wydrukraportu.h"
#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"
#include "corelib/printing/tfrmpreview.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <report/engine.h>
#include <report/page.h>
#include <report/render.h>
#include <report/report.h>
#include <ui/messagebox.h>
#include <sys/formats.h>

#include <QColor>

namespace raportprzelewow {

namespace {

QString sKwota(const sys::Decimal &d)
{
    return sys::formatDecimal(d, 2);
}

// A null amount counts as zero and others are brought to two decimals, so the comparisons and the
// total below work at one scale.
sys::Decimal kwota(const char *pole)
{
    const fb::Field &f = DMP->quePrzelewy->fieldByName(QString::fromLatin1(pole));
    return f.isNull() ? sys::Decimal(0, 2) : f.asDecimal().rescaled(2);
}

using wydrukraportu::etykieta;

} // namespace

std::unique_ptr<report::Report> raport(const Wybor &w)
{
    auto r = std::make_unique<report::Report>();
    r->title = QStringLiteral("Przelewy do opłacenia");
    r->dataSet = DMP->quePrzelewy;
    r->font.setFamily(QStringLiteral("Liberation Sans"));
    const qreal szer = r->printableWidth();
    // Without dmMain the session is not asked, and the company lines are built from a default
    // DaneFirmy.
    const DaneFirmy firma = dmMain ? sesjaMain()->PobierzDaneFirmowe() : DaneFirmy();

    report::Band *naglowek = r->addBand(report::BandType::PageHeader, 110);
    etykieta(naglowek, QStringLiteral("Przelewy do opłacenia"), 0, 0, szer * 0.7, true, 12);
    auto *strona = naglowek->add<report::SysData>(report::SysData::Kind::PageNumber);
    strona->prefix = QStringLiteral("Strona: ");
    strona->setGeometry(szer - 90, 0, 90, 16);
    etykieta(naglowek, firma.sNazwa, 0, 26, szer, false, 7)->font.setItalic(true);
    etykieta(naglowek, firma.sKodPoczt + QStringLiteral("  ") + firma.sMiejscowosc, 0, 40, szer, false, 7)->font.setItalic(true);
    etykieta(naglowek, sUlicaFirmy(firma), 0, 54, szer, false, 7)->font.setItalic(true);
    // Tells the reader which choices narrowed the list, so its three conditions have to stay in
    // step with those in the row handler. With no choice made the line is empty.
    QString filtr;
    if (w.bTylkoZaznaczone)
        filtr += QStringLiteral(" - zaznaczone do wystawienia ");
    if (w.termin.isValid())
        filtr += QStringLiteral(" - z terminem płatności do :") + w.termin.toString(QStringLiteral("dd-MM-yyyy"));
    if (w.iKontrahent >= 0)
        filtr += QStringLiteral(" - wybrany kontrahent ");
    etykieta(naglowek, filtr, 0, 70, szer);

    report::Band *kolumny = r->addBand(report::BandType::ColumnHeader, 34);
    kolumny->frameBottom = true;
    // Left edges of the columns. Each title reaches to the next edge and the last one to the
    // printable width, so "Termin zapłaty" gets 400 - 300 = 100.
    const qreal x[] = {0, 30, 200, 300, 400, 470, 560};
    const char *tytuly[] = {"L.p", "Konto / Kontrahent", "Dt.Wystaw.", "Termin zapłaty", "Kwota", "Tresc", "Opłacono:"};
    for (int i = 0; i < 7; ++i)
        etykieta(kolumny, QString::fromUtf8(tytuly[i]), x[i], i == 4 ? 2 : 8, (i < 6 ? x[i + 1] : szer) - x[i], true, 7);
    // The amount's title takes two lines, its column being narrow.
    etykieta(kolumny, QStringLiteral("do opłacenia"), x[4], 16, x[5] - x[4], true, 7);

    // Shared pointers, because the handlers run after this function has returned and must all see
    // the same number and total; plain copies would each count on their own.
    auto lp = std::make_shared<int>(0);
    auto suma = std::make_shared<sys::Decimal>(0, 2);
    // Each laying out counts from 1 and sums from 0: the preview lays the report out again for
    // its PDF and its printer.
    auto *start = r->addBand(report::BandType::Title, 1);
    start->beforePrint = [lp, suma](report::Band &, bool &) {
        *lp = 0;
        *suma = sys::Decimal(0, 2);
    };
    report::Band *wiersz = r->addBand(report::BandType::Detail, 44);
    wiersz->frameBottom = true;
    auto *lLp = etykieta(wiersz, QString(), x[0], 2, 28, false, 7);
    auto *lKonto = etykieta(wiersz, QString(), x[1], 2, 170, false, 7);
    auto *lNazwa = etykieta(wiersz, QString(), x[1], 15, 270, false, 7);
    auto *lNazwa2 = etykieta(wiersz, QString(), x[1], 28, 270, false, 7);
    auto *lWyst = etykieta(wiersz, QString(), x[2], 2, 95, false, 7);
    auto *lTermin = etykieta(wiersz, QString(), x[3], 2, 95, false, 7);
    auto *lKwota = etykieta(wiersz, QString(), x[4] - 10, 2, 75, true, 7, Qt::AlignRight);
    auto *lTresc = etykieta(wiersz, QString(), x[5], 15, szer - x[5], false, 7);
    auto *lTresc2 = etykieta(wiersz, QString(), x[5], 28, szer - x[5], false, 7);
    auto *lOplacono = etykieta(wiersz, QString(), x[6], 2, szer - x[6], false, 7, Qt::AlignRight);
    // Captures by value, including w, since the caller's choices may be gone when the rows print.
    // A row must meet every condition chosen, and the due date itself still counts as within the
    // term.
    wiersz->beforePrint = [=](report::Band &, bool &druk) {
        fb::Query *q = DMP->quePrzelewy;
        druk = (!w.bTylkoZaznaczone || q->fieldByName(QStringLiteral("ZAZNACZ")).asInteger() != 0)
               && (!w.termin.isValid() || q->fieldByName(QStringLiteral("TERMIN_ZAPLATY")).asDate() <= w.termin)
               && (w.iKontrahent < 0 || q->fieldByName(QStringLiteral("ID_KONTRAHENTA")).asInteger() == w.iKontrahent);
        // A dropped row leaves before the counter and the sum are touched, so the numbers run
        // without gaps and the total covers printed rows only.
        if (!druk)
            return;
        lLp->caption = QString::number(++*lp) + QLatin1Char('.');
        lKonto->caption = q->fieldByName(QStringLiteral("KONTRAHENT_KONTO")).asString();
        const QString nazwa = q->fieldByName(QStringLiteral("KONTRAHENT_NAZWA")).asString();
        // Two lines of 40 characters; anything past the 80th is not printed. The transfer text
        // below gets 40 and 30, so it ends at the 70th.
        lNazwa->caption = nazwa.mid(0, 40);
        lNazwa2->caption = nazwa.mid(40, 40);
        lWyst->caption = sys::dateToStr(q->fieldByName(QStringLiteral("DATA_WYSTAWIENIA")).asDate());
        lTermin->caption = sys::dateToStr(q->fieldByName(QStringLiteral("TERMIN_ZAPLATY")).asDate());
        const sys::Decimal k = kwota("WARTOSC"), zaplacone = kwota("WARTOSC_WYPLACONA");
        // An amount of zero or less prints as a blank, yet is still added to the total.
        lKwota->caption = k > sys::Decimal(0, 2) ? sKwota(k) : QString();
        lOplacono->caption = zaplacone > sys::Decimal(0, 2) ? sKwota(zaplacone) : QString();
        const QString tresc = q->fieldByName(QStringLiteral("TRESC1")).asString();
        lTresc->caption = tresc.mid(0, 40);
        lTresc2->caption = tresc.mid(40, 30);
        *suma += k;
    };
    report::Band *podsumowanie = r->addBand(report::BandType::Summary, 26);
    podsumowanie->color = QColor(230, 230, 230);
    podsumowanie->frameTop = podsumowanie->frameBottom = true;
    etykieta(podsumowanie, QStringLiteral("Razem:"), x[3], 4, 90, true, 8);
    auto *lRazem = etykieta(podsumowanie, QString(), x[4] - 30, 4, 95, true, 8, Qt::AlignRight);
    // The total is complete only after the last row, so the caption is set when the summary prints
    // and not while the report is being built.
    podsumowanie->beforePrint = [=](report::Band &, bool &) { lRazem->caption = sKwota(*suma); };
    report::Band *stopka = r->addBand(report::BandType::PageFooter, 20);
    // The installation's contact line at the left, the print date at the right.
    etykieta(stopka, CPieczatka::sStopkaInstalacji(), 0, 2, szer - 210, false, 7);
    // Taken when the report is built, so laying the same report out again later keeps this date.
    etykieta(stopka, QStringLiteral("Drukowano dnia: ") + sys::dateToStr(QDate::currentDate()), szer - 200, 2, 200,
             false, 7, Qt::AlignRight);
    return r;
}

// An exception from building or laying out becomes false with its description in *blad;
// exportPages gets the same pointer for its own message.
bool bEksportuj(const Wybor &w, const QString &sPlik, QString *blad)
{
    try {
        std::unique_ptr<report::Report> r = raport(w);
        report::PageStore strony;
        report::Engine silnik(*r, strony);
        // Fills strony, which the export then reads, so it has to come first.
        silnik.run();
        return report::exportPages(strony, report::ExportFormat::Pdf, sPlik, blad);
    } catch (const std::exception &e) {
        if (blad)
            *blad = CTeksty::sOpisBledu(e);
        return false;
    }
}

void vPodglad(QWidget *owner, const Wybor &w)
{
    // The builder holds w by reference, which is valid only for the duration of this call.
    wydrukraportu::vPodglad(owner, [&w] { return raport(w); }, QStringLiteral("przelewów"));
}

// Street "Polna", building "5" and flat "3" give "Polna  5 / 3". Parts are trimmed and blank ones
// skipped with their separator, so without a street the line starts at the building.
QString sUlicaFirmy(const DaneFirmy &firma)
{
    QString s = firma.sUlica.trimmed();
    if (!firma.sBudynek.trimmed().isEmpty())
        s += (s.isEmpty() ? QString() : QStringLiteral("  ")) + firma.sBudynek.trimmed();
    if (!firma.sLokal.trimmed().isEmpty())
        s += QStringLiteral(" / ") + firma.sLokal.trimmed();
    return s;
}

} // namespace raportprzelewow
