#pragma once
// The editor of one tax office: adds a row to queUS or changes its current row.

#include "oknoedycji.h"

#include <QPointer>

class QComboBox;
class QLineEdit;

namespace adm {

class TfrmUSDane : public OknoEdycji {
    Q_OBJECT
public:
    TfrmUSDane(QWidget *owner, bool bZmiana);
    ~TfrmUSDane() override;

    bool bZmiana = false;
    int iId = -1;
    QLineEdit *edtNIP = nullptr, *edtNazwa = nullptr, *edtMiejscowosc = nullptr, *edtKod = nullptr,
              *edtPoczta = nullptr, *edtUlica = nullptr, *edtBudynek = nullptr, *edtLokal = nullptr,
              *edtTelefon = nullptr;
    QComboBox *cmbWojewodztwo = nullptr;

    static const QStringList &wojewodztwa();
    bool bSprawdz();

protected:
    bool bZapisz() override;
    bool bZmiany() const override;
    void vPorzuc() override;
    void vZamkniete() override;

private:
    bool bInnyMa(const QString &sKolumna, const QString &sWartosc);
};


extern QPointer<TfrmUSDane> frmUSDane;

} // namespace adm
