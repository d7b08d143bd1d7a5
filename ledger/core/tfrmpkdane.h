#pragma once
// The account editor: adds or changes one account on the chart window's own query row. It
// proposes a new analytic account from the row it was started on, builds the display symbol,
// checks the symbol and the name, keeps accounts with postings from changing, passes a
// synthetic account's changed flags and number on to its analytic accounts, and binds an
// analytic account to a dictionary entry and to the budget classification.

#include <ui/mdi.h>
#include <ui/radiogroup.h>

#include <QGroupBox>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>
#include <utility>

class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class QTreeWidget;

namespace fb {
class DataSource;
class Field;
class Query;
} // namespace fb

// A radio group bound to an integer column: it shows the current row's value and writes the
// chosen item's value at once, putting the row into edit first.
class TPKGrupa : public ui::RadioGroup {
public:
    TPKGrupa(const QString &sTytul, const QList<std::pair<QString, int>> &pozycje, QWidget *rodzic);
    void vPodlacz(fb::DataSource *zrodlo, const QString &sPole);
    void vOdlacz();
    // The checked item's value, -1 with none.
    int iWartosc() const;
    // Checks the item as a click does: the column takes the value.
    void vUstaw(int v);
    void vPokaz();
};

class TfrmPKDane : public ui::MdiChild {
    Q_OBJECT
    Q_PROPERTY(int Tag READ iTag WRITE vUstawTag)
public:
    TfrmPKDane(ui::MdiChild *owner, bool bZmianaKsieg, QTreeWidget *tree, bool bAnalityczne, bool bEdycja,
               fb::Query *queDane, fb::DataSource *dscDane);
    ~TfrmPKDane() override;

    // Shows the editor over the chart window and registers its tab.
    void vPokaz();

    QLineEdit *edtNumer = nullptr, *edtNazwa = nullptr, *edtZalozenia = nullptr, *edtKodJV = nullptr,
              *edtKartKod = nullptr, *edtKartNazwa = nullptr, *edtDzial = nullptr, *edtParagraf = nullptr,
              *edtParagrafKoszt = nullptr, *edtParagrafAnal = nullptr;
    QPlainTextEdit *edtOpis = nullptr;
    TPKGrupa *rgpDoz = nullptr, *rgpBlokada = nullptr, *rgNalezZob = nullptr, *rgpRozrachunkowe = nullptr,
             *rgpBilansowe = nullptr, *rgpWalutowe = nullptr, *rgpSaldoDwustronne = nullptr, *rgpKartoteka = nullptr;
    QGroupBox *rgbSynt = nullptr, *gbxKartoteka = nullptr, *gbxParagraf = nullptr;
    QLabel *lblWysw = nullptr, *lblKto = nullptr, *lblKodJV = nullptr;
    QToolButton *btnZapisz = nullptr, *btnAnuluj = nullptr, *btnKto = nullptr;
    QAction *actZapisz = nullptr, *actAnuluj = nullptr, *actWybierz = nullptr, *actDzial = nullptr,
            *actParagraf = nullptr, *actParagrafKoszt = nullptr, *actParagrafAnal = nullptr,
            *actAdministrator = nullptr, *actHelp = nullptr;

    // The numbered list of what is wrong with the account; empty when nothing is.
    QString sSprawdz();
    void actZapiszExecute();
    void actAnulujExecute();
    void actAdministratorExecute();
    // Recomputes the display symbol from the typed parts.
    void vOdswiezSymbol();

    // Dictionary binding: by a typed code, by an id after a picker, and clearing it.
    void vSzukajKartoteki(const QString &sKod, int iId);
    void vWyczyscKartoteke();
    void vOtworzWybierakKartoteki();
    // The classification letter 'D', 'P', 'K' or 'A': look-up by a typed code (empty: by the
    // column's current id); the found id, 0 when none.
    int iSzukajKlasyfikacji(char cLitera, const QString &sKod);
    void vWybierakKlasyfikacji(char cLitera);
    // A picker closed: its result is in Tag.
    void vZakonczWybor();

    int iTag() const { return m_tag; }
    void vUstawTag(int t) { m_tag = t; }
    bool bZapisano() const { return m_zapisano; }
    bool bEdytowalne() const { return m_edytowalne; }
    int iIdKonta() const { return m_id; }
    int iWybierak() const { return m_wybierak; }

    // Opens a dictionary's picker positioned on a code; the test suite and the dictionaries
    // library set it. Arguments: the editor (owner), the kind or letter code (1, 2, 4; 11-14),
    // the parent id for the cost and analytic positions, and the value typed.
    using Wybierak = std::function<void(QWidget *, int, int, const QString &)>;
    static Wybierak &wybierak();

protected:
    bool canClose() override;
    void closing() override;
    bool eventFilter(QObject *obj, QEvent *event) override;

private:
    void vZbuduj();
    void vOtworz();
    void vNoweAnalityczne();
    void vNoweSyntetyczne();
    void vBlokadaKsiegowan();
    void vCzescSlownikowa();
    bool bZapisz();
    // "COLUMN=value" of the synthetic account's flags changed since it was read, for its analytic accounts.
    QStringList przypisaniaAnalitycznych() const;
    void vOdlacz();
    void vWEdycji();
    int iDekrety() const;
    QVariant pole(const char *sNazwa) const;
    void vUstaw(const char *sNazwa, const QVariant &v);
    int iPole(const char *sNazwa, int brak = -1) const;
    QLineEdit *edycjaLitery(char c) const;
    const char *kolumnaLitery(char c) const;
    void vKodZmieniony(QLineEdit *e);
    void vKodOpuszczony(QLineEdit *e);
    void vWezelDrzewa();
    void vNowyWezel();

    QPointer<ui::MdiChild> m_plan;
    QPointer<QTreeWidget> m_drzewo;
    fb::Query *m_query;
    QPointer<fb::DataSource> m_source;
    bool m_edycja, m_analityczne, m_zmianaKsieg, m_edytowalne = true;
    bool m_zapisano = false, m_przywrocono = false, m_zmianaNazwy = false, m_wezel = false;
    int m_tag = 0;
    int m_id = -1;
    int m_idStartowe = 0;
    int m_wybierak = 0;
    // The control the cursor stood in when a picker opened: disabling the editor while the
    // picker is open takes it away, the picker's closing gives it back.
    QPointer<QWidget> m_fokusWyboru;
    void vOtworzWybierak(int iRodzaj, int iRodzic, const QString &sWartosc);
    int m_idSynt = 0;
    QString m_sSynt;
    QString m_sNazwaKartoteki;
    // Values at opening (-1 for an empty id or a flag not loaded).
    QString m_numer0, m_nazwa0, m_kodKart0;
    int m_slownikId0 = -1, m_nalezZob0 = -1, m_dzial0 = -1, m_paragraf0 = -1, m_paragrafKoszt0 = -1,
        m_paragrafAnal0 = -1, m_bilansowe0 = -1, m_rozrachunkowe0 = -1, m_walutowe0 = -1, m_saldo0 = -1;
    int m_zamykanie = 0;
};

extern TfrmPKDane *frmPKDane;
