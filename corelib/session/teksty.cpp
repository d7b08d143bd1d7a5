// Text helpers (numbers typed with a comma or a point, tokens, pieces) and the group-tree helpers.
#include "corelib/session/teksty.h"
#include <fb/sql.h>

#include <ui/messagebox.h>

#include <QRegularExpression>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <charconv>
#include <stdexcept>

namespace {

// Longest group text, in characters, that vGrupyDrzewa keeps; a longer one loses its end.
constexpr int kDlugoscTekstuGrupy = 27;

// Leading and trailing blanks and control characters go; the inside stays as it is.
QString sObetnij(const QString &s)
{
    qsizetype a = 0, b = s.size();
    // Both loops stop when a meets b, so a text of nothing but blanks gives an empty result
    // instead of running past the end.
    while (a < b && s.at(a).unicode() <= 32)
        ++a;
    while (b > a && s.at(b - 1).unicode() <= 32)
        --b;
    return s.mid(a, b - a);
}

// Each character of sOgraniczniki separates on its own, and empty tokens are dropped: "a;;b,"
// split by ";," gives "a" and "b".
QStringList slTokeny(const QString &sTekst, const QString &sOgraniczniki)
{
    QStringList wynik;
    QString sToken;
    for (const QChar c : sTekst) {
        if (sOgraniczniki.contains(c)) {
            if (!sToken.isEmpty())
                wynik.append(sToken);
            sToken.clear();
        } else {
            sToken += c;
        }
    }
    if (!sToken.isEmpty())
        wynik.append(sToken);
    return wynik;
}

// The ID kept in Qt::UserRole of column 0. An item without that data reads as 0, so a search for 0
// would find it.
int iStan(const QTreeWidgetItem *wezel)
{
    return wezel->data(0, Qt::UserRole).toInt();
}

// Depth first, the node before its children, so with duplicate IDs the uppermost item on the first
// matching branch wins. `wezel` must not be null.
QTreeWidgetItem *oSzukaj(QTreeWidgetItem *wezel, int iId)
{
    if (iStan(wezel) == iId)
        return wezel;
    for (int i = 0; i < wezel->childCount(); ++i) {
        if (QTreeWidgetItem *w = oSzukaj(wezel->child(i), iId))
            return w;
    }
    return nullptr;
}

} // namespace

// An empty text counts as 0, but a text of spaces alone is refused, because the emptiness test
// comes before the spaces are removed. "1 234.5" becomes "1234,5", passes the pattern, is turned
// back to "1234.5" and read as 1234.5.
long double CTeksty::dStringToDouble(const QString &sTekst)
{
    if (sTekst.isEmpty())
        return 0;
    QString t = sTekst;
    t.remove(QLatin1Char(' '));
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    // A number with a decimal comma: an optional sign, digits, an optional exponent. Anything
    // else, other white space included, is no number.
    static const QRegularExpression liczba(QStringLiteral("^[+-]?(\\d+(,\\d*)?|,\\d+)([eE][+-]?\\d+)?$"));
    if (!liczba.match(t).hasMatch())
        throw std::invalid_argument("'" + sTekst.toStdString() + "' nie jest poprawną liczbą");
    // std::from_chars knows only the decimal point, whatever the locale, and refuses a leading
    // plus, so both are adapted first.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.startsWith(QLatin1Char('+')))
        t.remove(0, 1);
    const QByteArray bajty = t.toLatin1();
    long double wynik = 0;
    const auto [koniec, blad] = std::from_chars(bajty.constData(), bajty.constData() + bajty.size(), wynik);
    // Catches a value out of range, and a final newline, which the pattern's `$` lets through but
    // the parser leaves unread.
    if (blad != std::errc() || koniec != bajty.constData() + bajty.size())
        throw std::invalid_argument("'" + sTekst.toStdString() + "' nie jest poprawną liczbą");
    return wynik;
}

// Compares whole tokens, case included, and trims nothing, unlike sStringTokenizer. An empty
// sToken is never found, since slTokeny yields no empty tokens.
bool CTeksty::bStringTokenizer(const QString &sTekst, const QString &sOgraniczniki, const QString &sToken)
{
    try {
        return slTokeny(sTekst, sOgraniczniki).contains(sToken);
    } catch (...) {
        return false;
    }
}

// The separators are trimmed too, so a blank at their edge does not separate: "a, b" with ", "
// gives "a" and " b".
QStringList CTeksty::sStringTokenizer(const QString &sTekst, const QString &sOgraniczniki)
{
    return slTokeny(sObetnij(sTekst), sObetnij(sOgraniczniki));
}

// Empty pieces are skipped, so an index in the result is not a column number: "a;;b" gives two
// pieces, with "b" at index 1.
QStringList CTeksty::sStringRozbijPoZnaku(const QString &sTekst, QChar cSeparator)
{
    QStringList wynik;
    QString sKawalek;
    for (const QChar c : sTekst) {
        if (c == cSeparator) {
            if (!sKawalek.isEmpty())
                wynik.append(sKawalek);
            sKawalek.clear();
        } else {
            sKawalek += c;
        }
    }
    if (!sKawalek.isEmpty())
        wynik.append(sKawalek);
    return wynik;
}

QString CTeksty::sStringReplace(const QString &sTekst, QChar cZ, QChar cNa)
{
    QString t = sTekst;
    t.replace(cZ, cNa);
    return t;
}

int CTeksty::iOstrzezenie(const QString &sTytul, const QString &sTekst, int)
{
    ui::warning(nullptr, sTytul, sTekst);
    return 0;
}

// An unknown ID falls back to the first top-level item; null comes back only for a missing or
// empty tree.
QTreeWidgetItem *CTeksty::oZnajdzRodzica(int iId, QTreeWidget *drzewo)
{
    if (!drzewo || drzewo->topLevelItemCount() == 0)
        return nullptr;
    for (int i = 0; i < drzewo->topLevelItemCount(); ++i) {
        if (QTreeWidgetItem *w = oSzukaj(drzewo->topLevelItem(i), iId))
            return w;
    }
    return drzewo->topLevelItem(0);
}

void CTeksty::vDrzewoOkresow(QTreeWidget *drzewo, fb::Database *db, fb::Transaction *tr)
{
    drzewo->clear();
    QTreeWidgetItem *korzen = nullptr;
    // The order matters: the row with the lowest ID becomes the root, and the later rows hang
    // under it.
    auto s = fb::executeQuery(db, tr, QStringLiteral(" SELECT ID,NAZWA FROM JV_ROK_OBRACHUNKOWY ORDER BY ID"));
    for (; !s->eof(); s->next()) {
        auto *w = korzen ? new QTreeWidgetItem(korzen) : new QTreeWidgetItem(drzewo);
        w->setText(0, s->field(1).asString());
        w->setData(0, Qt::UserRole, s->field(0).asInteger());
        if (!korzen)
            korzen = w;
    }
    s->close();
    drzewo->expandAll();
}

// Appends the descendants, each parent before its children; `wezel` itself is left out and `lista`
// is not cleared first.
void CTeksty::vGrupyDrzewa(QTreeWidgetItem *wezel, QList<GrupaDrzewa> &lista)
{
    if (!wezel)
        return;
    for (int i = 0; i < wezel->childCount(); ++i) {
        QTreeWidgetItem *dziecko = wezel->child(i);
        lista.append(GrupaDrzewa{iStan(dziecko), dziecko->text(0).left(kDlugoscTekstuGrupy)});
        vGrupyDrzewa(dziecko, lista);
    }
}

// With iPierwszy 5 and groups 7 and 9 the result is "5,7,9"; an empty list still gives "5", so the
// text is never empty.
QString CTeksty::sElementySQL(QList<GrupaDrzewa> &lista, int iPierwszy)
{
    QString wynik = QString::number(iPierwszy);
    for (const GrupaDrzewa &g : lista)
        wynik += QLatin1Char(',') + QString::number(g.iId);
    lista.clear(); // the records are used up, as callers expect
    return wynik;
}
