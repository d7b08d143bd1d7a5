#pragma once
// The record window of one tax office: adds a new office or changes the current one of the
// list, with the name and NIP checked before the row is written.

#include <ui/mdi.h>

#include <QPointer>
#include <QString>
#include <QVariant>

class QAction;
class QComboBox;
class QLineEdit;
class QToolButton;

namespace fb {
class DataSource;
class Query;
} // namespace fb

class TfrmUSDane : public ui::MdiChild {
    Q_OBJECT
public:
    // `owner` is the list window, disabled while this window is open.
    TfrmUSDane(ui::MdiChild *owner, bool bEdycja, fb::Query *queLista, fb::DataSource *dscLista);
    ~TfrmUSDane() override;

    // The voivodeships of cmbWojewodztwo, in their order.
    static const QStringList &wojewodztwa();

    // Shows the window over its list and registers its tab.
    void vPokaz();

    QLineEdit *edtNIP = nullptr, *edtNazwa = nullptr, *edtMiejscowosc = nullptr, *edtKod = nullptr,
              *edtPoczta = nullptr, *edtUlica = nullptr, *edtBudynek = nullptr, *edtLokal = nullptr,
              *edtTelefon = nullptr;
    QComboBox *cmbWojewodztwo = nullptr;
    QToolButton *btnZapisz = nullptr, *btnAnuluj = nullptr;
    QAction *actZapisz = nullptr, *actAnuluj = nullptr;

    void actZapiszExecute();
    void actAnulujExecute();
    // The numbered list of what is wrong with the typed name and NIP; empty when nothing is.
    QString sSprawdz();

    bool bZapisano() const { return m_zapisano; }
    int iId() const { return m_id; }

protected:
    bool canClose() override;
    void closing() override;

private:
    bool bZapisz();
    int iIleInnych(const QString &sPole, const QString &sWartosc);
    void vOdlacz();

    QPointer<ui::MdiChild> m_lista;
    fb::Query *m_query;
    QPointer<fb::DataSource> m_source;
    QVariant m_idStartowe;
    int m_id = -1;
    bool m_edycja = false;
    bool m_zapisano = false;
    bool m_zamykanie = false;
};

extern TfrmUSDane *frmUSDane;
