/*
 * Prints the transfers of one issued batch, chosen by date and letter, with the company account
 * and the total. The batch is read whole into a list before the report is built; onNeedData then
 * moves an index through the list, and the row handler prints the entry it points at. raport()
 * returns null with a reason when the bank is unknown or the batch is empty, and both the export
 * and the preview build on it. DMP must exist, as the text for grouped transfers is read from it.
 */
#include "raportzrealizowanych.h"

#include "raportprzelewow.h"

#include "tdmp.h"
#include "wystawianie.h"
#include "zbiorbankowy.h"

#include "corelib/session/sesja.h"
#include "corelib/printing/wydrukraportu.h"

#include <fb/sql.h>
#include <report/report.h>
#include <sys/formats.h>
#include <ui/messagebox.h>

#include <QWidget>

namespace raportzrealizowanych {

namespace {

QString sKwota(const sys::Decimal &d)
{
    return sys::formatNumber(QStringLiteral("### ### ##0.00"), d.rescaled(2));
}

using wydrukraportu::etykieta;

} // namespace

std::unique_ptr<report::Report> raport(const QDate &data, QChar cLitera, int iIdBanku, QString *blad)
{
    // Every refusal leaves through here, so a null report comes with its reason whenever the
    // caller passed blad.
    auto odmowa = [blad](const QString &t) {
        if (blad)
            *blad = t;
        return std::unique_ptr<report::Report>();
    };
    auto bank = fb::executeQuery(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                                 QStringLiteral("select KONTO, GRUPOWANIE from KL_BANKI where ID = ?"), {iIdBanku});
    if (bank->eof())
        return odmowa(QStringLiteral("Brak takiego banku firmy ! "));
    // Both values are copied out before the query is closed; the account is printed in the summary
    // and the flag goes to przelewyPaczki. Only a GRUPOWANIE of 1 turns grouping on.
    const QString sKontoFirmy = bank->field(0).asString();
    const bool bGrupowanie = bank->field(1).asInteger() == 1;
    bank->close();
    // Held by a shared pointer because the handlers read the list after this function has
    // returned.
    auto przelewy = std::make_shared<QList<zbiorbankowy::Przelew>>(
        wystawianie::przelewyPaczki(data, cLitera, bGrupowanie, DMP->sTrescPrzelewowGrupowanych));
    if (przelewy->isEmpty())
        return odmowa(QStringLiteral("Brak przelewów z tego wystawienia  ! "));
    // Summed once from the list and not in the row handler, so laying the report out again cannot
    // add the amounts twice.
    sys::Decimal suma(0, 2);
    for (const zbiorbankowy::Przelew &p : *przelewy)
        suma += p.kwota.rescaled(2);

    auto r = std::make_unique<report::Report>();
    r->title = QStringLiteral("Przelewy zrealizowane ");
    r->font.setFamily(QStringLiteral("Liberation Sans"));
    const qreal szer = r->printableWidth();
    const DaneFirmy firma = sesjaMain()->PobierzDaneFirmowe();
    report::Band *naglowek = r->addBand(report::BandType::PageHeader, 76);
    etykieta(naglowek, firma.sNazwa, 0, 0, szer * 0.6, false, 7)->font.setItalic(true);
    etykieta(naglowek, firma.sKodPoczt + QStringLiteral("  ") + firma.sMiejscowosc, 0, 14, szer * 0.6, false, 7)->font.setItalic(true);
    etykieta(naglowek, raportprzelewow::sUlicaFirmy(firma), 0, 28, szer * 0.6, false, 7)->font.setItalic(true);
    auto *strona = naglowek->add<report::SysData>(report::SysData::Kind::PageNumber);
    strona->prefix = QStringLiteral("Strona: ");
    strona->setGeometry(szer - 90, 0, 90, 16);
    etykieta(naglowek, QStringLiteral("Przelewy zrealizowane "), 0, 48, 240, true, 12);
    etykieta(naglowek, QStringLiteral("dnia: ") + sys::dateToStr(data), 260, 52, 150, true, 9);
    etykieta(naglowek, QStringLiteral("Kolejne: ") + QString(cLitera), 420, 52, 100, true, 9);

    report::Band *kolumny = r->addBand(report::BandType::ColumnHeader, 22);
    kolumny->frameTop = kolumny->frameBottom = true;
    // Left edges of the columns. Each title is 4 narrower than its column to leave a gap, so
    // "Kwota" spans 434 to 520 and its right-aligned text stays clear of "Tresc".
    const qreal x[] = {0, 34, 234, 434, 524};
    const char *tytuly[] = {"L.p", "Konto", "Kontrahent", "Kwota", "Tresc"};
    for (int i = 0; i < 5; ++i)
        etykieta(kolumny, QString::fromUtf8(tytuly[i]), x[i], 4, (i < 4 ? x[i + 1] : szer) - x[i] - 4, true, 8,
                 i == 3 ? Qt::AlignRight : Qt::AlignLeft);

    // Index of the entry being printed, -1 before the first. The title band sets it back, so every
    // layout of the same report starts again from the top.
    auto biezacy = std::make_shared<int>(-1);
    auto *start = r->addBand(report::BandType::Title, 1);
    start->beforePrint = [biezacy](report::Band &, bool &) { *biezacy = -1; };
    // Steps first and tests afterwards: with three entries it answers true for 0, 1 and 2 and
    // false at 3. The row handler relies on this, since at() needs an index inside the list.
    r->onNeedData = [przelewy, biezacy](report::Report &) { return ++*biezacy < int(przelewy->size()); };
    report::Band *wiersz = r->addBand(report::BandType::Detail, 30);
    wiersz->frameBottom = true;
    auto *lLp = etykieta(wiersz, QString(), x[0], 2, 30, false, 7);
    auto *lKonto = etykieta(wiersz, QString(), x[1], 2, 196, false, 7);
    auto *lNazwa = etykieta(wiersz, QString(), x[2], 2, 196, false, 7);
    auto *lNazwa2 = etykieta(wiersz, QString(), x[2], 14, 196, false, 7);
    auto *lKwota = etykieta(wiersz, QString(), x[3], 2, x[4] - x[3] - 4, true, 7, Qt::AlignRight);
    auto *lTresc = etykieta(wiersz, QString(), x[4], 2, szer - x[4], false, 7);
    auto *lTresc2 = etykieta(wiersz, QString(), x[4], 14, szer - x[4], false, 7);
    auto *lTresc3 = etykieta(wiersz, QString(), x[4], 26, szer - x[4], false, 7);
    // Runs once for each row on the same band and labels, so it assigns every caption and the
    // height each time; otherwise a short text would keep the height of a long one before it.
    wiersz->beforePrint = [=](report::Band &b, bool &) {
        const zbiorbankowy::Przelew &p = przelewy->at(*biezacy);
        lLp->caption = QString::number(*biezacy + 1) + QLatin1Char('.');
        lKonto->caption = p.sKontoOdbiorcy;
        lNazwa->caption = p.odbiorca.sPelna.mid(0, 40);
        lNazwa2->caption = p.odbiorca.sPelna.mid(40, 40);
        lKwota->caption = sKwota(p.kwota);
        // Three slices of 40 characters, so a text is printed up to its 120th; the name above ends
        // at its 80th.
        lTresc->caption = p.sTresc.mid(0, 40);
        lTresc2->caption = p.sTresc.mid(40, 40);
        lTresc3->caption = p.sTresc.mid(80, 40);
        // A text needing its third line makes the line taller.
        b.height = p.sTresc.size() > 80 ? 40 : 30;
    };
    report::Band *podsumowanie = r->addBand(report::BandType::Summary, 26);
    podsumowanie->frameTop = true;
    etykieta(podsumowanie, QStringLiteral("Z konta : ") + sKontoFirmy, x[1], 6, x[3] - x[1], true, 8);
    // Starts 40 further left than the amount column to give the bolder total room, and is 36
    // wider, so it ends at 394 + 126 = 520, in line with the amounts above.
    etykieta(podsumowanie, sKwota(suma), x[3] - 40, 6, x[4] - x[3] + 36, true, 8, Qt::AlignRight);
    report::Band *stopka = r->addBand(report::BandType::PageFooter, 20);
    etykieta(stopka, QStringLiteral("Drukowano dnia: ") + sys::dateToStr(QDate::currentDate()), szer - 200, 2, 200,
             false, 7, Qt::AlignRight);
    return r;
}

bool bEksportuj(const QDate &data, QChar cLitera, int iIdBanku, const QString &sPlik, QString *blad)
{
    // The builder and the exporter share one blad, so a refusal by raport() reaches the caller the
    // same way as a failed write.
    return wydrukraportu::bEksportujPdf([&] { return raport(data, cLitera, iIdBanku, blad); }, sPlik, blad);
}

void vPodglad(QWidget *owner, const QDate &data, QChar cLitera, int iIdBanku)
{
    // The reason for a refusal is known only inside the builder, so the message is shown there
    // before the null report is passed on. The builder holds this call's arguments by reference
    // and must not be kept beyond it.
    wydrukraportu::vPodglad(
        owner,
        [&] {
            QString blad;
            std::unique_ptr<report::Report> r = raport(data, cLitera, iIdBanku, &blad);
            if (!r)
                ui::MessageBox::show(owner, QStringLiteral("Bład"), blad, ui::MessageBox::Icon::Error);
            return r;
        },
        QStringLiteral("przelewów"));
}

} // namespace raportzrealizowanych
