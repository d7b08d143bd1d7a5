#pragma once
// The frame every ledger statement window follows: one read-only query over a statement
// procedure, rebuilt from the window's criteria (period tabs, booking and balance groups,
// document codes, a synthetic account chosen in the left list, the user filter), title and
// keyboard sorting that keeps the current account, quick search, help, the column list and
// export, and the printout's parameter lines handed to the printout selection.
//
// A window says which criteria it has, gives its procedure call and its texts, and may add
// totals, its own condition and its own printout lines.

#include "bases/tfrmqzzest.h"

#include <QList>
#include <QString>
#include <QStringList>

class QLineEdit;
class QListWidget;
class QSplitter;
class QToolButton;

namespace fb {
class DataSource;
class Query;
} // namespace fb

class TfrmZestawienieJV : public TfrmQZZest {
    Q_OBJECT
public:
    // What a window has of the frame.
    struct Opcje {
        bool bOkresy = true;       // period tabs
        bool bKsiegowanie = true;  // booking criterion
        bool bBilans = true;       // balance criterion
        bool bKodyDok = true;      // document-code choice
        bool bSyntetyczne = false; // the list of synthetic accounts at the left
        bool bPodglad = false;     // F2 to the current account's postings
        // The condition has a line of its own (procedure, condition, order); otherwise it
        // follows the call on the first line and the order is the second line.
        bool bLiniaWarunku = false;
        // The narrow grid of the account symbol at the left of the main grid, at most this
        // wide (0: none); shown only with the ledger's setting for it.
        int iStatycznaMax = 0;
    };

    TfrmZestawienieJV(const QString &klasa, const Opcje &opcje);
    ~TfrmZestawienieJV() override;

    // The frame's names for the base's parts.
    fb::Query *queData = nullptr;
    fb::DataSource *dscData = nullptr;
    TQZGrupaWyboru *rgZaksiegowane = nullptr;
    TQZGrupaWyboru *rgBilansowe = nullptr;
    QStringList *&lstParametryWydruku = lstWydruk;
    QListWidget *lstSynt = nullptr;
    QToolButton *btnKodDok = nullptr, *btnPodglad = nullptr;
    QAction *actKodDok = nullptr, *actPodglad = nullptr;
    // The account symbol beside the main grid, on the same rows, scrolled with it.
    ui::DBGrid *grdStatic = nullptr;
    QSplitter *splStatic = nullptr;
    // Totals under the grid (hidden until a window fills it).
    QWidget *pnlSumy = nullptr;

    // Criteria: period -1 all, 0 opening balance, above 0 the period's ID; booking -1 all,
    // 0 unbooked, 1 booked; balance -1 all, 0 off-balance, 1 balance accounts.
    int iKsieg = -1;
    int iBilansowe = 1;
    QString sTypDok;           // IDs of JV_KODY_DOK joined by commas, empty for all
    QString sWarunekSyntetyki; // " ID IN (...) " of a synthetic account's subtree, or empty
    QList<int> aIDSyntetycznych;
    QString sPoleSortowania;
    int iIDPowrotu = 0;

    // Rebuilds the query from the criteria and reopens it on the remembered account.
    void vPrzebuduj();
    // The document codes chosen (IDs joined by commas); anything but digits and commas is
    // dropped. Rebuilds.
    void vUstawKodyDok(const QString &sKody);
    // The synthetic account at that index of the left list (0 or below: all). Rebuilds.
    void vWybierzSyntetyke(int iIndeks);
    // " ID IN (...) " of the account and every account below it.
    static QString sWarunekPoddrzewa(int iKonto);
    // The printout's parameter lines as they are handed to the printout selection.
    void vBudujParametryWydruku();
    void vDrukuj() override;
    void vOdswiez() override;
    void vKliknietoTytul(ui::GridColumn *kolumna) override;
    void vHelp() override;
    void vDrzewko() override;

    // Captions of the criteria as the printouts write them.
    static QString sOpisBilansu(int iBilansowe);
    static QString sOpisKsiegowania(int iKsieg);

protected:
    // The window's statement without condition ("SELECT * FROM ...(:OKRES,:KSIEG,:TYP_DOK)").
    virtual QString sWywolanie() const = 0;
    // The window's own condition (" WHERE ..." with its leading blank, or empty).
    virtual QString sWarunekOkna() const;
    virtual void vUstawParametry();
    // After every opening: totals and the like.
    virtual void vPoOtwarciu() {}
    // Lines before "PARAMS_END".
    virtual void vPozycjeWydruku(QStringList &linie) const;
    // Criteria in words, after the sort and closed-month lines.
    virtual void vOpisyWydruku(QStringList &linie) const;
    // F2: the current account's postings.
    virtual void vPodglad() {}
    // What a title click sorts a column by: the column itself unless the window says otherwise
    // (a column of the statement; a text one sorts as text).
    virtual QString sKolumnaKolejnosci(const QString &sPole) const { return sPole; }

    // Sets up the window once its columns are given: the criteria, the first opening
    // (message sKomunikatOtwarcia on failure), the SQL text for the filter builder.
    void vUruchom();
    void FormActivate() override;
    void resizeEvent(QResizeEvent *event) override;

    // The window's own items of the pop-up menu: `przed` ahead of the print item, `po` after it,
    // both before the frame's column list, filter and export.
    void vPozycjeMenu(const QList<QAction *> &przed, const QList<QAction *> &po = {});
    // A row of captioned, read-only, right-aligned amount boxes in pnlSumy.
    QList<QLineEdit *> vPolaSum(const QStringList &opisy, int iSzerokosc);
    static QString sKwota(const QVariant &wartosc);

    Opcje m_opcje;
    // The order line the statement starts with (none: the procedure's order).
    QString sKolejnoscPoczatkowa;
    QString sKomunikatOtwarcia;
    QString sKomunikatPrzebudowy;
    QString sKomunikatSortowania;
    bool m_bBladPrzebudowy = false;
    // The list Ctrl+D moves the focus to and from.
    QWidget *m_lewy = nullptr;

private:
    void vWypelnijOkresy();
    void vWypelnijSyntetyczne();
    void vKolejnoscSql(const QString &sLinia);
    void vOtworz();
};
