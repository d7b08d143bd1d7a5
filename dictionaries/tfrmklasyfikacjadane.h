#pragma once
// What the editors of the two upper levels of the paragraph dictionary share: a code and a
// name in the header, the row's lower-level positions in the grid under it (edited through a
// hidden editor narrowed to this row), and the check of the code and the name.

#include "bases/tfrmqzdanegrid.h"

class QLabel;
class QLineEdit;

class TfrmKlasyfikacjaDane : public TfrmQZDaneGrid {
    Q_OBJECT
public:
    // sTabela is the edited table, sPoleNadrzedne its column naming the parent row (empty at
    // the top level), sPolePozycji the positions' column naming this row.
    TfrmKlasyfikacjaDane(QWidget *owner, const QString &sKlasa, const QString &generator, const QString &sTabela,
                         const QString &sPoleNadrzedne, const QString &sPolePozycji);
    ~TfrmKlasyfikacjaDane() override;

    QLineEdit *edtKod = nullptr;
    QLineEdit *edtNazwa = nullptr;

    bool bSprawdzDane() override;
    void vPrzedEdycjaPozycji() override;

protected:
    static QLabel *etykieta(const QString &t, bool bPodkreslona = true);
    // The dataset bound to the session and opened, the grid over the positions' editor.
    void vUstawPozycje(TfrmQZDane *pozycje);
    // The positions' editor narrowed to this row (none for a new row).
    void vPokazPozycje(bool bNowy);

private:
    const QString m_sTabela, m_sPoleNadrzedne, m_sPolePozycji;
};
