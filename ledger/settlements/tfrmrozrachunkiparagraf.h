#pragma once
// The settlement items totalled by the budget paragraph of their postings (the whole
// paragraph, or a part of it from a chosen character for a chosen number of characters), as
// at a cut-off and within an account range; on request the items of the current paragraph
// below.

#include "ledger/core/tfrmzestawieniejv.h"

#include <QDate>

class QCalendarWidget;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QToolButton;

class TfrmRozrachunkiParagraf : public TfrmZestawienieJV {
    Q_OBJECT
public:
    explicit TfrmRozrachunkiParagraf(const QDate &dzien);
    ~TfrmRozrachunkiParagraf() override;

    int iTypDaty = 0;
    bool bPozycje = false;
    // The item grid's order: its field (PARAGRAF at first) and direction.
    QString sPoleSortowaniaPoz() const { return m_pozycje.sSortuj; }
    bool bRosnacoPoz() const { return m_pozycje.bRosnaco; }

    QLineEdit *edtKontoOd = nullptr, *edtKontoDo = nullptr;
    QCalendarWidget *calData = nullptr;
    TQZGrupaWyboru *rgData = nullptr;
    QWidget *pnlOkres = nullptr;
    QComboBox *cmbOkres = nullptr;
    QSpinBox *edtStartPoz = nullptr, *edtDlugosc = nullptr;
    QToolButton *btnZastosuj = nullptr, *btnAnulujParam = nullptr;
    ui::DBGrid *grdGridPoz = nullptr;
    fb::Query *queDataPoz = nullptr;
    fb::DataSource *dscDataPoz = nullptr;
    QAction *actCzyscParam = nullptr, *actZastosuj = nullptr;
    // Ctrl+D "Panel": the focus from the main grid to "Konto od", from anywhere else to the main grid.
    QAction *actPanel = nullptr;
    void vDrzewko() override;

    // The items of the current paragraph, when they are shown.
    void vSQLPoz();
    // A click on the item grid's title of sPole: the items ordered by it, ascending, or the
    // other way round when they are ordered by it already.
    void vSortujPozycje(const QString &sPole);
    void vDrukuj() override;
    // The printout's first line: the current row's paragraph as a value (empty for none); the
    // printout binds it.
    QString sParagrafWydruku() const;

protected:
    QString sWywolanie() const override;
    void vUstawParametry() override;
    void vPodglad() override;

private:
    QVariant dzien() const;
    int iOkresWybrany() const;

    // vSQLPoz's read, telling its failure to the caller.
    void vCzytajPoz();

    CStanListy m_pozycje;
    CObslugaListy m_obslugaPozycji{this, m_pozycje};
};

extern TfrmRozrachunkiParagraf *frmRozrachunkiParagraf;
