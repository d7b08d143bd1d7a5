/*
 * Lays out two list reports and shows a finished report in the preview window. Both builders copy
 * their rows into a shared vector, and przebieg() supplies the index of the current row, which the
 * print callbacks read to fill the cells. vPodglad() adds the stamp and footer through DMZ, moves
 * the report's own heading clear of the stamp, and keeps the owner disabled until the preview
 * ends. vPodgladAlgorytmow() gathers its rows from the database first and then goes the same way.
 */
#include "wydrukizestawien.h"

#include "tdmz.h"
#include "tfrmalgorytm.h"

#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"
#include "corelib/printing/tfrmpreview.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <report/report.h>
#include <sys/formats.h>
#include <ui/messagebox.h>

#include <QColor>
#include <QComboBox>
#include <QDate>
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace zestawienia {

namespace {

const QColor kSzary(222, 222, 222);

// Like the columns of both reports, places here are in pixels. A width above 0 fixes the label's
// size, so long text is bound to its column and right alignment has an edge to work against.
report::Label *etykieta(report::Band *b, const QString &tekst, qreal lewy, qreal gora, const QFont &f,
                        qreal szerokosc = 0, Qt::Alignment w = Qt::AlignLeft)
{
    auto *l = b->add<report::Label>(tekst);
    l->left = lewy;
    l->top = gora;
    l->font = f;
    l->height = report::lineHeight(f) + 1;
    if (szerokosc > 0) {
        l->autoSize = false;
        l->width = szerokosc;
    }
    l->alignment = w;
    return l;
}

void strona(report::Band *b, qreal lewy, qreal gora, const QFont &f)
{
    auto *s = b->add<report::SysData>(report::SysData::Kind::PageNumber);
    s->prefix = QStringLiteral("Strona: ");
    s->left = lewy;
    s->top = gora;
    s->font = f;
}

// A report walking a list of lines: onNeedData steps on, every layout starts from the first.
template <class T>
std::shared_ptr<int> przebieg(report::Report &rep, std::shared_ptr<std::vector<T>> linie)
{
    // -1 stands for "before the first line". The index is shared because the callbacks that move
    // it and read it run long after the builder has returned; each holds its own reference, as
    // they do for the lines.
    auto wiersz = std::make_shared<int>(-1);
    // A preview lays the report out again (zoom, saving): each layout starts from the first line.
    auto *tytul = rep.addBand(report::BandType::Title, 1);
    tytul->beforePrint = [wiersz](report::Band &, bool &) { *wiersz = -1; };
    rep.onNeedData = [linie, wiersz](report::Report &) {
        // The sum is made before the cast, so -1 becomes 0 and not a huge unsigned number. With
        // three lines the index goes 0, 1, 2 and then stays at 2; with an empty list the first
        // call already ends the run and no cell is read.
        if (size_t(*wiersz + 1) >= linie->size())
            return false;
        ++*wiersz;
        return true;
    };
    return wiersz;
}

} // namespace

QString sKwota(const sys::Decimal &kwota)
{
    return sys::formatDecimal(kwota, 2);
}

// Flattens the two levels into one list, each algorithm followed by its components, so that a
// single detail band can print both kinds of line. bAlgorytm tells them apart when the font is
// chosen.
std::unique_ptr<report::Report> raportAlgorytmow(const QString &sZestaw, const QList<AlgorytmWydruku> &algorytmy)
{
    struct Linia {
        bool bAlgorytm;
        QStringList k;
    };
    auto linie = std::make_shared<std::vector<Linia>>();
    for (const AlgorytmWydruku &a : algorytmy) {
        // The order of the texts is the order of the columns. An algorithm fills four of the five
        // cells; k.value(4) gives an empty text for the last one instead of failing.
        linie->push_back({true, {a.sSymbol, a.sPozycja, a.sNazwa, a.sWzor}});
        for (const SkladnikWydruku &s : a.skladniki)
            linie->push_back({false, {s.sSkladnik, s.sAlgorytm, s.sKonto, s.sStrona, s.sNazwaKonta}});
    }
    auto rep = std::make_unique<report::Report>();
    rep->title = QStringLiteral("Algorytmy");
    rep->font = report::printFont(11);
    const qreal w = rep->printableWidth();
    const QFont f = report::printFont(11), g = report::printFont(11, true), t = report::printFont(15, true);

    auto *naglowek = rep->addBand(report::BandType::PageHeader, 62);
    etykieta(naglowek, QStringLiteral("A l g o r y t m y - ") + sZestaw, 0.25 * w, 2, t);
    strona(naglowek, 0.85 * w, 2, f);
    auto *tlo = naglowek->add<report::Shape>(report::Shape::Kind::Rectangle);
    tlo->setGeometry(0, 36, w, 22);
    tlo->color = kSzary;
    etykieta(naglowek, QStringLiteral("Symbol"), 4, 39, g);
    etykieta(naglowek, QStringLiteral("Opis"), 0.3 * w, 39, g);

    auto wiersz = przebieg(*rep, linie);
    auto *detal = rep->addBand(report::BandType::Detail, 18);
    detal->frameLeft = detal->frameRight = detal->frameBottom = true;
    // Left edges of the five columns. The last three hold a name, formula and nothing for an
    // algorithm, but account, side and account name for a component.
    const qreal kol[5] = {4, 0.1 * w, 0.25 * w, 0.5 * w, 0.68 * w};
    // Symbols and names of algorithms bold, a component's symbol bold.
    const auto czcionka = [f, g](const Linia &ln, int i) { return (ln.bAlgorytm ? (i == 0 || i == 2) : i == 0) ? g : f; };
    std::array<report::Label *, 5> komorki{};
    for (int i = 0; i < 5; ++i) {
        // An algorithm's formula (up to 100 characters) takes the line's rest, which its
        // components give to the side and the account's name; a side's text ends well before
        // the name's column.
        auto *l = etykieta(detal, QString(), kol[i], 1, f, (i < 3 ? kol[i + 1] : w) - kol[i] - 4);
        // Wrapping only breaks the text; the room for the extra lines comes from the band's
        // beforePrint below.
        l->wordWrap = true;
        // Runs for every printed line, so text and font are both set anew each time; otherwise a
        // component would keep the bold of the algorithm before it.
        l->onPrint = [linie, wiersz, i, czcionka](report::Label &lab, QString &tekst) {
            const Linia &ln = (*linie)[size_t(*wiersz)];
            tekst = ln.k.value(i);
            lab.font = czcionka(ln, i);
        };
        komorki[size_t(i)] = l;
    }
    // A name or formula longer than its column (a name has up to 50 characters) goes on in
    // further lines of the column, and the line grows to hold the longest.
    const qreal wysokosc = detal->height;
    // Measures all five cells of the coming line before they print. It must use the same font
    // choice as onPrint, because bold text is wider and may wrap into more lines.
    detal->beforePrint = [linie, wiersz, komorki, czcionka, wysokosc](report::Band &b, bool &) {
        const Linia &ln = (*linie)[size_t(*wiersz)];
        qreal najwyzsza = 0;
        for (int i = 0; i < 5; ++i) {
            report::Label *l = komorki[size_t(i)];
            const QFont fi = czcionka(ln, i);
            // An empty cell still counts as one line, so its label keeps a normal height.
            const qsizetype wiersze = std::max<qsizetype>(1, report::wrapText(fi, ln.k.value(i), l->width).size());
            l->height = qreal(wiersze) * report::lineHeight(fi) + 1;
            najwyzsza = std::max(najwyzsza, l->top + l->height);
        }
        // The lower limit is the height saved at build time, not b.height, so the band shrinks
        // back after a tall line instead of staying tall to the end of the report.
        b.height = std::max(wysokosc, najwyzsza + 1);
    };
    auto *suma = rep->addBand(report::BandType::Summary, 24);
    etykieta(suma, QStringLiteral("Koniec"), 0.45 * w, 4, g);
    return rep;
}

// Expects the rows already sorted by part and section: it neither sorts nor groups them, it only
// compares each line with the next.
std::unique_ptr<report::Report> raportWyliczonych(const NaglowekZestawienia &n, const QList<AlgorytmWydruku> &algorytmy)
{
    auto linie = std::make_shared<std::vector<AlgorytmWydruku>>(algorytmy.begin(), algorytmy.end());
    auto rep = std::make_unique<report::Report>();
    rep->title = QStringLiteral("Zestawienie w/g ALGORYTMU");
    rep->font = report::printFont(report::pointsToPixels(8));
    const qreal w = rep->printableWidth();
    const QFont f = report::printFont(report::pointsToPixels(8)), g = report::printFont(report::pointsToPixels(8), true),
                t = report::printFont(report::pointsToPixels(11), true);

    auto *naglowek = rep->addBand(report::BandType::PageHeader, 84);
    etykieta(naglowek, n.sZestaw, 0.3 * w, 2, t)->setObjectName(QStringLiteral("QRLTytul"));
    etykieta(naglowek, QStringLiteral("za okres: ") + n.sOkres, 0.3 * w, 24, f)->setObjectName(QStringLiteral("QRLOkres"));
    etykieta(naglowek, n.sFiltr, 0.3 * w, 40, f)->setObjectName(QStringLiteral("QRLFiltr"));
    strona(naglowek, 0.85 * w, 2, f);
    auto *tlo = naglowek->add<report::Shape>(report::Shape::Kind::Rectangle);
    tlo->setGeometry(0, 62, w, 20);
    tlo->color = kSzary;
    const qreal kol[4] = {4, 0.12 * w, 0.2 * w, 0.78 * w};
    etykieta(naglowek, QStringLiteral("Część"), kol[0], 65, g);
    etykieta(naglowek, QStringLiteral("Dział"), kol[0] + 40, 65, g);
    etykieta(naglowek, QStringLiteral("Opis"), kol[2], 65, g);
    etykieta(naglowek, QStringLiteral("Wartość"), kol[3], 65, g, w - kol[3] - 4, Qt::AlignRight);

    auto wiersz = przebieg(*rep, linie);
    auto *detal = rep->addBand(report::BandType::Detail, 17);
    detal->setObjectName(QStringLiteral("QRBandAlg"));
    detal->frameLeft = detal->frameRight = detal->frameBottom = true;
    // This helper may capture by reference because it is used only while the report is being
    // built. The onPrint callback it installs runs later and therefore holds copies.
    auto komorka = [&](int i, qreal szerokosc, Qt::Alignment wyr, std::function<QString(const AlgorytmWydruku &)> co,
                       const char *nazwa) {
        auto *l = etykieta(detal, QString(), kol[i], 1, f, szerokosc, wyr);
        l->setObjectName(QString::fromLatin1(nazwa));
        l->onPrint = [linie, wiersz, co](report::Label &, QString &tekst) { tekst = co((*linie)[size_t(*wiersz)]); };
    };
    // Copied out of n so that the symbol's callback does not refer to the caller's heading after
    // this function has returned.
    const bool bSymbole = n.bSymbole;
    komorka(0, kol[1] - kol[0] - 4, Qt::AlignLeft, [](const AlgorytmWydruku &a) { return a.sPozycja; }, "CZESC_DZIAL_NUMER");
    komorka(1, kol[2] - kol[1] - 4, Qt::AlignLeft,
            [bSymbole](const AlgorytmWydruku &a) { return bSymbole ? a.sSymbol : QString(); }, "QRLSymbol");
    komorka(2, kol[3] - kol[2] - 4, Qt::AlignLeft, [](const AlgorytmWydruku &a) { return a.sNazwa; }, "NAZWA");
    // An empty wartosc and a computed zero stay distinct: the first prints as "***", the second as
    // 0.00.
    komorka(3, w - kol[3] - 4, Qt::AlignRight,
            [](const AlgorytmWydruku &a) { return a.wartosc ? sKwota(*a.wartosc) : QStringLiteral("***"); }, "QRLWartosc");
    // The grey separator follows a line only when the next one opens a new part or section.
    auto *separator = rep->addBand(report::BandType::Child, n.bMiejsceNaOpis ? 18 : 4);
    separator->setObjectName(QStringLiteral("ChildBandNastepnyNaglowek"));
    separator->color = kSzary;
    separator->frameLeft = separator->frameRight = separator->frameBottom = true;
    // For lines with part and section 1/1, 1/1, 1/2, 2/2 the separator prints after the second and
    // the third. The last line has no successor, and the size test keeps the index from running
    // past the end.
    separator->beforePrint = [linie, wiersz](report::Band &, bool &drukuj) {
        const size_t i = size_t(*wiersz);
        drukuj = i + 1 < linie->size() && ((*linie)[i + 1].iCzesc != (*linie)[i].iCzesc ||
                                           (*linie)[i + 1].iDzial != (*linie)[i].iDzial);
    };
    detal->child = separator;

    auto *suma = rep->addBand(report::BandType::Summary, 24);
    etykieta(suma, QStringLiteral("K o n i e c"), 0.45 * w, 4, g);
    auto *stopka = rep->addBand(report::BandType::PageFooter, 18);
    // The date is taken when the report is built, so laying it out again in the preview does not
    // change it.
    etykieta(stopka, QStringLiteral("Drukowano dnia: ") + sys::dateToStr(QDate::currentDate()), 0.4 * w, 2,
             f)
        ->setObjectName(QStringLiteral("QRLabelTytul3"));
    return rep;
}

namespace {

// Gives the width of the text itself, not of the control, since a label may be wider or narrower
// than what it prints. For a memo the longest line counts. Any other kind gives 0, which makes the
// function below pass over shapes and the page number.
qreal szerokoscNapisu(const report::Control *c)
{
    qreal w = 0;
    if (auto *l = qobject_cast<const report::Label *>(c))
        w = report::textWidth(l->font, l->caption);
    else if (auto *m = qobject_cast<const report::Memo *>(c))
        for (const QString &t : m->lines)
            w = std::max(w, report::textWidth(m->font, t));
    return w;
}

// The printout's own heading lines above its column heading keep clear of the stamp's lines and
// title: a column of them that would print over the stamp moves right of it, as one, with what
// stands right of it on its lines; a stamp reaching down to the column heading pushes the
// heading below it, the band growing with it.
void vOdsunOdPieczatki(report::Band *b, const std::vector<report::Control *> &wlasne, qreal wysokoscPrzed)
{
    if (!b)
        return;
    // The heading ends at the top of the report's highest own shape, the grey bar behind the
    // column titles. Without a shape the limit stays at the band's height, and the push downwards
    // at the end is skipped.
    qreal granica = wysokoscPrzed;
    for (report::Control *c : wlasne)
        if (c->isShape())
            granica = std::min(granica, c->top);
    // Whatever stands on the band now but was not in the list taken earlier came with the stamp;
    // only controls with text count.
    std::vector<report::Control *> pieczatka;
    for (report::Control *c : b->controls())
        if (std::find(wlasne.begin(), wlasne.end(), c) == wlasne.end() && szerokoscNapisu(c) > 0)
            pieczatka.push_back(c);
    std::vector<report::Control *> naglowek;
    for (report::Control *c : wlasne)
        if (qobject_cast<report::Label *>(c) && c->top < granica && szerokoscNapisu(c) > 0)
            naglowek.push_back(c);
    for (report::Control *l : naglowek) {
        qreal x = l->left;
        // Moving past one stamp line can bring the text onto another that was already checked, so
        // the stamp is walked twice. A stamp text at 5 that is 150 wide sends an overlapping label
        // to 5 + 150 + 12 = 167, the 12 being the gap between them.
        for (int przebieg = 0; przebieg < 2; ++przebieg)
            for (const report::Control *p : pieczatka)
                if (l->top < p->top + p->height && p->top < l->top + l->height && x < p->left + szerokoscNapisu(p) + 12 &&
                    p->left < x + szerokoscNapisu(l))
                    x = p->left + szerokoscNapisu(p) + 12;
        const qreal o = x - l->left;
        if (o <= 0)
            continue;
        // The column moves, and with each of its lines what stands right of it on that line (a
        // label's value), so that the line keeps its order instead of printing over itself.
        const qreal lewy = l->left;
        // The column is collected from the present positions, so labels already moved along with
        // an earlier one are tested again at their new place. Left edges are compared with
        // qFuzzyCompare because they are computed fractions of the page width.
        std::vector<report::Control *> kolumna, przesuwane;
        for (report::Control *k : naglowek)
            if (qFuzzyCompare(k->left, lewy))
                kolumna.push_back(k);
        przesuwane = kolumna;
        for (report::Control *k : naglowek)
            if (k->left > lewy && !qFuzzyCompare(k->left, lewy) &&
                std::any_of(kolumna.begin(), kolumna.end(),
                            [k](const report::Control *c) { return k->top < c->top + c->height && c->top < k->top + k->height; }))
                przesuwane.push_back(k);
        for (report::Control *k : przesuwane)
            k->left += o;
    }
    qreal dol = 0;
    for (const report::Control *p : pieczatka)
        dol = std::max(dol, p->top + p->height);
    // Leaves 4 pixels between the stamp and the column heading. With the heading at 36 and the
    // stamp ending at 50, the shift is 18: the grey bar moves to 54 and a band of 62 needs 80.
    const qreal o = dol + 4 - granica;
    if (granica >= wysokoscPrzed || o <= 0)
        return;
    // Takes the grey bar and the column titles together, since both lie at or below the limit; the
    // title lines and the page number above it stay where they are.
    for (report::Control *c : wlasne)
        if (c->top >= granica)
            c->top += o;
    // The shift is added to the height from before the stamp. The larger value wins, so a band
    // that inserting the stamp has already made higher is not cut down.
    b->height = std::max(b->height, wysokoscPrzed + o);
}

} // namespace

// Takes ownership of the report. An exception ends in a message, and both ways out pass the line
// that enables the owner again.
void vPodglad(QWidget *owner, std::unique_ptr<report::Report> rep, int iMinWysokosc)
{
    try {
        if (DMZ) {
            report::Band *b = rep->firstBand(report::BandType::PageHeader);
            // The list and the height must be taken before the stamp goes in: vOdsunOdPieczatki()
            // tells the stamp's controls from the report's own by comparing with this list.
            const std::vector<report::Control *> wlasne = b ? b->controls() : std::vector<report::Control *>();
            const qreal wysokosc = b ? b->height : 0;
            DMZ->vWstawPieczatke(rep.get(), 5, iMinWysokosc);
            vOdsunOdPieczatki(b, wlasne, wysokosc);
            DMZ->vWstawStopke(rep.get());
        }
        auto *podglad = new TfrmPreview(owner);
        frmPreview = podglad;
        if (owner)
            owner->setEnabled(false);
        // release() hands the report over to the preview; rep is empty from here on and must not
        // be used again.
        podglad->vUstawRaport(rep.release());
        podglad->showMaximized();
        podglad->vPokazRaport();
        delete podglad;
        frmPreview = nullptr;
    } catch (const std::exception &e) {
        ui::showMessage(owner, CTeksty::sOpisBledu(e));
    }
    if (owner)
        owner->setEnabled(true);
}

// Walks the list window's own query, DMZ->queAlg, rather than opening another, so the printout
// follows the order shown there. If the query is not open, the report comes out with its heading
// and closing line but no rows.
void vPodgladAlgorytmow(TfrmAlgorytm *lista)
{
    QList<AlgorytmWydruku> algorytmy;
    try {
        fb::Query *q = DMZ->queAlg;
        fb::Sql s(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna);
        // FIRST 1 keeps the inner select to one row, because several accounts with the same
        // displayed name would otherwise make the statement fail. With no match the name is null
        // and the component is still listed.
        s.setSql(QStringLiteral("SELECT S.SKLADNIK, S.ALGORYTM_SKLADOWY, S.NAZWA_WYSWIETLANA, S.STRONA, "
                                "(SELECT FIRST 1 P.NAZWA FROM JV_PLANKONT P WHERE P.ID > 0 AND "
                                "P.NAZWA_WYSWIETLANA = S.NAZWA_WYSWIETLANA) FROM ZE_ALGORYTM_SKLAD S "
                                "WHERE S.ID_ALGORYTMU = ? ORDER BY S.SKLADNIK"));
        if (q->active()) {
            // The loop moves the cursor of the query behind the list, so the place is remembered
            // here and restored afterwards.
            const fb::DataSet::Bookmark b = q->bookmark();
            for (q->first(); !q->eof(); q->next()) {
                AlgorytmWydruku a;
                a.sSymbol = q->fieldByName(QStringLiteral("SYMBOL")).asString();
                a.sPozycja = q->fieldByName(QStringLiteral("CZESC_DZIAL_NUMER_cal")).asString();
                a.sNazwa = q->fieldByName(QStringLiteral("NAZWA")).asString();
                a.sWzor = q->fieldByName(QStringLiteral("WZOR")).asString();
                // The statement's text is set once and run again for each algorithm with only the
                // ID changed; it is closed after every run so that the next one can start.
                s.params()[0].setValue(q->fieldByName(QStringLiteral("ID")).asInteger());
                s.execQuery();
                for (; !s.eof(); s.next())
                    a.skladniki << SkladnikWydruku{s.field(0).asString(), s.field(1).asString(), s.field(2).asString(),
                                                   TDMZ::sStronaTekst(s.field(3).asString()), s.field(4).asString()};
                s.close();
                algorytmy << a;
            }
            if (q->bookmarkValid(b))
                q->gotoBookmark(b);
        }
    } catch (const std::exception &e) {
        ui::showMessage(lista, CTeksty::sOpisBledu(e));
        return;
    }
    // Called outside the try block because vPodglad() reports its own errors. After a database
    // error this point is not reached, so an incomplete list is not previewed.
    vPodglad(lista, raportAlgorytmow(lista ? lista->sNazwaZestawu() : QString(), algorytmy), 40);
}

} // namespace zestawienia
