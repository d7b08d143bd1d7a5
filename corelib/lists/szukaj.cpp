// Quick search of list windows: the search panel, keystrokes into the typed text, and the
// positioning of the list's ordered dataset by halving its range of record numbers, under
// the program's Polish text order.
#include "corelib/cdane.h"

#include <fb/dataset.h>
#include <sys/formats.h>
#include <ui/dbgrid.h>
#include <ui/messagebox.h>

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <array>
#include <atomic>
#include <cmath>

namespace {

const QString kKolejnosc = QStringLiteral(
    " 0123456789.AĄBCĆDEĘFGHIJKLŁMNŃOÓPQRSŚTUWXYZŻŹ~`!@#$%^&*()-=_+[]{}:;<>?,/");

// Rank of every character below U+0180 (the collation's characters all lie there); any
// other character ranks 0.
const std::array<quint8, 0x180> &rangi()
{
    static const std::array<quint8, 0x180> tablica = [] {
        std::array<quint8, 0x180> t{};
        for (int i = 0; i < kKolejnosc.size(); ++i)
            t[kKolejnosc[i].unicode()] = quint8(i + 1);
        return t;
    }();
    return tablica;
}

inline int ranga(QChar c)
{
    const ushort u = c.unicode();
    return u < 0x180 ? rangi()[u] : 0;
}

std::atomic<long long> g_porownania{0};

// Record numbers are 1-based; the helpers read rows without moving the dataset.
struct Wiersze {
    fb::DataSet *zbior;
    fb::Field *pole;

    QString tekst(int nr) const
    {
        const QVariant v = zbior->valueAt(nr - 1, *pole);
        return v.isNull() ? QString() : v.toString();
    }
    std::optional<double> liczba(int nr) const
    {
        std::optional<double> wynik;
        zbior->visitRow(nr - 1, [&] {
            if (!pole->isNull())
                wynik = pole->asFloat();
        });
        return wynik;
    }
};

bool bPasuje(const QString &sWartosc, const QString &sSzukany)
{
    return sWartosc.toUpper().startsWith(sSzukany);
}

// The edge of a run: the last record from `od` walking by `krok` (-1 or +1) while `wRunie`
// holds, stopping at `granica`. Gallops, then halves, so a long run costs a logarithm.
int iKrawedz(int od, int krok, int granica, const std::function<bool(int)> &wRunie)
{
    int dobry = od;
    int skok = 1;
    int zly = -1;
    for (;;) {
        int proba = dobry + krok * skok;
        if ((krok < 0 && proba < granica) || (krok > 0 && proba > granica)) {
            proba = granica;
            if (proba == dobry)
                return dobry;
            if (wRunie(proba))
                return proba;
            zly = proba;
            break;
        }
        if (!wRunie(proba)) {
            zly = proba;
            break;
        }
        dobry = proba;
        skok *= 2;
    }
    // Between dobry (in the run) and zly (out of it).
    while (std::abs(zly - dobry) > 1) {
        const int srodek = dobry + (zly - dobry) / 2;
        if (wRunie(srodek))
            dobry = srodek;
        else
            zly = srodek;
    }
    return dobry;
}

int iStringSzukaj(const Wiersze &w, const QString &sTekst, int iOd, int iDo, bool bRosnaco, int &iBiezacy)
{
    const QString sSzukany = sTekst.toUpper();
    const int n = int(sTekst.size());
    const int iOstatni = w.zbior->recordCount();
    for (;;) {
        if (iDo - iOd < 2) {
            iBiezacy = iOd;
            if (bPasuje(w.tekst(iOd), sSzukany))
                return iOd;
            iBiezacy = iDo;
            if (bPasuje(w.tekst(iDo), sSzukany))
                return iDo;
            return -1;
        }
        const int iSrodek = iOd + (iDo - iOd) / 2;
        iBiezacy = iSrodek;
        const QString sWartosc = w.tekst(iSrodek);
        if (bPasuje(sWartosc, sSzukany)) {
            // The run of records sharing the prefix: its first record ascending, its last descending.
            auto wRunie = [&](int nr) { return TdmMain::iPLStringCompare(w.tekst(nr).left(n), sTekst) >= 0; };
            iBiezacy = bRosnaco ? iKrawedz(iSrodek, -1, 1, wRunie) : iKrawedz(iSrodek, 1, iOstatni, wRunie);
            return iBiezacy;
        }
        const int c = TdmMain::iPLStringCompare(sWartosc, sTekst);
        if (c == 0)
            return -1;
        if ((c > 0) == bRosnaco)
            iDo = iSrodek;
        else
            iOd = iSrodek;
    }
}

int iNumerKrawedzi(const Wiersze &w, int iStart, double x, bool bRosnaco)
{
    auto wRunie = [&](int nr) {
        const std::optional<double> v = w.liczba(nr);
        return v && *v == x;
    };
    return bRosnaco ? iKrawedz(iStart, -1, 1, wRunie) : iKrawedz(iStart, 1, w.zbior->recordCount(), wRunie);
}

int iNumerSzukaj(const Wiersze &w, double x, int iOd, int iDo, bool bRosnaco, int &iBiezacy)
{
    for (;;) {
        if (iDo - iOd < 2) {
            const std::optional<double> a = w.liczba(iOd), b = w.liczba(iDo);
            // A null has no distance; the other record wins, low when both are null.
            const bool bDolny = !b || (a && std::fabs(*a - x) <= std::fabs(*b - x));
            iBiezacy = bDolny ? iOd : iDo;
            return iBiezacy;
        }
        const int iSrodek = iOd + (iDo - iOd) / 2;
        iBiezacy = iSrodek;
        const std::optional<double> v = w.liczba(iSrodek);
        if (v && *v == x) {
            iBiezacy = iNumerKrawedzi(w, iSrodek, x, bRosnaco);
            return iBiezacy;
        }
        const bool bMniejsza = !v || *v < x;
        if (bRosnaco == bMniejsza)
            iOd = iSrodek;
        else
            iDo = iSrodek;
    }
}

std::optional<double> liczbaWpisana(const QString &sTekst)
{
    bool ok = false;
    QString s = sTekst.trimmed();
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    const double d = s.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

bool bTekstowe(fb::FieldType t)
{
    return t == fb::FieldType::String || t == fb::FieldType::Memo;
}

// Keeps a dataset's controls from following each step, and lets them catch up at the end.
struct Odlaczenie {
    fb::DataSet *zbior;
    explicit Odlaczenie(fb::DataSet *z) : zbior(z) { zbior->disableControls(); }
    ~Odlaczenie() { zbior->enableControls(); }
};

} // namespace

int TdmMain::iPLStringCompare(const QString &a, const QString &b)
{
    ++g_porownania;
    const QString A = a.toUpper(), B = b.toUpper();
    const int n = int(std::min(A.size(), B.size()));
    if (n == 0)
        return -1;
    for (int i = 0; i < n; ++i) {
        const int ra = ranga(A[i]), rb = ranga(B[i]);
        if (ra != rb)
            return ra < rb ? -1 : 1;
    }
    if (A.size() == B.size())
        return 0;
    return A.size() > B.size() ? 1 : -1;
}

long long TdmMain::iLiczbaPorownan()
{
    return g_porownania.load();
}

bool TdmMain::bCheckPolishSign(QChar cKlawisz)
{
    const ushort u = cKlawisz.unicode();
    return (u >= 32 && u <= 126) || QStringLiteral("ĄąĆćĘęŁłŃńÓóŚśŹźŻż").contains(cKlawisz);
}

bool TdmMain::bCheckDateTime(const QString &sTekst)
{
    return sys::parseDateTime(sTekst).has_value();
}

void TdmMain::vGenerateControls(QWidget *pnlPanel, ui::DBGrid *grdGrid, const ui::GridColumn &kolumna,
                                const QString &sBezSzukania)
{
    if (!pnlPanel)
        return;
    if (auto *lblFind = pnlPanel->findChild<QLabel *>(QStringLiteral("lblFind"), Qt::FindDirectChildrenOnly)) {
        QString sTytul = kolumna.title;
        fb::Field *pole = grdGrid && grdGrid->dataSet() ? grdGrid->dataSet()->findField(kolumna.fieldName) : nullptr;
        if (sTytul.isEmpty())
            sTytul = pole ? pole->label() : kolumna.fieldName;
        lblFind->setText(sTytul);
    }
    fb::Field *pole = grdGrid && grdGrid->dataSet() ? grdGrid->dataSet()->findField(kolumna.fieldName) : nullptr;
    const bool bBez = bStringTokenizer(sBezSzukania, QStringLiteral(","), kolumna.fieldName);
    const bool bData = pole && pole->type() == fb::FieldType::Timestamp;
    for (QObject *o : pnlPanel->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w)
            continue;
        if (auto *edycja = qobject_cast<QLineEdit *>(w)) {
            edycja->setText(bData ? QStringLiteral("**-**-****") : QString());
            edycja->setVisible(!bBez);
        } else if (qobject_cast<QToolButton *>(w) && w->objectName() != QLatin1String("btnCzysc")) {
            w->setVisible(true);
        } else {
            w->setVisible(!bBez);
        }
    }
}

bool TdmMain::bFindKeyPress09(QString &sUserTekst, QString &sTekst, const QString &sSzukana, QChar cKlawisz,
                              ui::DBGrid *grdGrid)
{
    QString sKolumna = sSzukana;
    if (const int kropka = int(sKolumna.indexOf(QLatin1Char('.'))); kropka >= 0)
        sKolumna = sKolumna.mid(kropka + 1);
    const ushort k = cKlawisz.unicode();
    if (k == 13)
        return false;
    bool bWynik = false, bUsuniety = false;
    if (k == 8) {
        if (sUserTekst.isEmpty()) {
            sUserTekst.clear();
            sTekst.clear();
            return false;
        }
        sUserTekst.chop(1);
        bWynik = true;
        bUsuniety = true;
    }
    fb::FieldType typ = fb::FieldType::String;
    if (grdGrid && grdGrid->dataSet()) {
        for (int i = 0; i < grdGrid->dataColumnCount(); ++i) {
            const ui::GridColumn c = grdGrid->dataColumnAt(i);
            if (c.visible && c.fieldName == sKolumna) {
                if (fb::Field *f = grdGrid->dataSet()->findField(c.fieldName))
                    typ = f->type();
                break;
            }
        }
    }
    auto warunek = [&] {
        QString s = sUserTekst.toUpper();
        s.replace(QLatin1Char('\''), QStringLiteral("''"));
        sTekst = QStringLiteral(" UPPER(") + sKolumna + QStringLiteral(") STARTING '") + s + QLatin1Char('\'');
    };
    auto minus = [&] {
        if (!sUserTekst.startsWith(QLatin1Char('-')))
            sUserTekst.prepend(QLatin1Char('-'));
    };
    const bool bCyfra = k >= '0' && k <= '9';
    switch (typ) {
    case fb::FieldType::String:
    case fb::FieldType::Memo:
        if (bCheckPolishSign(cKlawisz) || bUsuniety) {
            if (!bUsuniety)
                sUserTekst += cKlawisz;
            warunek();
            return true;
        }
        return bWynik;
    case fb::FieldType::SmallInt:
    case fb::FieldType::Integer:
        if (bCyfra || k == '-' || bUsuniety) {
            if (bCyfra)
                sUserTekst += cKlawisz;
            else if (k == '-')
                minus();
            warunek();
            return true;
        }
        return bWynik;
    case fb::FieldType::Float:
    case fb::FieldType::Double:
    case fb::FieldType::Decimal:
        if (bCyfra || k == '-' || k == ',' || k == '.' || bUsuniety) {
            if (bCyfra)
                sUserTekst += cKlawisz;
            else if (k == '-')
                minus();
            else if ((k == ',' || k == '.') && !sUserTekst.contains(QLatin1Char(',')))
                sUserTekst += QLatin1Char(',');
            if (!sUserTekst.isEmpty()) {
                warunek();
                return true;
            }
        }
        return bWynik;
    case fb::FieldType::Timestamp:
        if (bCyfra || k == '-' || bUsuniety) {
            if ((bCyfra || k == '-') && sUserTekst.size() < 11)
                sUserTekst += cKlawisz;
            return true;
        }
        return bWynik;
    default:
        if (bCheckPolishSign(cKlawisz)) {
            sUserTekst += cKlawisz;
            warunek();
            return true;
        }
        return bWynik;
    }
}

void TdmMain::GridLocate(ui::DBGrid *grdGrid, const QString &sPole, const QString &sTekst, bool bRosnaco)
{
    if (sTekst.isEmpty() || !grdGrid)
        return;
    fb::DataSet *zbior = grdGrid->dataSet();
    if (!zbior || !zbior->active() || zbior->isEditing() || zbior->unidirectional())
        return;
    Odlaczenie odlaczenie(zbior);
    try {
        const int iStart = zbior->recNo();
        zbior->fetchAll();
        const int iOstatni = zbior->recordCount();
        fb::Field *pole = zbior->findField(sPole);
        if (!pole || iStart < 1 || iOstatni < 1)
            return;
        const Wiersze w{zbior, pole};
        int iBiezacy = iStart;
        if (bTekstowe(pole->type())) {
            auto szukaj = [&](int od, int doo) {
                if (iStringSzukaj(w, sTekst, od, doo, bRosnaco, iBiezacy) < 0)
                    iBiezacy = iStart;
            };
            if (bRosnaco) {
                if (iPLStringCompare(w.tekst(iBiezacy), sTekst) > 0)
                    szukaj(1, iOstatni);
                if (iPLStringCompare(w.tekst(iBiezacy), sTekst) < 0)
                    szukaj(iBiezacy, iOstatni);
            } else {
                if (iPLStringCompare(w.tekst(iBiezacy), sTekst) > 0)
                    szukaj(iStart, zbior->recordCount());
                if (iPLStringCompare(w.tekst(iBiezacy), sTekst) < 0)
                    szukaj(1, iOstatni);
            }
        } else if (pole->type() == fb::FieldType::Timestamp) {
            iBiezacy = DataTimeLocate(zbior, sPole, sTekst, bRosnaco);
        } else {
            const std::optional<double> x = liczbaWpisana(sTekst);
            if (!x)
                return; // nothing a number: the list stays where it was
            auto mniejsza = [&] { const auto v = w.liczba(iBiezacy); return !v || *v < *x; };
            auto wieksza = [&] { const auto v = w.liczba(iBiezacy); return v && *v > *x; };
            if (bRosnaco) {
                if (wieksza())
                    iNumerSzukaj(w, *x, 1, iOstatni, true, iBiezacy);
                if (mniejsza())
                    iNumerSzukaj(w, *x, iBiezacy, iOstatni, true, iBiezacy);
            } else {
                if (wieksza())
                    iNumerSzukaj(w, *x, iStart, zbior->recordCount(), false, iBiezacy);
                if (mniejsza())
                    iNumerSzukaj(w, *x, 1, iOstatni, false, iBiezacy);
            }
        }
        zbior->setRecNo(iBiezacy);
    } catch (const std::exception &blad) {
        ui::showMessage(QStringLiteral("dmMain->GridLocate(...) \n\n") + sOpisBledu(blad));
    }
}

int TdmMain::QuickStringLocate(fb::DataSet *zbior, const QString &sPole, const QString &sTekst, int iOd, int iDo,
                               bool bRosnaco)
{
    fb::Field *pole = zbior ? zbior->findField(sPole) : nullptr;
    if (!pole || iOd < 1 || iDo < iOd)
        return -1;
    int iBiezacy = iOd;
    const int wynik = iStringSzukaj(Wiersze{zbior, pole}, sTekst, iOd, iDo, bRosnaco, iBiezacy);
    zbior->setRecNo(iBiezacy);
    return wynik;
}

int TdmMain::QuickNumericLocate(fb::DataSet *zbior, const QString &sPole, const QString &sTekst, int iOd, int iDo,
                                bool bRosnaco)
{
    fb::Field *pole = zbior ? zbior->findField(sPole) : nullptr;
    const std::optional<double> x = liczbaWpisana(sTekst);
    if (!pole || !x || iOd < 1 || iDo < iOd)
        return -1;
    int iBiezacy = iOd;
    const int wynik = iNumerSzukaj(Wiersze{zbior, pole}, *x, iOd, iDo, bRosnaco, iBiezacy);
    zbior->setRecNo(iBiezacy);
    return wynik;
}

int TdmMain::NumericGoFirstLast(fb::DataSet *zbior, const QString &sPole, const QString &sTekst, bool bRosnaco)
{
    fb::Field *pole = zbior ? zbior->findField(sPole) : nullptr;
    const std::optional<double> x = liczbaWpisana(sTekst);
    if (!pole || !x || zbior->recNo() < 1)
        return zbior ? zbior->recNo() : 0;
    return iNumerKrawedzi(Wiersze{zbior, pole}, zbior->recNo(), *x, bRosnaco);
}

int TdmMain::DataTimeLocate(fb::DataSet *zbior, const QString &sPole, const QString &sTekst, bool bRosnaco)
{
    fb::Field *pole = zbior ? zbior->findField(sPole) : nullptr;
    const int iStart = zbior ? zbior->recNo() : 0;
    if (!pole)
        return iStart;
    zbior->fetchAll();
    const int n = zbior->recordCount();
    for (int i = 0; i < n; ++i) {
        const int nr = bRosnaco ? i + 1 : n - i;
        bool bTrafiony = false;
        zbior->visitRow(nr - 1, [&] { bTrafiony = !pole->isNull() && pole->asString().startsWith(sTekst); });
        if (bTrafiony)
            return nr;
    }
    return iStart;
}

bool TdmMain::bKeyPress(QString &, QString &, const QString &, char)
{
    ui::showMessage(QStringLiteral(" PODMIANA  FUNKCJI bKeyPress(...) \n\n dmMain->bFindKeyPress(sUserTekst,sTekst,sSzukana,Key,grdGrid)"));
    return false;
}

void TdmMain::vZnajdz(QObject *, ui::DBGrid *, const QString &)
{
    ui::showMessage(QStringLiteral("Funkcja nie obsługiwana"));
}

void TdmMain::vZnajdzNastepny(QObject *, ui::DBGrid *, const QString &)
{
    ui::showMessage(QStringLiteral("Funkcja nie obsługiwana"));
}
