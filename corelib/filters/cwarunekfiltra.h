#pragma once
// The SQL condition of a user filter, built from its condition rows and the values the user
// entered. Values become validated literals; a column must be one the window's field
// catalogue lists and a relation one of the twelve relations of the filters, so no typed or
// stored text reaches the statement as it stands.

#include "cfield.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// One row of AD_FILTR_POZ, in the order ID_NAD, ID.
struct PozycjaFiltra {
    int iId = 0;
    int iIdNad = 0;
    int iIdRelacji = 0;
    bool bPole = false;      // CZY_POLE 1: a top-level condition
    bool bAktywny = false;
    QString sNazwa, sKolumna, sDomena, sOperator, sWartoscPola;
    int iZnakOd = 0, iZnakDo = 0;
    char cDomena() const { return sDomena.isEmpty() ? '\0' : sDomena.at(0).toLatin1(); }
};

// One row of AD_FILTR_RELACJA.
struct RelacjaFiltra {
    int iId = 0;
    QString sSymbol;
    QString sOpis;
};

namespace fb {
class DataSet;
}

class CWarunekFiltra {
public:
    // Every row of an open AD_FILTR_POZ / AD_FILTR_RELACJA dataset, in its order; the dataset
    // is left on the row it stood on.
    static QList<PozycjaFiltra> pozycjeZbioru(fb::DataSet *zbior);
    static QList<RelacjaFiltra> relacjeZbioru(fb::DataSet *zbior);

    CWarunekFiltra(QList<PozycjaFiltra> pozycje, QList<RelacjaFiltra> relacje, QList<CField> katalog);

    // Literals of entered values: text upper-cased between quotes with inner quotes doubled;
    // a date typed dd-mm-yyyy as 'yyyy-mm-dd'; a number with blanks dropped and a comma as the
    // point, re-written as digits. Nothing for a value that cannot be read.
    static QString sLiteralTekstu(const QString &sTekst);
    static std::optional<QString> sLiteralDaty(const QString &sTekst);
    static std::optional<QString> sLiteralLiczby(const QString &sTekst);
    // The stored relation symbol when it is one of the twelve (as stored, blanks kept).
    static std::optional<QString> sSymbolRelacji(const QString &sSymbol);
    static bool bKolumnaZKatalogu(const QString &sKolumna, const QList<CField> &katalog);
    // The longest values a condition takes: a text of 16383 characters (its literal fits the
    // engine's 32767 bytes whatever the letters), a number of 18 digits.
    static constexpr int kMaksZnakowTekstu = 16383;
    static constexpr int kMaksBajtowLiteralu = 32767;
    static constexpr int kMaksCyfrLiczby = 18;
    // The whole condition goes into the list's statement, which the engine takes up to 64 KB:
    // the condition may fill 48 KB of them, the window's own statement keeps the rest.
    static constexpr int kMaksBajtowWarunku = 48 * 1024;
    // The untouched date template of a date edit.
    static QString sPustaData() { return QStringLiteral("**-**-****"); }

    const QList<PozycjaFiltra> &pozycje() const { return m_pozycje; }
    const RelacjaFiltra *relacja(int iId) const;
    // Tree walks in row order: the row heads a group (the next row belongs to it); a later
    // active top-level row exists; the next active row is in the same group.
    bool bGlowaGrupy(int i) const;
    bool bPozniejszaGlowna(int i) const;
    bool bDalejWGrupie(int i) const;

    // The piece of one row for its entered value; an empty text when the row is left out.
    // False with a Polish reason when the value, column or relation is refused.
    bool bWarunekPozycji(const PozycjaFiltra &p, const QString &sWartosc, QString *sKawalek, QString *sBlad) const;
    // The whole condition; each included piece joined with the operator of the previously
    // included piece of its level. False with a Polish reason: nothing is to be applied then;
    // also when the values together make a condition past kMaksBajtowWarunku.
    bool bZbuduj(const std::function<QString(const PozycjaFiltra &)> &wartosc, QString *sWarunek,
                 QString *sBlad) const;

private:
    bool bOperator(const PozycjaFiltra &p, QString *sOperator, QString *sBlad) const;

    QList<PozycjaFiltra> m_pozycje;
    QList<RelacjaFiltra> m_relacje;
    QList<CField> m_katalog;
};
