#pragma once
// What the program and ledger settings windows share: the fields of a one-row settings table
// laid out in columns, save and cancel with their keys, the question on closing unsaved, and
// the showing as a working window centred on its owner.

#include "polaustawien.h"

#include <ui/mdi.h>

#include <QHash>
#include <QPointer>
#include <initializer_list>

class QAction;
class QGridLayout;
class QHBoxLayout;
class QVBoxLayout;

class TfrmUstawieniaBaza : public ui::MdiChild {
    Q_OBJECT
public:
    CPolaUstawien pola;
    QAction *actZapisz = nullptr, *actAnuluj = nullptr;
    bool bZapisano = false;

    // Checks, writes the row and commits; false when refused (the window stays open).
    virtual bool bZapisz() = 0;
    // In the main window's working area when there is one, else on its own; centred on the
    // owner either way.
    void vPokaz();
    // The settings hold paths and switches of the whole installation: the window opens with the
    // view right of its class and saves only with the right to change.
    static bool bMoznaOtworzyc(const QString &sKlasa);

protected:
    TfrmUstawieniaBaza(QWidget *owner, const QString &sKlasa, const QString &sTytul);

    void vDodaj(const char *sKolumna, const char *sPodpis, CPolaUstawien::Rodzaj rodzaj, const QStringList &pozycje = {},
                int iDlugosc = 0, bool bTylkoOdczyt = false);
    // The next row of a column of the fields' grid, a label before its control; the row's
    // layout when it has a label.
    QHBoxLayout *vUmiesc(int iKolumna, QWidget *w, QWidget *etykieta = nullptr);
    // The field's control made and placed with its label.
    void vUmiesc(int iKolumna, CPolaUstawien::Pole &p);
    // Enables a switch's fields with their labels.
    void vWlacz(std::initializer_list<const char *> kolumny, bool bWlacz);
    // A small button after a path field that chooses its file through the action (and is
    // enabled with it).
    void vPrzyciskPliku(const QString &sKolumna, QAction *akcja, const QString &sPodpowiedz);
    // The save and cancel actions, the key line and the buttons under the grid (with a help
    // button for the action when given); called last.
    void vZakonczUklad(const QString &sKlawisze, QAction *pomoc = nullptr);
    // A file's full name chosen in a dialog into the column; only while its switch is on (an
    // empty switch: always). The cursor then stands in the column's field.
    void vWybierzPlik(const QString &sPrzelacznik, const QString &sKolumna, const QString &sFiltr, const QString &sTytul);

    bool canClose() override;

    QGridLayout *siatka = nullptr;
    QPointer<QWidget> m_owner;

private:
    bool bZapiszZPrawem();

    QString m_sKlasa;
    QList<QVBoxLayout *> m_kolumny; // each column stacks its own fields
    QHash<QString, QHBoxLayout *> m_uklady; // the rows of the fields with a label
};
