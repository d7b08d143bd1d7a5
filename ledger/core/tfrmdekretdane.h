#pragma once
// The posting editor: one row of JV_DEKRETY, an amount with a debit (Wn) and a credit (Ma)
// account, either side possibly empty. It looks up typed account symbols or names, proposes
// the posting text, the paragraph and, from an open settlement item, the bill number and the
// amount, checks the row and saves it in the transaction of the dataset it was given.
//
// Edit mode works on the document editor's postings query (add, change, clone); settlement
// mode on the one-row query of TdmFinanse::iDekretDaneInfoMDI, with the accounts, amount,
// position and operation date read-only.

#include <sys/decimal.h>
#include <ui/mdi.h>

#include <QPointer>
#include <QString>
#include <QVariant>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class QWidget;

namespace fb {
class DataSet;
class DataSource;
class Query;
} // namespace fb

// What the posting editor asks of the document editor that opened it; the document editor
// derives from it, any other owner does not.
class IDekretWlasciciel {
public:
    virtual ~IDekretWlasciciel() = default;
    // Recomputes the document's sums after a copied posting was saved.
    virtual void vPrzeliczDokument() = 0;
    // The balance panel: shown, its balance, opening amount and account text.
    virtual bool bPanelSaldaWidoczny() const = 0;
    virtual sys::Decimal dSaldoPanelu() const = 0;
    virtual sys::Decimal dSaldoPoczatkowePanelu() const = 0;
    // Puts an amount into the panel's amount text and its opening amount.
    virtual void vUstawKwotePanelu(const sys::Decimal &kwota) = 0;
    virtual QString sKontoPanelu() const = 0;
    // The panel's account text and its side (true: Wn) with the side buttons.
    virtual void vUstawKontoPanelu(const QString &sKonto, bool bWn) = 0;
};

class TfrmDekretDane : public ui::MdiChild {
    Q_OBJECT
    Q_PROPERTY(int Tag READ iTag WRITE vUstawTag)
public:
    // Edit mode, add (bZmiana false: a new row appended) or change (the current row). The
    // owner is disabled until the editor closes; its Tag then holds the ID saved last (0: none).
    static TfrmDekretDane *pDodajZmien(ui::MdiChild *owner, int iIdDokumentu, bool bZmiana, fb::DataSet *naglowek,
                                       fb::Query *dekrety, fb::DataSource *zrodlo);
    // Edit mode, clone: a new row copied from the current one.
    static TfrmDekretDane *pKlonuj(ui::MdiChild *owner, fb::DataSet *naglowek, fb::Query *dekrety,
                                   fb::DataSource *zrodlo);
    // Settlement mode on the one-row query of one posting (TdmFinanse::iDekretDaneInfoMDI).
    static TfrmDekretDane *pRozrachunek(ui::MdiChild *owner, fb::Query *dekret, fb::DataSource *zrodlo);

    ~TfrmDekretDane() override;

    // --- controls ---------------------------------------------------------------------
    QLineEdit *edtPozycja = nullptr, *edtWN = nullptr, *edtOpisWN = nullptr, *edtMA = nullptr, *edtOpisMA = nullptr,
              *edtKwota = nullptr, *edtOperacji = nullptr, *edtNumer = nullptr, *edtPlatnosc = nullptr,
              *edtParagraf = nullptr, *edtKodZadanie = nullptr, *edtNazwaZadanie = nullptr, *edtNumerZd = nullptr;
    QPlainTextEdit *edtTresc = nullptr;
    QGroupBox *gbxRozrach = nullptr;
    QWidget *pnlParagraf = nullptr, *pnlZadanie = nullptr, *pnlPrzyciski = nullptr;
    QToolButton *btnZapisz = nullptr, *btnNowy = nullptr, *btnAnuluj = nullptr, *btnWN = nullptr, *btnMA = nullptr,
                *btnPodpowiedz = nullptr, *btnTresc = nullptr, *btnParagraf = nullptr, *btnZadanie = nullptr,
                *btnOpGosp = nullptr, *btnPlatnosc = nullptr, *btnHelp = nullptr;
    QAction *actZapisz = nullptr, *actNowy = nullptr, *actAnuluj = nullptr, *actWn = nullptr, *actMa = nullptr,
            *actRachPodp = nullptr, *actTresc = nullptr, *actParagraf = nullptr, *actZadanie = nullptr,
            *actPrzenies4Na130 = nullptr, *actHelp = nullptr;

    // --- state --------------------------------------------------------------------------
    int iIdDokumentu = 0;
    int iIdDekretu = 0;
    int iRozrachunkoweWn = 0, iRozrachunkoweMa = 0;
    sys::Decimal dKwotaPoczatkowa;
    bool bTrybEdycji = true;
    bool bIstniejacy = false;
    bool bPrzeliczSumy = false;
    int iZapisano = 0;
    int iLiczbaZapisanych = 0;
    bool bZapisPrzeszedl = false;
    // The pick list waited for: 0 none, 11 paragraph, 12 task, 303 Wn account, 304 Ma
    // account, 600 posting text.
    int iOczekiwanyWybor = 0;

    // --- operations -------------------------------------------------------------------
    // The numbered list of what is wrong with the row in a box; false when anything is.
    bool bSprawdzDane();
    // Saves the row (and closes when asked and the save went through).
    void vZapis(bool bZamknij);
    // Saves, then starts the next row as a copy of the saved one.
    void vZapiszNowy();
    // The next row as a copy of the current one (bKlon: the clone entry).
    void vKopiujDekret(bool bKlon);
    // The account whose symbol (bSymbol) or name equals the edit's text, else the chart
    // picker opened on it; an emptied edit empties the side.
    void vSzukajKonta(QLineEdit *edycja, bool bWn);
    // The chart picker for a side: without a column unfiltered, else positioned on the text.
    void vWybierzKonto(QLineEdit *edycja, const QString &sKolumna, bool bWn);
    // Assigns the JV_PLANKONT row with that ID to a side; false (side emptied) without one.
    bool bUstawKonto(int iIdKonta, bool bWn);
    void vWyczyscStrone(bool bWn);
    // F6: the 130 account matching a "40" account goes to the opposite side.
    void vPrzenies4Na130();
    // Ctrl+L: an open settlement item of the settlement account chosen in the item list.
    void vPokazRozrachunki();
    // The amount rounded to the hundredths (half to even), unless it rounds to zero.
    void vZaokraglijKwote();
    // The paragraph from the signature of an account (by ID) or by name; the signature's
    // account ID, -1 when none.
    int iUstawParagraf(const QString &sIdKonta, const QString &sNazwaPar);
    // The task by "ID" or by an upper-cased column; its ID, -1 not found, 0 cleared.
    int iUstawZadanie(const QString &sKolumna, const QString &sWartosc, bool bUstaw);
    // The posting-text template by its number; false when there is none with a text.
    bool bUstawTrescNumer(const QString &sNumer);
    // Takes over what a pick list left in Tag.
    void vZakonczWybor();

    int iTag() const { return m_tag; }
    void vUstawTag(int t) { m_tag = t; }
    fb::Query *dekrety() const { return m_dekrety; }

    // The amount as saved: KWOTA × 100 to a whole number (half to even), back to hundredths;
    // an amount that rounds to zero stays as typed.
    static sys::Decimal dZaokraglona(const sys::Decimal &kwota);

protected:
    bool canClose() override;
    void closing() override;
    bool eventFilter(QObject *obj, QEvent *event) override;

private:
    TfrmDekretDane(ui::MdiChild *owner, bool bEdycja, fb::DataSet *naglowek, fb::Query *dekrety,
                   fb::DataSource *zrodlo);
    void vZbuduj();
    void vInicjuj();
    void vWczytajDekret(bool bZmiana);
    void vPokaz();
    int iNastepnyLp() const;
    void vPrzyciskRozrachunku();
    void vUstawSaldo(const QString &sPole);
    void vWybierzTresc(const QString &sKolumna, const QString &sTekst);
    void vWybierzParagraf();
    void vWybierzZadanie();
    void vDoEdycji();
    QVariant pole(const char *sNazwa) const;
    void vUstaw(const char *sNazwa, const QVariant &v);
    IDekretWlasciciel *wlasciciel() const;

    QPointer<ui::MdiChild> m_owner;
    QPointer<fb::DataSet> m_naglowek;
    QPointer<fb::Query> m_dekrety;
    QPointer<fb::DataSource> m_zrodlo;
    int m_tag = 0;
    // The control the cursor stood in when a pick list opened: it has it back when the list
    // closes, as disabling the window while the list is open takes it away.
    QPointer<QWidget> m_fokusWyboru;
    void vZapamietajFokus();
    bool m_zamykanieZapisem = false;
    // Typing markers of the four account edits: 0 none, 1 changed, -1 emptied.
    int m_znacznikWn = 0, m_znacznikOpisWn = 0, m_znacznikMa = 0, m_znacznikOpisMa = 0;
    bool m_zmianaKodZadania = false, m_zmianaNazwyZadania = false;
};

extern TfrmDekretDane *frmDekretDane;
