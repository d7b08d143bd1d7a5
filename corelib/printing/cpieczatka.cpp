/*
 * Adds labels, lines and positions to a report that already has its bands, working in pixels and
 * measuring texts with the helpers below. vWstawPieczatke reads the stamp rows, sets the title to
 * their right, moves the "_sys" controls under it and has vPrzesunNumerStrony place the page
 * number. Both forms of vWstawStopke end in vStopka, which writes on the page instead of a band. A
 * missing report or band leaves things as they are. The methods add to what is there, so a second
 * call on the same report would double the labels.
 */
#include "cpieczatka.h"

#include <fb/database.h>
#include <fb/query.h>
#include <fb/transaction.h>
#include <report/report.h>
#include <sys/formats.h>
#include <sys/settings.h>

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace {

qreal wysokoscLinii(const QFont &f) { return report::lineHeight(f); }
qreal szerokoscTekstu(const QFont &f, const QString &t) { return report::textWidth(f, t) + 1; }

// Codes of the WYROWNANIE column; an unknown one prints on the left.
Qt::Alignment wyrownanie(int w)
{
    switch (w) {
    case 1: return Qt::AlignRight | Qt::AlignVCenter;
    case 2: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

CPieczatka::CPieczatka(fb::Database *db, fb::Transaction *tr, const QString &sWersja, const QString &sFormatDaty,
                       const QString &sStopka)
    : m_formatDaty(sFormatDaty), m_stopka(sStopka), m_db(db), m_tr(tr)
{
    // Eight characters from "ver." take in "ver. 4.1": in "Kadry ver. 4.1 kompilacja" it stands at
    // 6, and the first 14 characters remain.
    const int ver = sWersja.indexOf(QLatin1String("ver."));
    m_wersja = ver < 0 ? sWersja.left(7) : sWersja.left(ver + 8);
}

QStringList CPieczatka::podzielTytul(const QString &tytul)
{
    // "Lista faktur zakupu" has 19 characters, so the search starts at 9 and finds the blank at 5:
    // "Lista" and "faktur zakupu". Without a blank in that half the title stays in one piece.
    for (int i = int(tytul.size()) / 2; i >= 0; --i)
        if (i < tytul.size() && tytul[i] == QLatin1Char(' '))
            return {tytul.left(i), tytul.mid(i + 1)};
    return {tytul};
}

void CPieczatka::vWstawPieczatke(report::Report *rep, int iLewy, int iMinWysokosc, int iFirma)
{
    report::Band *band = rep ? rep->firstBand(report::BandType::PageHeader) : nullptr;
    if (!band)
        return;

    struct Wiersz { QString tekst; int dlugosc; QFont font; int wyrownanie; };
    std::vector<Wiersz> wiersze;
    // Refills the rows from one company's stamp; ID order is the order from top to bottom. Without
    // a connection the list stays empty and no error is raised.
    auto czytaj = [&](int firma) {
        wiersze.clear();
        if (!m_db || !m_db->connected())
            return;
        // A short read-committed transaction of its own: the session's long one is a snapshot
        // taken at login and would not see a stamp changed in the console since.
        fb::Transaction tr(m_db);
        // With rec_version the last committed row is read even while another session is changing
        // it, and nowait never makes the printout wait for a lock.
        tr.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        tr.start();
        fb::Query q(m_db, &tr);
        q.setSql(QStringLiteral("SELECT * FROM AD_PIECZATKA WHERE ID_FIRMA = :FIRMA ORDER BY ID"));
        q.params().byName(QStringLiteral("FIRMA")).setValue(firma);
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            const qreal punkty = q.fieldByName(QStringLiteral("CZCIONKA_WIELKOSC")).isNull()
                                     ? 8 : q.fieldByName(QStringLiteral("CZCIONKA_WIELKOSC")).asFloat();
            QFont f = report::printFont(report::pointsToPixels(punkty),
                                        q.fieldByName(QStringLiteral("CZCIONKA_BOLD")).asInteger() == 1,
                                        q.fieldByName(QStringLiteral("CZCIONKA_ITALIC")).asInteger() == 1,
                                        q.fieldByName(QStringLiteral("CZCIONKA_UNDERLINE")).asInteger() == 1);
            wiersze.push_back({q.fieldByName(QStringLiteral("WARTOSC")).asString(),
                               q.fieldByName(QStringLiteral("WARTOSC_DLUGOSC")).asInteger(), f,
                               q.fieldByName(QStringLiteral("WYROWNANIE")).asInteger()});
        }
        q.close();
        tr.commit();
    };
    try {
        czytaj(iFirma);
        // Company 0 holds the common stamp, used when the company has no rows of its own.
        if (wiersze.empty() && iFirma != 0)
            czytaj(0);
    } catch (const std::exception &) {
        // Without its rows the printout carries the title alone.
        wiersze.clear();
    }

    // h is the height used so far and w the widest line; without rows both stay 0 and the title
    // starts at 50.
    qreal h = 0, w = 0;
    for (const Wiersz &r : wiersze) {
        auto *l = band->add<report::Label>(r.tekst);
        l->font = r.font;
        l->textColor = Qt::black;
        l->left = iLewy;
        l->top = h + 2;
        // Its stated length lines the stamp up; a line longer than that still prints whole.
        l->width = std::max<qreal>(r.dlugosc + 20, szerokoscTekstu(r.font, r.tekst) + 1);
        l->height = wysokoscLinii(r.font);
        l->autoSize = false;
        l->alignment = wyrownanie(r.wyrownanie);
        h += wysokoscLinii(r.font);
        w = std::max(w, szerokoscTekstu(r.font, r.tekst));
    }

    // The title beside the stamp, in two lines when it does not fit.
    QFont fTytul = band->report()->font;
    fTytul.setFamily(report::printFamily());
    fTytul.setPixelSize(report::pointsToPixels(9));
    fTytul.setBold(true);
    // With a band of 718 and w of 200 the title starts at 250 and has 418 pixels, ending 50 before
    // the edge. The stamp itself starts at iLewy, so the gap beside it is 50 less iLewy.
    const qreal miejsce = band->width() - (w + 50) - 50;
    QStringList linie{rep->title};
    if (szerokoscTekstu(fTytul, rep->title) > miejsce)
        linie = podzielTytul(rep->title);
    auto *tytul = band->add<report::Memo>(linie);
    tytul->setObjectName(QStringLiteral("_pieczatkaTytul"));
    tytul->font = fTytul;
    tytul->left = w + 50;
    tytul->top = 4;
    // A very wide stamp can make the room negative, hence the minimum.
    tytul->width = std::max<qreal>(miejsce, 10);
    tytul->height = linie.size() * wysokoscLinii(fTytul);
    tytul->wordWrap = false;

    vPrzesunNumerStrony(band, int(tytul->top));
    // The stamp's labels and the title carry no "_sys" name, so they stay where they were just
    // put.
    for (report::Control *c : band->controls()) {
        if (!c->objectName().startsWith(QLatin1String("_sys")))
            continue;
        c->left += w + 50;
        c->top += wysokoscLinii(fTytul) + 16;
        const qreal wys = wysokoscLinii(c->font);
        // A line standing lower than one more line's height still ends inside the band, so
        // that it never prints over the column titles under it.
        if (c->top + wys > h)
            h = std::max(h + wys + 2, c->top + wys + 2);
    }
    // Repeated because the loop also shifts a page number whose name starts with "_sys"; this puts
    // it back at the title's height by the right edge.
    vPrzesunNumerStrony(band, int(tytul->top));
    // A lower content keeps the band's height; otherwise 59 against a minimum of 40 gives 74.
    if (h > iMinWysokosc)
        band->height = h + 15;
}

void CPieczatka::vWstawStopke(report::Report *rep, int iNumer, const QDateTime &tData)
{
    vStopka(rep, QStringLiteral("W(%1)").arg(iNumer), tData);
}

void CPieczatka::vWstawStopke(report::Report *rep, const QString &sKod, const QDateTime &tData)
{
    vStopka(rep, sKod, tData);
}

void CPieczatka::vStopka(report::Report *rep, const QString &sPrzedData, const QDateTime &tData)
{
    if (!rep)
        return;
    const QFont f = report::printFont(7, false, true);
    // The page in whole pixels, as a report form measures itself (A4: 794 x 1123).
    const QSizeF strona(std::round(rep->pageSizePx().width()), std::round(rep->pageSizePx().height()));
    // Millimetres are turned into pixels by 3.8: on A4 with a 10 mm margin the footer stands at
    // 1123 - 38 + 5 = 1090, just inside the margin.
    const qreal gora = std::trunc(strona.height() - rep->marginBottomMm * 3.8 + 5);

    auto *lewa = rep->addPageControl<report::Label>(m_wersja + QStringLiteral("   ") + m_stopka);
    lewa->setObjectName(QStringLiteral("_stopkaLewa"));
    lewa->font = f;
    lewa->color = Qt::white;
    lewa->left = std::trunc(rep->marginLeftMm * 3.8);
    lewa->top = gora;
    lewa->height = 9;

    // An invalid date, or one not later than 30.12.1899, counts as not given, and today is
    // printed.
    const QDate dzien = (tData.isValid() && tData.date() > QDate(1899, 12, 30)) ? tData.date() : QDate::currentDate();
    const QString prawyTekst = sPrzedData + QStringLiteral(" - Drukowano dnia ")
                               + sys::formatDate(m_formatDaty.isEmpty() ? sys::shortDateFormat() : m_formatDaty, dzien);
    auto *prawa = rep->addPageControl<report::Label>(prawyTekst);
    prawa->setObjectName(QStringLiteral("_stopkaPrawa"));
    prawa->font = f;
    prawa->color = Qt::white;
    prawa->top = gora;
    prawa->height = 9;
    // The label is placed by its measured width, so font and text must be final here: 794 - 38 -
    // 300 = 456 for a text of 300 pixels.
    prawa->left = strona.width() - rep->marginRightMm * 3.8 - szerokoscTekstu(f, prawyTekst);
}

void CPieczatka::vUstawPusteDaty(report::Report *) {}

// Expects lines in order: anything up to PARAMS_END is skipped, the next line is the sort, and
// those after SORT_END are filters. SORT_END also switches printing on, so a list without
// PARAMS_END still shows its filters.
void CPieczatka::vWstawParametryWydruku(report::Report *rep, const QStringList *parametry)
{
    if (!rep || !parametry)
        return;
    report::Band *band = rep->firstBand(report::BandType::Title);
    if (!band)
        return;
    QFont f = rep->font;
    f.setFamily(report::printFamily());
    f.setPixelSize(8);
    const qreal linia = wysokoscLinii(f);
    qreal x = 5, y = 2;
    bool start = false, filtry = false, sortowanie = false, ostatniaZEtykieta = false;
    for (const QString &l : *parametry) {
        // Cleared for every line, so after the loop it tells whether the last line left a label.
        ostatniaZEtykieta = false;
        if (l == QLatin1String("PARAMS_END")) {
            start = true;
            continue;
        }
        if (l == QLatin1String("SORT_END")) {
            filtry = true;
            start = true;
            continue;
        }
        if (!start)
            continue;
        auto dodaj = [&](const QString &tekst) {
            auto *e = band->add<report::Label>(tekst);
            e->font = f;
            e->color = band->color;
            e->height = linia;
            return e;
        };
        if (filtry) {
            auto *e = dodaj(QStringLiteral(" [") + l + QStringLiteral("] "));
            const qreal szer = szerokoscTekstu(f, e->caption);
            // Filters flow in rows: on a band of 718, a label of 120 at x 600 would pass 698, so
            // it goes to x 5 one row lower and the next one starts at 140.
            if (x + szer > band->width() - 20) {
                x = 5;
                y += linia + 5;
            }
            e->left = x;
            e->top = y;
            x += szer + 15;
            ostatniaZEtykieta = true;
        } else if (!sortowanie) {
            // Set even for an empty line, so further lines before SORT_END are not taken for a
            // sort.
            sortowanie = true;
            // An empty sort line (no column had the sort field) prints no label.
            if (l.isEmpty())
                continue;
            // The direction letter and the character after it are dropped: "A nazwa" gives NAZWA,
            // ascending.
            const QString kolumna = l.mid(2).toUpper();
            QString tekst;
            if (l.startsWith(QLatin1Char('A')))
                tekst = QStringLiteral("UKŁAD WEGDŁUG ") + kolumna + QStringLiteral(" ROSNĄCO ");
            else if (l.startsWith(QLatin1Char('D')))
                tekst = QStringLiteral("UKŁAD WEGDŁUG ") + kolumna + QStringLiteral(" MALEJĄCO ");
            auto *e = dodaj(tekst);
            e->left = 5;
            e->top = 2;
            y += linia;
            ostatniaZEtykieta = true;
        }
    }
    // y is the top of the current filter row, whose height is still to be added. With lines of 10,
    // a sort and one row of filters give 2 + 10 + 15 + 5 = 32; a list ending in SORT_END gives 17,
    // enough for the sort label.
    if (ostatniaZEtykieta)
        y += linia + 5;
    band->height = y + 5;
}

void CPieczatka::vPrzesunNumerStrony(report::Band *band, int iGora)
{
    if (!band)
        return;
    for (report::Control *c : band->controls()) {
        auto *s = qobject_cast<report::SysData *>(c);
        if (!s || s->kind != report::SysData::Kind::PageNumber)
            continue;
        s->top = iGora;
        // Room for three digits keeps the position independent of the page being printed. A fixed
        // width of 40 on a band of 718 gives 658.
        const qreal szer = s->autoSize ? szerokoscTekstu(s->font, s->prefix + QStringLiteral("999")) : s->width;
        s->left = band->width() - szer - 20;
    }
}

void CPieczatka::vWstawLinie(report::Band *band, bool bPionowe, bool bPoziome)
{
    if (!band)
        return;
    // Collected first, because the loop below adds shapes to the same band's controls.
    std::vector<report::Control *> pola;
    for (report::Control *c : band->controls())
        if (qobject_cast<report::Label *>(c) || qobject_cast<report::DBText *>(c))
            pola.push_back(c);
    for (report::Control *c : pola) {
        // The lines follow the edges as they were before the field is narrowed.
        const qreal l = c->left, t = c->top, w = c->width, h = c->height;
        if (bPionowe) {
            c->left += 2;
            c->width -= 2;
            auto *v = band->add<report::Shape>(report::Shape::Kind::VerticalLine);
            // A field at 100, 80 wide, gets a line from 179.5 to 182.5, centred on 181; the field
            // moves to 102 and still ends at 180.
            v->setGeometry(l + w + 1 - 1.5, t, 3, h);
            v->penWidth = 3;
        }
        if (bPoziome) {
            auto *hz = band->add<report::Shape>(report::Shape::Kind::HorizontalLine);
            // One pixel wider than the field, so that it reaches the middle of the vertical line.
            hz->setGeometry(l, t + h - 1 - 0.5, w + 1, 1);
        }
    }
}

// A missing key, a missing value and a failed reading all give an empty text, so printing goes on
// without the address.
QString CPieczatka::sStopkaInstalacji()
{
    try {
        sys::Registry r(sys::Root::LocalMachine);
        if (r.openKeyReadOnly(QStringLiteral("\\Software\\Kelm")) && r.valueExists(QStringLiteral("StopkaWydruku")))
            return r.readString(QStringLiteral("StopkaWydruku"));
    } catch (const std::exception &) {
    }
    return {};
}
