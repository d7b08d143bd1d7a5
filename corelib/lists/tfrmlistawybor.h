#pragma once
// A modal check list of a query's records: the user ticks records and the window gives their
// identifiers as one comma-separated text.

#include <QDialog>
#include <QString>
#include <vector>

class QAction;
class QListWidget;
class QMenu;
class QToolButton;

namespace fb {
class Query;
}

class TfrmListaWybor : public QDialog {
    Q_OBJECT
public:
    TfrmListaWybor(QWidget *owner, const QString &sTytul, const QString &sZapytanie, const QString &sZaznaczone,
                   const QString &sPoleId, const QString &sPole1, const QString &sPole2);
    ~TfrmListaWybor() override;

    QListWidget *chlLista = nullptr;
    fb::Query *queLista = nullptr;
    QMenu *popMenu = nullptr;
    QToolButton *btnWyczysc = nullptr;
    QToolButton *btnZapisz = nullptr;
    QToolButton *btnAnuluj = nullptr;
    QAction *actZapisz = nullptr;
    QAction *actAnuluj = nullptr;
    QAction *actHelp = nullptr;
    QAction *actZaznaczWszystko = nullptr;
    QAction *actWyczysc = nullptr;

    // Clears the list and fills it from the query; a failure keeps what was added so far.
    void vWypelnij();
    void actZapiszExecute();
    void actAnulujExecute();
    // The identifiers of the ticked items in list order, comma-separated.
    QString sWynik() const { return m_wynik; }
    // The identifier behind each item, by position.
    const std::vector<int> &identyfikatory() const { return m_id; }

private:
    void vZaznacz(bool bTak);

    std::vector<int> m_id;
    QString m_zapytanie, m_zaznaczone, m_poleId, m_pole1, m_pole2, m_wynik;
};

extern TfrmListaWybor *frmListaWybor;
