#pragma once
// The controls of a one-row settings table: each column of the row shown by a control of
// its kind, read from the row and written back with bound values.

#include <QList>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <functional>

class QWidget;
class QGridLayout;
namespace fb {
class Database;
class Transaction;
} // namespace fb

class CPolaUstawien {
public:
    enum class Rodzaj {
        TakNie,  // "TAK" 1, "NIE" 0
        Wybor,   // radio items, the value is the item's index
        Lista,   // drop-down list, the value is the item's index
        Liczba,  // integer edit
        Tekst,   // text edit
        Wartosci // drop-down list of (value, text) pairs
    };
    struct Pole {
        QString sKolumna;
        QString sPodpis;
        Rodzaj rodzaj = Rodzaj::TakNie;
        QStringList pozycje;
        int iDlugosc = 0;
        QList<QPair<QVariant, QString>> wartosci;
        bool bTylkoOdczyt = false;
        QPointer<QWidget> kontrolka; // the group, combo or edit
        QPointer<QWidget> etykieta;
        QVariant wartosc;            // as read
    };

    // Builds the control of a field; the caller places it.
    QWidget *zbuduj(Pole &p, QWidget *rodzic);
    QList<Pole> pola;
    Pole *pole(const QString &sKolumna);

    // The row's values into the controls.
    void vWczytaj(const QVariantMap &wiersz);
    // The value a control holds now (the read value when the control holds none).
    QVariant wartosc(const Pole &p) const;
    void vUstaw(Pole &p, const QVariant &v);
    // True when any control differs from what was read.
    bool bZmienione() const;
    // Called whenever a control changes.
    std::function<void(const QString &sKolumna)> poZmianie;

    // Reads row 0 of the table; empty on failure.
    static QVariantMap wiersz(fb::Database *db, fb::Transaction *tr, const QString &sTabela);
    // UPDATE of row 0 with every editable field, the audit columns and the extra assignments.
    void vZapisz(fb::Database *db, fb::Transaction *tr, const QString &sTabela, const QString &sUzytkownik) const;
};
