#pragma once
// The stockroom's parameters (the one row of XQ_PARAMETRY), read-only until changed with the
// window's right; and the document counters of a warehouse and scope, corrected by hand.

#include <ui/mdi.h>

#include <QPointer>
#include <QString>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fb {
class DataSource;
class Query;
class UpdateSql;
} // namespace fb

namespace ui {
class DBGrid;
class RadioGroup;
} // namespace ui

class TfrmParametry : public ui::MdiChild {
    Q_OBJECT
public:
    explicit TfrmParametry(QWidget *owner);
    ~TfrmParametry() override;

    QLineEdit *edtMaska = nullptr, *edtMTop = nullptr, *edtMLeft = nullptr;
    ui::RadioGroup *rgNumeracja = nullptr;
    QCheckBox *cmbCzyKM = nullptr, *cmbIndeksAutomatem = nullptr, *cmbIndeksyDedykowane = nullptr, *cmbCzyWartoscFaktury = nullptr;
    QComboBox *cmbKody = nullptr, *cmbKontoOdchylen = nullptr;
    // The deviations account's name, read-only beside its symbol.
    QLabel *lblNazwaKontaOdchylen = nullptr;
    QPushButton *btnModyfikuj = nullptr, *btnZapisz = nullptr, *btnAnuluj = nullptr;

    // F2: editing, with the window's right of at least 1.
    void vZmien();
    // Ctrl+S: the row saved (a changed item-code mask asked first), the data module's copy
    // read again; true when saved or nothing to save.
    bool bZapisz();

protected:
    bool canClose() override;
    void closing() override;

private:
    void vWlacz(bool bWlacz);
    QString m_sMaska;
};

class TfrmNumery : public ui::MdiChild {
    Q_OBJECT
public:
    TfrmNumery(QWidget *owner, int iMagazyn, int iRok, int iMiesiac);
    ~TfrmNumery() override;

    fb::Query *queNumery = nullptr;
    fb::DataSource *dscNumery = nullptr;
    ui::DBGrid *grdNumery = nullptr;
    QWidget *pnlEdycja = nullptr;
    QLineEdit *edtNumer = nullptr;
    QPushButton *btnModyfikuj = nullptr, *btnZapisz = nullptr, *btnAnuluj = nullptr;
    std::function<void()> poZamknieciu;

    void vZmien();
    bool bZapisz();

protected:
    bool canClose() override;
    void closing() override;

private:
    QPointer<QWidget> m_owner;
};

extern TfrmParametry *frmParametry;
