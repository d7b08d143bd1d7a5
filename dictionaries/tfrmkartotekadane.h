#pragma once
// The template of the stand-alone dictionaries' edit windows: it edits the list's current
// row, or a row it inserts into the list's query, through the list's data source; Ctrl+S
// checks the dictionary's rules (one box of numbered errors), stores the row with the
// generator's ID and the audit columns and closes; Esc asks before discarding changes. The
// window frees itself when it closes and leaves the stored row's ID (0 for none) in the
// list's Tag.

#include <ui/mdi.h>

#include <QPointer>
#include <QString>
#include <exception>

class QAction;
class QToolButton;
class TfrmKartotekaLista;

namespace fb {
class DataSource;
class Query;
} // namespace fb

class TfrmKartotekaDane : public ui::MdiChild {
    Q_OBJECT
public:
    // What the dictionary fills in.
    struct Opis {
        QString sKlasa;         // "TfrmAdresatDane"
        QString sPrefiks;       // "Adresaci : "
        QString sNowy;          // "Nowy Adresat"
        QString sPoleNazwy = QStringLiteral("NAZWA"); // the field whose value the caption shows
        QString sGenerator;     // "GEN_KL_ADRESAT_ID"
        bool bDwaOdstepy = false; // two line breaks after the errors' header
    };

    TfrmKartotekaDane(TfrmKartotekaLista *owner, bool bEdycja, fb::Query *query, fb::DataSource *source,
                      const Opis &opis);
    ~TfrmKartotekaDane() override;

    fb::Query *queData = nullptr;
    fb::DataSource *dscData = nullptr;
    bool bEdycja = false;
    int iIDPoczatkowe = 0;
    int iIDWynik = -1;
    int iZapisano = 0;

    QWidget *pnlDane = nullptr;      // the dictionary's controls
    QToolButton *btnZapisz = nullptr;
    QToolButton *btnAnuluj = nullptr;
    QAction *actZapisz = nullptr;
    QAction *actAnuluj = nullptr;

    const Opis &opis() const { return m_opis; }

    // Ctrl+S: check, store, close.
    void vZapisz();
    // The header every validation text starts with.
    static QString sNaglowekBledow();

protected:
    // The dictionary's rules: each failed one calls vBlad with its message (". ..." ) and control.
    virtual void vSprawdz() {}
    void vBlad(const QString &sKomunikat, QWidget *kontrolka);
    // Defaults of a new row, set when the editor first shows.
    virtual void vUstawDomyslne() {}
    // Runs once the row has its ID and audit columns, before it is posted, in the row's
    // transaction; an exception stops the store like a failed post.
    virtual void vPrzedZapisem() {}
    // A store that failed, after the rollback: a message with the engine's text.
    virtual void vBladZapisu(const std::exception &blad);

    bool canClose() override;
    void closing() override;
    void showEvent(QShowEvent *event) override;

private:
    QPointer<TfrmKartotekaLista> m_lista;
    // Where the cursor stood in the list as the editor opened: the list has it back when the
    // editor closes (disabling the list while the editor is open takes it away).
    QPointer<QWidget> m_fokusListy;
    Opis m_opis;
    QString m_bledy;
    int m_iloscBledow = 0;
    QPointer<QWidget> m_pierwszyBlad;
    bool m_aktywacjaPodlaczona = false;
};
