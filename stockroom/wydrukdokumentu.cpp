/*
 * Reads one stock document with its positions and lays it out as a report in one of three document
 * versions or as the annex, for printing or PDF. bCzytaj picks its query by Wersja, so the same
 * version has to be given to raport, or the rows will not match the layout. The builders copy the
 * document into state shared with the report's callbacks: a Title band resets the row index,
 * onNeedData advances it, and the row band's beforePrint writes the current position into labels
 * made once. Ustawienia carries the margins, signature variants, texts and date format into that
 * layout.
 */
#include "wydrukdokumentu.h"

#include "tdmm.h"
#include "tdmm2.h"

#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"
#include "corelib/lists/cstanlisty.h"

#include <fb/database.h>
#include <fb/sql.h>
#include <report/engine.h>
#include <report/page.h>
#include <report/render.h>
#include <report/report.h>
#include <sys/formats.h>
#include <sys/settings.h>

#include <QColor>
#include <QDateTime>

namespace wydrukdokumentu {

namespace {

// Values of ID_KODU_DOK for the two directions of a transfer: the first moves stock to the other
// warehouse, the second brings it from there. They choose the transfer wording and decide which
// documents sOdmowaAneksu lets through.
constexpr int kMMinus = 101, kMPlus = 102;

// The box is fixed: with autoSize off the width stays `w`, which right and centred alignment need.
// The height is one line of the font plus 1, so a caller that wants wrapped text has to raise it,
// as the row labels for name and account do.
report::Label *etykieta(report::Band *b, const QString &t, qreal x, qreal y, qreal w, int piksele = 11, bool gruby = false,
                        Qt::Alignment a = Qt::AlignLeft)
{
    auto *l = b->add<report::Label>(t);
    l->font = report::printFont(piksele, gruby);
    l->autoSize = false;
    l->alignment = a | Qt::AlignVCenter;
    l->setGeometry(x, y, w, report::lineHeight(l->font) + 1);
    return l;
}

report::Shape *linia(report::Band *b, qreal x, qreal y, qreal w)
{
    auto *s = b->add<report::Shape>(report::Shape::Kind::HorizontalLine);
    s->setGeometry(x, y, w, 1);
    return s;
}

// An invalid date gives an empty text, so a document without a correction date prints nothing
// there. An empty format in the settings falls back to the system's short date.
QString sData(const Ustawienia &u, const QDate &d)
{
    return d.isValid() ? sys::formatDate(u.sFormatDaty.isEmpty() ? sys::shortDateFormat() : u.sFormatDaty, d) : QString();
}

// These three bring the number to a fixed scale before formatting: two places for values and
// prices, three for quantities. The stored figures stay as they were read.
QString sKwota(const sys::Decimal &d) { return sys::formatNumber(QStringLiteral("### ### ### ##0.00"), d.rescaled(2)); }
QString sCena(const sys::Decimal &d) { return sys::formatNumber(QStringLiteral("### ### ##0.00"), d.rescaled(2)); }
QString sIlosc(const sys::Decimal &d) { return sys::formatNumber(QStringLiteral("### ### ##0.###"), d.rescaled(3)); }

// The sign decides, and 0 falls on the issue side. A NULL sign is read as 0 by bCzytaj, so such a
// document is headed "Odbiorca:" and has no invoice line.
bool bPrzychod(const Dokument &d) { return d.iZnak >= 1; }

// The status mark: a document not yet approved is a working print whichever copy is asked.
QString sZnakStatusu(const Dokument &d, bool bOryginal)
{
    if (!d.bZatwierdzony)
        return QStringLiteral("WYDRUK ROBOCZY");
    return bOryginal ? QStringLiteral("O  R  Y  G  I  N  A  Ł") : QStringLiteral("K  O  P  I  A");
}

// Columns of the position rows as parts of a copy's width: Lp., symbol, name, quantity, unit,
// price, value, cost account.
constexpr qreal kKolumny[] = {0, 0.045, 0.16, 0.45, 0.56, 0.615, 0.72, 0.835, 1.0};
// Indexed like the columns above: quantity, price and value stand to the right so that their
// digits line up.
constexpr bool kDoPrawej[] = {false, false, false, true, false, true, true, false};

// Where one copy lies on the page: its left edge and its width. The nine edges in kKolumny bound
// eight columns, so x() takes 0 to 8, with 8 the right edge of the copy, and w() takes 0 to 7.
struct Kopia {
    qreal x0 = 0, szer = 0;
    qreal x(int i) const { return x0 + kKolumny[i] * szer; }
    // The 4 taken off keeps neighbouring texts apart. For a copy 1000 wide the quantity, column 3,
    // starts at 450 and is (0.56 - 0.45) * 1000 - 4 = 106 wide.
    qreal w(int i) const { return (kKolumny[i + 1] - kKolumny[i]) * szer - 4; }
};

// Row state handed by value to several callbacks. The copies share one document and one index
// through the pointers, so the step made in onNeedData is seen by the row band, and the data lives
// as long as the report's callbacks do.
struct Wiersze {
    std::shared_ptr<const Dokument> d;
    std::shared_ptr<int> biezacy = std::make_shared<int>(-1);
    // Valid only after onNeedData has returned true. At the starting index -1 the cast gives a
    // huge number and at() throws.
    const Pozycja &pozycja() const { return d->pozycje.at(std::size_t(*biezacy)); }
};

void vPodpisy(report::Band *b, const Kopia &k, qreal y, const QStringList &podpisy, const QString &sData)
{
    const qreal szer = k.szer / podpisy.size();
    for (int i = 0; i < podpisy.size(); ++i) {
        const qreal x = k.x0 + i * szer;
        etykieta(b, podpisy[i], x, y, szer - 6, 10, true);
        auto *data = etykieta(b, sData, x, y + 18, szer - 6, 9);
        data->setObjectName(QStringLiteral("lblDataPodpisu"));
        etykieta(b, QStringLiteral(". . . . . . . . . . . . . . ."), x, y + 48, szer - 6, 9);
    }
}

// One copy of versions 1 to 3 on the bands given, at its place on the page.
void vKopia(const Wiersze &wiersze, Wersja wersja, bool bOryginal, const Ustawienia &u, const Kopia &k, report::Band *ramka,
            report::Band *opis, report::Band *wiersz, report::Band *razem, report::Band *stopka)
{
    const Dokument &d = *wiersze.d;
    const bool bWariant2Prz = u.iWersjaWydrPrz == 2;
    // Shading of the header box: grey with a thin frame, or white with a thick one.
    auto *tlo = ramka->add<report::Label>(QString());
    // The label has no text and serves as the filled box; a label sized to its caption would not
    // keep the area set here.
    tlo->autoSize = false;
    tlo->setGeometry(k.x0, 2, k.szer, 52);
    tlo->color = d.bCieniowanie ? QColor(225, 225, 225) : QColor(Qt::white);
    auto *obramowanie = ramka->add<report::Shape>(report::Shape::Kind::Rectangle);
    obramowanie->setGeometry(k.x0, 2, k.szer, 52);
    obramowanie->penWidth = d.bCieniowanie ? 1 : 3;
    etykieta(ramka, QStringLiteral("Magazyn :"), k.x0 + 6, 6, 90, 11, true);
    etykieta(ramka, d.sMagazynNumer, k.x0 + 6, 24, 90, 16, true);
    etykieta(ramka, d.sKod + QStringLiteral(" Nr ") + QString::number(d.iNumer), k.x0 + k.szer * 0.2, 6, k.szer * 0.45, 18, true,
             Qt::AlignHCenter);
    // When there is nothing to say the label is still made, with an empty caption; the party and
    // correction lines below work the same way.
    etykieta(ramka, d.bKorekta ? QStringLiteral("K O R E K T A") : QString(), k.x0 + k.szer * 0.2, 32, k.szer * 0.45, 11, true,
             Qt::AlignHCenter);
    etykieta(ramka, sZnakStatusu(d, bOryginal), k.x0 + k.szer * 0.65, 18, k.szer * 0.35 - 8, 13, true, Qt::AlignRight);

    // The parties: the counterparty of a receipt or an issue, the other warehouse of a transfer.
    const bool bMM = d.iIdKodu == kMMinus || d.iIdKodu == kMPlus;
    // These defaults suit a receipt or an issue. The invoice number belongs to receipts only; an
    // issue leaves both its title and its value empty.
    QString sDataDok = QStringLiteral("Z dnia: ") + sData(u, d.data);
    QString sKto = bPrzychod(d) ? QStringLiteral("Dostawca:") : QStringLiteral("Odbiorca:");
    QString sKontrahent = d.sKontrahent;
    QString sFakturaTytul = bPrzychod(d) ? QStringLiteral("Nr faktury:") : QString();
    QString sFaktura = bPrzychod(d) ? d.sNrFaktury : QString();
    // A transfer overrides all of the defaults, whichever sign it has: the other warehouse's
    // number and name take the place of the counterparty, and the invoice line is emptied.
    if (bMM) {
        sDataDok = QStringLiteral("dnia ") + sData(u, d.data);
        sKto = d.iIdKodu == kMMinus ? QStringLiteral("          Przesunięto na magazyn :")
                                    : QStringLiteral("          Przesunięto z magazynu:");
        sKontrahent = d.sMagazynMMNumer + QStringLiteral("  ") + d.sMagazynMMNazwa;
        sFakturaTytul.clear();
        sFaktura.clear();
    }
    etykieta(opis, sDataDok, k.x0, 2, k.szer * 0.5, 11, true);
    etykieta(opis, sKto, k.x0, 20, k.szer * 0.3, 11, bMM);
    etykieta(opis, sKontrahent, k.x0 + k.szer * 0.3, 20, k.szer * 0.7, 11, true);
    etykieta(opis, sFakturaTytul, k.x0, 36, k.szer * 0.3, 11);
    etykieta(opis, sFaktura, k.x0 + k.szer * 0.3, 36, k.szer * 0.7, 11, true);
    etykieta(opis,
             d.bKorekta ? QStringLiteral("Korekta do dok. nr. ") + QString::number(d.iKorektaDoNr) + QStringLiteral("   z dnia :")
                              + sData(u, d.korektaDoDaty)
                        : QString(),
             k.x0, 52, k.szer, 11);

    // The account is printed in version 2 in all cases, and in version 1 only for a JV warehouse
    // whose document code asks for it. raportDokumentu tests the same condition to choose the row
    // height, so the two must change together, or the wrapped account loses its room.
    const bool bKontoWiersza = wersja == Wersja::Druga || (wersja == Wersja::Pierwsza && d.bMagazynJV && d.bDrukujKP);
    QString sKontoTytul;
    // The heading reaches further than the values: version 3 in a JV warehouse shows it too, while
    // its row label for the account stays disabled.
    if (wersja == Wersja::Druga || bKontoWiersza || (wersja == Wersja::Trzecia && d.bMagazynJV))
        sKontoTytul = QStringLiteral("Konto kosztów");
    const QStringList tytuly =
        wersja == Wersja::Druga
            ? QStringList{QStringLiteral("Lp."), QStringLiteral("Indeks"), QStringLiteral("N a z w a   a s o r t y m e n t u"),
                          QStringLiteral("Ilość"), QStringLiteral("J.m."), QStringLiteral("Cena"), QStringLiteral("Wartość"), sKontoTytul}
            : QStringList{QStringLiteral("Lp."), QStringLiteral("Symbol"), QStringLiteral("N a z w a  a s o r t y m e n t u "),
                          QStringLiteral("Ilość"), QStringLiteral("J.m."), QStringLiteral("Cena"), QStringLiteral("Wartość"), sKontoTytul};
    // Version 2 fits eight columns into about half of a landscape page, hence the smaller type.
    const int iPiksele = wersja == Wersja::Druga ? 9 : 10;
    linia(opis, k.x0, 70, k.szer);
    for (int i = 0; i < 8; ++i)
        etykieta(opis, tytuly[i], k.x(i), 73, k.w(i), iPiksele, true, kDoPrawej[i] ? Qt::AlignRight : Qt::AlignLeft);
    linia(opis, k.x0, 88, k.szer);

    // One set of labels serves every row. They are created empty here, in column order, and the
    // callback below rewrites their captions before each row is printed.
    QList<report::Label *> l;
    for (int i = 0; i < 8; ++i) {
        auto *e = etykieta(wiersz, QString(), k.x(i), 2, k.w(i), iPiksele, false, kDoPrawej[i] ? Qt::AlignRight : Qt::AlignLeft);
        // Name and account may run over more than one line, so they start at the top and take the
        // row's height less 3: 24 in a row of 27, 15 in a row of 18. The band's height therefore
        // has to be set before this function is called.
        if (i == 2 || i == 7) {
            e->wordWrap = true;
            e->alignment = Qt::AlignLeft | Qt::AlignTop;
            e->height = wiersz->height - 3;
        }
        l << e;
    }
    l[7]->enabled = bKontoWiersza;
    // Version 2 calls this function twice on the same row band, which holds a single beforePrint.
    // The earlier handler is kept and called first; without that only the right-hand copy would
    // have its rows filled.
    auto dawny = wiersz->beforePrint;
    // The callback runs after this function has returned, so it captures `wiersze`, which keeps
    // the document alive, and not the local reference `d`.
    wiersz->beforePrint = [wiersze, l, dawny](report::Band &b, bool &drukuj) {
        if (dawny)
            dawny(b, drukuj);
        const Pozycja &p = wiersze.pozycja();
        // The index counts from 0 and the print from 1, so the first position shows "1.".
        l[0]->caption = QString::number(*wiersze.biezacy + 1) + QLatin1Char('.');
        l[1]->caption = p.sSymbol;
        l[2]->caption = p.sNazwa;
        l[3]->caption = sIlosc(p.ilosc);
        l[4]->caption = p.sJm;
        l[5]->caption = sCena(p.cena);
        l[6]->caption = sKwota(p.wartosc);
        l[7]->caption = p.sKonto;
    };

    // The caption fills the price column and the amount the value column, so the total stands
    // under the values it sums. It covers the whole document and is worked out once, while the
    // report is built.
    linia(razem, k.x0 + k.szer * 0.5, 1, k.szer * 0.5);
    etykieta(razem, QStringLiteral("Razem: "), k.x(5), 4, k.x(6) - k.x(5), 11, true, Qt::AlignRight);
    etykieta(razem, sys::formatNumber(QStringLiteral("### ### ##0.00"), suma(d).rescaled(2)), k.x(6), 4, k.w(6) + 4, 11, true,
             Qt::AlignRight);

    // Signatures: the issue block of four (also a receipt's second variant), else three.
    QStringList podpisy;
    // The signatures carry the document's date, not the day of printing.
    QString sDataPodpisu = sData(u, d.data);
    // Version 2 has signature sets of its own and ignores both variant settings: four places for a
    // negative sign, three for any other.
    if (wersja == Wersja::Druga) {
        podpisy = d.iZnak < 0 ? QStringList{QStringLiteral("W y s t a w i ł :"), QStringLiteral("Z a t w i e r d z i ł :"),
                                            QStringLiteral("W y d a ł :"), QStringLiteral("P o b r a ł :")}
                              : QStringList{QStringLiteral("W y s t a w i ł :"), QStringLiteral("P r z y j ą ł :"),
                                            QStringLiteral("Z a t w i e r d z i ł ;")};
    } else {
        // Issues follow iWersjaWydrRoz and receipts iWersjaWydrPrz. Only the value 2 selects the
        // other set; anything else, the default 0 included, gives the usual one.
        if (!bPrzychod(d))
            podpisy = u.iWersjaWydrRoz == 2
                          ? QStringList{QStringLiteral("W y s t a w i ł :"), QStringLiteral("W y d a ł :"), QStringLiteral("O d e b r a ł :"),
                                        QStringLiteral("Z a t w i e r d z i ł :")}
                          : QStringList{QStringLiteral("W y s t a w i ł :"), QStringLiteral("Z a t w i e r d z i ł :"),
                                        QStringLiteral("W y d a ł :"), QStringLiteral("P o b r a ł :")};
        else if (bWariant2Prz)
            podpisy = QStringList{QStringLiteral("W y s t a w i ł :"), QStringLiteral("P r z y j ą ł :"), QStringLiteral("Z d a ł :"),
                                  QStringLiteral("Z a t w i e r d z i ł :")};
        else
            podpisy = QStringList{QStringLiteral("W y s t a w i ł :"), QStringLiteral("P r z y j ą ł :"),
                                  QStringLiteral("Z a t w i e r d z i ł :")};
        // This looks at the setting alone and not at the document's direction, so with the receipt
        // variant 2 the signature dates are blank on issues as well.
        if (bWariant2Prz)
            sDataPodpisu.clear();
    }
    vPodpisy(razem, k, 34, podpisy, sDataPodpisu);

    // With the receipt variant 2 the foot of versions 1 and 3 shows neither author nor page
    // number; version 2 keeps both.
    const bool bBezStopki = wersja != Wersja::Druga && bWariant2Prz;
    etykieta(stopka, bBezStopki ? QString() : u.sAutor, k.x0, 4, k.szer * 0.7, 9);
    auto *strona = stopka->add<report::SysData>(report::SysData::Kind::PageNumber);
    strona->prefix = QStringLiteral("Strona: ");
    strona->font = report::printFont(9);
    strona->autoSize = false;
    strona->alignment = Qt::AlignRight | Qt::AlignVCenter;
    // The box ends at the right edge of this copy, not of the page, so in version 2 each half
    // carries its own page number.
    strona->setGeometry(k.x0 + k.szer - 120, 4, 120, 14);
    strona->enabled = !bBezStopki;
}

// Builds the bands first and lets vKopia fill them, once or, for version 2, twice. The order
// matters: orientation and margins fix the printable width, and the row band's height must be
// known before vKopia sizes the wrapped labels from it.
std::unique_ptr<report::Report> raportDokumentu(const Dokument &d, Wersja wersja, bool bOryginal, const Ustawienia &u)
{
    auto r = std::make_unique<report::Report>();
    if (wersja == Wersja::Druga)
        r->orientation = QPageLayout::Landscape;
    else {
        // A margin of 0 or less keeps the report's default. Version 2 does not use the margin
        // settings at all.
        if (u.iMarginesTop > 0)
            r->marginTopMm = u.iMarginesTop;
        if (u.iMarginesLeft > 0)
            r->marginLeftMm = u.iMarginesLeft;
    }
    // The document is copied here, so the caller's own may be gone by the time the report is
    // printed.
    Wiersze wiersze{std::make_shared<const Dokument>(d)};
    // The index starts at -1 and is raised before the test. With three positions the calls give
    // true at 0, 1 and 2 and false at 3; an empty document gives false at once and prints no rows.
    r->onNeedData = [wiersze](report::Report &) { return ++*wiersze.biezacy < int(wiersze.d->pozycje.size()); };

    // Read only now, because the orientation and margins set above change it.
    const qreal szer = r->printableWidth();
    report::Band *naglowek = r->addBand(report::BandType::PageHeader, 50);
    report::Band *ramka = r->addBand(report::BandType::Child, 58);
    report::Band *opis = r->addBand(report::BandType::Child, 92);
    // The three bands are chained, so the framed title and the party and column headings follow
    // the page header wherever it is printed, 50 + 58 + 92 = 200 in height together.
    naglowek->child = ramka;
    ramka->child = opis;
    // Same condition as in vKopia: a row that shows the account is 27 high to hold a second line,
    // others 18.
    const bool bKontoWiersza = wersja == Wersja::Druga || (wersja == Wersja::Pierwsza && d.bMagazynJV && d.bDrukujKP);
    report::Band *wiersz = r->addBand(report::BandType::Detail, bKontoWiersza ? 27 : 18);
    // Every print starts its numbering and rows anew.
    report::Band *start = r->addBand(report::BandType::Title, 0);
    // A finished run leaves the index past the last position. Without this reset a second run of
    // the same report would find no rows.
    start->beforePrint = [wiersze](report::Band &, bool &) { *wiersze.biezacy = -1; };
    report::Band *razem = r->addBand(report::BandType::Summary, 112);
    report::Band *stopka = r->addBand(report::BandType::PageFooter, 22);
    if (wersja == Wersja::Druga) {
        // A gap of 24 parts the copies. With a printable width of 1000 each is (1000 - 24) / 2 =
        // 488 wide, and they start at 0 and 512.
        const qreal polowa = (szer - 24) / 2;
        for (qreal x0 : {qreal(0), polowa + 24})
            vKopia(wiersze, wersja, bOryginal, u, Kopia{x0, polowa}, ramka, opis, wiersz, razem, stopka);
    } else {
        vKopia(wiersze, wersja, bOryginal, u, Kopia{0, szer}, ramka, opis, wiersz, razem, stopka);
    }
    // The stamp is added only when the data module exists. Version 2 gets a second one for its
    // other copy; 540 is a fixed figure, so it does not follow a change of the gap or of the page
    // width.
    if (DMM2) {
        DMM2->vWstawPieczatke(r.get(), 5, 50);
        if (wersja == Wersja::Druga)
            DMM2->vWstawPieczatke(r.get(), 540, 50);
    }
    return r;
}

// Uses the same index and reset scheme as raportDokumentu on a single copy of full width. It
// prints the rows as given: their summing and their order by name come from reading the document
// with Wersja::Aneks.
std::unique_ptr<report::Report> raportAneksu(const Dokument &d, const Ustawienia &u)
{
    auto r = std::make_unique<report::Report>();
    if (u.iMarginesTop > 0)
        r->marginTopMm = u.iMarginesTop;
    if (u.iMarginesLeft > 0)
        r->marginLeftMm = u.iMarginesLeft;
    Wiersze wiersze{std::make_shared<const Dokument>(d)};
    r->onNeedData = [wiersze](report::Report &) { return ++*wiersze.biezacy < int(wiersze.d->pozycje.size()); };
    const qreal szer = r->printableWidth();
    const Kopia k{0, szer};
    r->addBand(report::BandType::PageHeader, 50);

    report::Band *tytul = r->addBand(report::BandType::Title, 196);
    // Here the band that carries the annex text also resets the index, so no separate empty title
    // is needed.
    tytul->beforePrint = [wiersze](report::Band &, bool &) { *wiersze.biezacy = -1; };
    const QString sNr = QStringLiteral(" ") + QString::number(d.iNumer);
    etykieta(tytul, QStringLiteral("A N E K S  nr ") + sNr, 0, 6, szer, 20, true, Qt::AlignHCenter);
    etykieta(tytul, QStringLiteral("do   UMOWY UŻYCZENIA   z dnia :      . . . . . . . . . . . . . . . . "), 0, 36, szer, 12, false,
             Qt::AlignHCenter);
    etykieta(tytul, QStringLiteral("aneksem :") + sNr, 0, 64, szer, 11);
    const QString sTen = d.sMagazynNumer + QStringLiteral("  ") + d.sMagazynNazwa;
    const QString sInny = d.sMagazynMMNumer + QStringLiteral("  ") + d.sMagazynMMNazwa;
    // The document's own warehouse stands on the first line in both directions and only the
    // wording turns: for kMMinus stock leaves it and enters the other one. Any other code gets the
    // opposite wording, which is why sOdmowaAneksu should be asked first.
    const bool bMinus = d.iIdKodu == kMMinus;
    etykieta(tytul, bMinus ? QStringLiteral("Z d j ę t o   ze  stanu :") : QStringLiteral("Wprowadzono na stan :"), 0, 88, 200, 11);
    etykieta(tytul, sTen, 205, 88, szer - 205, 11, true);
    etykieta(tytul, bMinus ? QStringLiteral("i wprowadzono na stan :") : QStringLiteral("z d j ę t o  ze  stanu :"), 0, 108, 200, 11);
    etykieta(tytul, sInny, 205, 108, szer - 205, 11, true);
    etykieta(tytul, u.sMiejsce + QStringLiteral(", dnia ") + sData(u, d.data), 0, 136, szer, 11, false, Qt::AlignRight);

    report::Band *kolumny = r->addBand(report::BandType::ColumnHeader, 22);
    const QStringList tytuly{QStringLiteral("Lp."),  QStringLiteral("Symbol"), QStringLiteral("N a z w a  a s o r t y m e n t u "),
                             QStringLiteral("Ilość"), QStringLiteral("J.m."),   QStringLiteral("Cena"),
                             QStringLiteral("Wartość")};
    linia(kolumny, 0, 1, szer);
    // The annex has no account column, so the value takes over its room: at a width of 1000 it
    // runs from 720 to 1000 and the label is 280 - 4 = 276 wide.
    for (int i = 0; i < 7; ++i)
        etykieta(kolumny, tytuly[i], k.x(i), 4, i == 6 ? k.x(8) - k.x(6) - 4 : k.w(i), 10, true,
                 kDoPrawej[i] ? Qt::AlignRight : Qt::AlignLeft);
    linia(kolumny, 0, 20, szer);

    report::Band *wiersz = r->addBand(report::BandType::Detail, 18);
    QList<report::Label *> l;
    // Positions and widths repeat those of the headings above; a change to one has to be made to
    // the other.
    for (int i = 0; i < 7; ++i) {
        auto *e = etykieta(wiersz, QString(), k.x(i), 2, i == 6 ? k.x(8) - k.x(6) - 4 : k.w(i), 10, false,
                           kDoPrawej[i] ? Qt::AlignRight : Qt::AlignLeft);
        l << e;
    }
    wiersz->beforePrint = [wiersze, l](report::Band &, bool &) {
        const Pozycja &p = wiersze.pozycja();
        l[0]->caption = QString::number(*wiersze.biezacy + 1) + QLatin1Char('.');
        l[1]->caption = p.sSymbol;
        l[2]->caption = p.sNazwa;
        l[3]->caption = sIlosc(p.ilosc);
        l[4]->caption = p.sJm;
        l[5]->caption = sCena(p.cena);
        l[6]->caption = sKwota(p.wartosc);
    };

    report::Band *razem = r->addBand(report::BandType::Summary, 110);
    linia(razem, szer * 0.5, 1, szer * 0.5);
    etykieta(razem, QStringLiteral("Razem: "), k.x(5), 4, k.x(6) - k.x(5), 11, true, Qt::AlignRight);
    // The same box as the value column of the rows, so the total lines up with them on the right.
    etykieta(razem, sys::formatNumber(QStringLiteral("### ### ##0.00"), suma(d).rescaled(2)), k.x(6), 4, k.x(8) - k.x(6) - 4, 11,
             true, Qt::AlignRight);
    etykieta(razem, QStringLiteral("Użyczający :"), szer * 0.08, 44, szer * 0.35, 11, true);
    etykieta(razem, QStringLiteral("Biorący :"), szer * 0.58, 44, szer * 0.35, 11, true);
    etykieta(razem, QStringLiteral(". . . . . . . . . . . . . . . . . ."), szer * 0.08, 80, szer * 0.35, 9);
    etykieta(razem, QStringLiteral(". . . . . . . . . . . . . . . . . ."), szer * 0.58, 80, szer * 0.35, 9);

    report::Band *stopka = r->addBand(report::BandType::PageFooter, 22);
    // The receipt variant setting governs the annex foot too: with 2 both the author and the page
    // number are left out.
    const bool bBezStopki = u.iWersjaWydrPrz == 2;
    etykieta(stopka, bBezStopki ? QString() : u.sAutor, 0, 4, szer * 0.7, 9);
    auto *strona = stopka->add<report::SysData>(report::SysData::Kind::PageNumber);
    strona->prefix = QStringLiteral("Strona: ");
    strona->font = report::printFont(9);
    strona->autoSize = false;
    strona->alignment = Qt::AlignRight | Qt::AlignVCenter;
    strona->setGeometry(szer - 120, 4, 120, 14);
    strona->enabled = !bBezStopki;
    if (DMM2)
        DMM2->vWstawPieczatke(r.get(), 5, 50);
    return r;
}

} // namespace

// The key is opened for reading only, so no right to change machine-wide settings is needed. A
// missing key, a missing name and an exception all end as an empty text, and the caller cannot
// tell them apart.
QString sUstawienie(const QString &sNazwa)
{
    try {
        sys::Registry r(sys::Root::LocalMachine);
        if (r.openKeyReadOnly(QStringLiteral("\\Software\\Kelm")) && r.valueExists(sNazwa))
            return r.readString(sNazwa);
    } catch (const std::exception &) {
    }
    return {};
}

// Works without the data modules as well. With no DMM the margins and variants stay 0, which
// selects the defaults, and with no dmMain the date format stays empty, so sData uses the
// system's.
Ustawienia ustawienia()
{
    Ustawienia u;
    if (DMM) {
        u.iMarginesTop = DMM->iMarginesTop;
        u.iMarginesLeft = DMM->iMarginesLeft;
        u.iWersjaWydrPrz = DMM->iWersjaWydrPrz;
        u.iWersjaWydrRoz = DMM->iWersjaWydrRoz;
    }
    u.sAutor = sUstawienie(QStringLiteral("WydrukAutor"));
    u.sMiejsce = sUstawienie(QStringLiteral("AneksMiejsce"));
    if (dmMain)
        u.sFormatDaty = sesjaMain()->PobierzFormatDaty();
    return u;
}

// Works inside the caller's transaction and neither commits nor rolls it back. `d` is cleared
// first and filled step by step, so after a false result it may be blank or half filled and should
// not be printed. `blad` may be null.
bool bCzytaj(fb::Database *db, fb::Transaction *tr, int iIdDokumentu, Wersja wersja, Dokument &d, QString *blad)
{
    d = Dokument{};
    try {
        // The outer joins keep a document whose code, counterparty or warehouse is missing; the
        // columns of that table are then NULL.
        auto q = CSesja::sqlOtworz(
            db, tr,
            QStringLiteral("SELECT a.ID, a.ID_KODU_DOK, k.KOD, a.NR_DOKUMENTU, a.DATA_DOKUMENTU, a.ZNAK, a.ZATWIERDZONY, a.KOREKTA, "
                           "a.KOREKTA_DO_NR, a.KOREKTA_DO_DATY, a.NR_FAKTURY, COALESCE(c.PELNA, c.NAZWA_JV), m.NR_MAGAZYNU, "
                           "m.NAZWA_MAGAZYNU, m.CZY_JV, mm.NR_MAGAZYNU, mm.NAZWA_MAGAZYNU, k.ID, k.ILOSC_KOPI_WYDRUKU, "
                           "k.CIENIOWANIE, k.DRUKOWAC_KP "
                           "FROM XQ_DOKUMENTY a LEFT JOIN XQ_KODY_DOK k ON k.ID = a.ID_KODU_DOK "
                           "LEFT JOIN KL_KONTAKT c ON c.ID = a.ID_KONTRAHENTA LEFT JOIN KL_MAGAZYNY m ON m.ID = a.ID_MAGAZYNU "
                           "LEFT JOIN KL_MAGAZYNY mm ON mm.ID = a.ID_MAGAZYNU_MM WHERE a.ID = ?"),
            {iIdDokumentu}, false);
        if (!q || q->eof()) {
            if (blad)
                *blad = QStringLiteral("Nie znaleziono dokumentu do wydruku.");
            return false;
        }
        // NULL counts as 0. Approval and correction below hold only for exactly 1, so a NULL
        // ZATWIERDZONY prints as a working copy.
        const auto calk = [&](int i) { return q->field(i).isNull() ? 0 : q->field(i).asInteger(); };
        d.iId = calk(0);
        d.iIdKodu = calk(1);
        d.sKod = q->field(2).asString();
        d.iNumer = calk(3);
        d.data = q->field(4).asDate();
        d.iZnak = calk(5);
        d.bZatwierdzony = calk(6) == 1;
        d.bKorekta = calk(7) == 1;
        d.iKorektaDoNr = calk(8);
        d.korektaDoDaty = q->field(9).isNull() ? QDate() : q->field(9).asDate();
        d.sNrFaktury = q->field(10).asString();
        d.sKontrahent = q->field(11).asString();
        d.sMagazynNumer = q->field(12).asString();
        d.sMagazynNazwa = q->field(13).asString();
        d.bMagazynJV = calk(14) == 1;
        d.sMagazynMMNumer = q->field(15).asString();
        d.sMagazynMMNazwa = q->field(16).asString();
        // Only versions 1 and 2 take the code's print settings.
        if (!q->field(17).isNull() && (wersja == Wersja::Pierwsza || wersja == Wersja::Druga)) {
            // Column 17 is the ID of the code row, so it tells a missing row, which keeps the
            // defaults of Dokument, from a row with empty settings. There a NULL becomes 0: no
            // shading, no account and a copy count that iKopieDruku raises to 1.
            d.iKopie = calk(18);
            d.bCieniowanie = calk(19) != 0;
            d.bDrukujKP = calk(20) != 0;
        }
        // `calk` reads through `q`, so it must not be called after this point.
        q.reset();

        // Versions 1 and 2 print every position (layer) in the order written; version 3 sums
        // the layers of one price, item and unit in the order of their first position, the
        // annex by item name.
        QString sPozycje;
        // Both queries give item, name, unit, quantity, price and value at the same column
        // numbers, so one loop reads either. Two layers of an item at 5.00, of 2 and 3 pieces,
        // make two rows in versions 1 and 2, but a single row of 5 pieces worth 25.00 in the
        // summed query. Layers with different prices stay apart there.
        if (wersja == Wersja::Pierwsza || wersja == Wersja::Druga)
            sPozycje = QStringLiteral(
                "SELECT b.INDEKS, b.NAZWA, c.SYMBOL, p.NAZWA_WYSWIETLANA, a.ILOSC, a.CENA, a.WARTOSC FROM XQ_DOK_POZ a "
                "JOIN KL_INDEKSY b ON b.ID = a.ID_INDEKSU JOIN KL_JEDNOSTKI c ON c.ID = a.ID_MIARY "
                "LEFT JOIN JV_PLANKONT p ON p.ID = a.ID_KONTA_JV WHERE a.ID_DOKUMENTU = ? ORDER BY a.ID");
        else
            sPozycje = QStringLiteral(
                           "SELECT b.INDEKS, b.NAZWA, c.SYMBOL, d.KM, SUM(a.ILOSC), a.CENA, SUM(a.WARTOSC), MIN(a.ID) AS NR_POZYCJI "
                           "FROM XQ_DOK_POZ a JOIN KL_INDEKSY b ON b.ID = a.ID_INDEKSU JOIN KL_JEDNOSTKI c ON c.ID = a.ID_MIARY "
                           "LEFT JOIN KL_KONTA_MATERIALOWE d ON d.ID = b.ID_KM WHERE a.ID_DOKUMENTU = ? "
                           "GROUP BY a.CENA, b.INDEKS, b.NAZWA, c.SYMBOL, d.KM ")
                       + (wersja == Wersja::Aneks ? QStringLiteral("ORDER BY ") + CStanListy::sPoPolsku(QStringLiteral("b.NAZWA"))
                                                        + QStringLiteral(" ASC, b.INDEKS, a.CENA")
                                                  : QStringLiteral("ORDER BY NR_POZYCJI"));
        auto p = CSesja::sqlOtworz(db, tr, sPozycje, {iIdDokumentu}, false);
        // Only a query that could not be opened is refused. A document without positions is read
        // successfully with an empty list.
        if (!p) {
            if (blad)
                *blad = QStringLiteral("Nie odczytano pozycji dokumentu.");
            return false;
        }
        const auto liczba = [&](int i) { return p->field(i).isNull() ? sys::Decimal() : p->field(i).asDecimal(); };
        for (; !p->eof(); p->next()) {
            Pozycja poz;
            poz.sSymbol = p->field(0).asString();
            poz.sNazwa = p->field(1).asString();
            poz.sJm = p->field(2).asString();
            // In the summed queries column 3 holds KM from the material accounts, not the
            // position's cost account, so it is not copied.
            if (wersja != Wersja::Trzecia && wersja != Wersja::Aneks)
                poz.sKonto = p->field(3).asString();
            poz.ilosc = liczba(4);
            poz.cena = liczba(5);
            poz.wartosc = liczba(6);
            d.pozycje.push_back(poz);
        }
        return true;
    } catch (const std::exception &e) {
        if (blad)
            *blad = CTeksty::sOpisBledu(e);
        return false;
    }
}

// The warehouse is tested first, so its message wins when both conditions fail. The number is
// compared as text: "1" is not "01". raport does not repeat these checks.
QString sOdmowaAneksu(const Dokument &d)
{
    if (d.sMagazynNumer != QLatin1String("01"))
        return QStringLiteral("Aneks możemy drukować tylko z magazynu 01");
    if (d.iIdKodu != kMMinus && d.iIdKodu != kMPlus)
        return QStringLiteral("Aneks Wystawiamy tylko dla kokumentów M+ i M-");
    return {};
}

// For version 3 and the annex bCzytaj leaves iKopie at its default, so they give one copy whatever
// the document code says.
int iKopieDruku(const Dokument &d) { return std::max(1, d.iKopie); }

// The values are added as read, and rounding to two places comes only when the total is printed.
// An empty document gives zero.
sys::Decimal suma(const Dokument &d)
{
    sys::Decimal s(0, 2);
    for (const Pozycja &p : d.pozycje)
        s += p.wartosc;
    return s;
}

// The annex has no original or copy mark, so bOryginal has no effect on it.
std::unique_ptr<report::Report> raport(const Dokument &d, Wersja wersja, bool bOryginal, const Ustawienia &u)
{
    return wersja == Wersja::Aneks ? raportAneksu(d, u) : raportDokumentu(d, wersja, bOryginal, u);
}

// Lays the report out and writes the pages in one go. An exception from building or layout comes
// back as false with its text, not as a throw; `blad` may be null.
bool bEksportuj(const Dokument &d, Wersja wersja, bool bOryginal, const Ustawienia &u, const QString &sPlik, QString *blad)
{
    try {
        std::unique_ptr<report::Report> r = raport(d, wersja, bOryginal, u);
        report::PageStore strony;
        report::Engine silnik(*r, strony);
        // The run fills `strony`, so it has to come before the export reads them.
        silnik.run();
        return report::exportPages(strony, report::ExportFormat::Pdf, sPlik, blad);
    } catch (const std::exception &e) {
        if (blad)
            *blad = CTeksty::sOpisBledu(e);
        return false;
    }
}

} // namespace wydrukdokumentu
