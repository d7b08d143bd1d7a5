#pragma once
// The register of accounting documents: a tree of the fiscal periods beside the list of
// documents with their code, a booking criterion above it and the current document's dates,
// sums and flags below. From here documents are added and opened in the document editor,
// booked one by one (Ctrl+K down the list) or all complete ones of the session's period at
// once, cloned, deleted, printed and their postings listed.
//
// The list reads in a read-committed transaction of its own, so a refresh shows what other
// users have committed; every write made from here is committed by the operation that made it.

#include "bases/tfrmqzgrid.h"

class QAction;
class QCheckBox;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
class TQZGrupaWyboru;

namespace fb {
class DataSource;
class Query;
class Transaction;
class UpdateSql;
} // namespace fb

class TfrmDokumenty : public TfrmQZGrid {
    Q_OBJECT
public:
    explicit TfrmDokumenty(QWidget *owner = nullptr);
    ~TfrmDokumenty() override;

    // Lines of the list statement: 0 the select, 1 the condition, 2 the order, 3 empty.
    static constexpr int kLiniaWarunku = 1;
    static constexpr int kLiniaSortowania = 2;

    fb::Transaction *tsnData = nullptr;
    fb::Query *queData = nullptr;
    fb::DataSource *dscData = nullptr;
    fb::UpdateSql *upOwnDok = nullptr;

    QTreeWidget *treeOkresy = nullptr;
    TQZGrupaWyboru *rgKsiegowanie = nullptr; // "Wszystkie", "Niezaksięgowane", "Zaksięgowane"
    QLineEdit *edtDataWprowadzenia = nullptr, *edtDataDokumentu = nullptr, *edtDataKsiegowania = nullptr,
              *edtKwotaWn = nullptr, *edtKwotaMa = nullptr, *edtOpis = nullptr;
    QCheckBox *chbZaksiegowany = nullptr, *chbBlokada = nullptr, *chbKompletny = nullptr, *chbSystemowy = nullptr;

    QAction *actDodajDokumenKsiegowy = nullptr, *actZmienDokumentKsiegowy = nullptr,
            *actUsunDokumentKsiegowy = nullptr, *actZaksieguj = nullptr, *actKlonujDokument = nullptr,
            *actKontrola = nullptr, *actWykazDekretow = nullptr, *actZaksiegujKompletne = nullptr,
            *actPrzelaczKsieg = nullptr;

    int iIdDokumentu = 0;
    bool bPoSortowaniu = false;

    // The booking criterion: 0 "Wszystkie", 1 "Niezaksięgowane", 2 "Zaksięgowane".
    int iKsiegowanie() const;
    void vUstawKsiegowanie(int iPozycja);
    QStringList sKsiegowaniePozycje() const;

    // The tree's selected node narrows the list to its period (the root: every period).
    void vWybranoOkres(QTreeWidgetItem *wezel);
    // Rebuilds the condition line and re-opens the list, or after a sort only re-opens it;
    // the document that was current stays current.
    void vOdswiez() override;
    // Closes and re-opens the list at the same document.
    void vOdswiezListe();
    void vZaksieguj();
    void vZaksiegujKompletne();
    void vKlonuj();
    void vWykazDekretow();
    void vKontrola();
    // The period and booking-criterion lines a printout gets, then the printout chooser.
    void vDrukuj() override;
    // The lines vDrukuj hands to the printout (filled into lstWydruk).
    void vPrzygotujWydruk();

    // CFiltrowanaLista
    fb::Query *queFiltrowana() override { return queData; }

    void vDodaj() override;
    void vZmien() override;
    void vUsun() override;
    void vKliknietoTytul(ui::GridColumn *kolumna) override;
    void vDrzewko() override;
    void vHelp() override;
    // What the window does when it becomes active: after the editor it shows the saved
    // document (its ID in Tag), after the filter chooser it applies the chosen filter.
    void FormActivate() override;

protected:
    void closing() override;
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    void vBudujOkno();
    void vBudujDrzewo();
    void vOtworzEdytor(bool bEdycja);
    void vPokazBiezacy();
    void vSzukajNumeru(const QString &sTekst);
    bool bFokusPozaSiatka() const;
    int iBiezacyId() const;
    QString sOpisFiltra() const;
};

extern TfrmDokumenty *frmDokumenty;
