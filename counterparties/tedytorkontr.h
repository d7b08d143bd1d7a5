#pragma once
// What the small record editors of the counterparty card share: one row of a detail dataset
// shown in labelled edits, a new row inserted at opening and given its generator's ID at save,
// a numbered list of errors before saving, the question on unsaved changes when closing, and
// the saved row's ID (0 when nothing was saved) handed back in the owner's "Tag".

#include <ui/mdi.h>

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class QAction;
class QGridLayout;
class QLineEdit;
class QToolButton;

namespace fb {
class DataSource;
class Query;
} // namespace fb

// Every postal-code edit of the card and its detail editors.
inline const QString kMaskaKoduPocztowego = QStringLiteral("99-999;1;*");

class TEdytorKontr : public ui::MdiChild {
    Q_OBJECT
public:
    struct Pole {
        const char *sNazwa;  // component name of the edit
        QString sEtykieta;
        const char *sKolumna;
        int iDlugosc;
    };

    TEdytorKontr(QWidget *owner, const QString &sKlasa, fb::Query *zbior, fb::DataSource *zrodlo, bool bEdycja);
    ~TEdytorKontr() override;

    // Shows the editor in front of its owner, the client area of the given size.
    void vPokaz();
    // Validates and saves; true when the row was saved.
    bool bZapisz();

    QAction *actZapisz = nullptr;
    QAction *actAnuluj = nullptr;
    QToolButton *btnZapisz = nullptr;
    QToolButton *btnAnuluj = nullptr;
    QList<QLineEdit *> edycje;

    QLineEdit *edycja(const char *sNazwa) const;
    int iID() const { return m_id; }
    bool bZapisano() const { return m_zapisano; }

protected:
    // Builds the labelled edits in two columns of the grid and the bottom bar.
    void vZbuduj(const QList<Pole> &pola, QWidget *dodatki = nullptr);
    // Inserts a new row (new-row values by vNowyWiersz) or edits the current one.
    void vOtworz();
    virtual void vNowyWiersz() {}
    // The at-save values of a new row, once the ID is known.
    virtual void vPrzedZapisem(bool bNowy) { Q_UNUSED(bNowy); }
    // The error lines, without their numbers.
    virtual QStringList bledy() = 0;
    // The generator that gives new rows their ID.
    virtual QString sGenerator() const = 0;
    // The number of the first error line and the header of the list.
    virtual int iPierwszyNumer() const { return 0; }
    virtual QString sNaglowekBledow() const;
    // Commits the saved row; false keeps the editor open.
    virtual bool bZatwierdz();
    // What a failed save says before the server's reason; empty: the reason alone.
    virtual QString sBladZapisu() const { return {}; }
    QSize m_rozmiar = QSize(419, 160);

    bool canClose() override;
    void closing() override;

    QPointer<QWidget> m_owner;
    // Where the cursor stood in the owner as the editor opened: the owner has it back when the
    // editor closes (disabling the owner while the editor is open takes it away).
    QPointer<QWidget> m_fokusWlasciciela;
    fb::Query *m_zbior;
    fb::DataSource *m_zrodlo;
    bool m_edycja;
    int m_id = -1;
    bool m_zapisano = false;
    QVariant m_idStartowe;
    QGridLayout *m_siatka = nullptr;
};
