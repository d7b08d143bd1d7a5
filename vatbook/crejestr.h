#pragma once
// The VAT library's module object: the accounting program creates it at login and deletes it
// at logout. It owns the library's data module (DM) and opens the library's windows, one
// launcher per menu action, keeping to the rules of which windows may be open together.

class QObject;

class CRejestr {
public:
    CRejestr();
    explicit CRejestr(int);
    ~CRejestr();
    CRejestr(const CRejestr &) = delete;
    CRejestr &operator=(const CRejestr &) = delete;

    void vRejestrInicjacja() {}

    // The purchase and sales invoice lists: one window each, refused while the other side's
    // invoices are open; the window right of the list is checked first.
    static void vFZMDI(QObject *aplikacja);
    static void vFSMDI(QObject *aplikacja);
    // The VAT month closing: one window, opened only while no other window is open (the
    // windows read the closed month when they open); its view right first.
    static void vZamkniecieRejestruMDI(QObject *aplikacja);
    // The chooser of the VAT statements and the VAT register printout's window: one each,
    // brought to the front when open; their view rights first.
    static void vWyborZestawienMDI(QObject *aplikacja);
    static void vZestawieniaVatMDI(QObject *aplikacja);
    // The invoice statement (R1) on its own: one window, its view right first.
    static void vZestawieniaFakturyMDI(QObject *aplikacja);
    // The output and input VAT statements (R4) on their own: one window, its view right first.
    static void vZestawieniaPodatekMDI(QObject *aplikacja);
    // The goods receipt (R2), VAT (R4) and invoice (R1) statements in the choice mode, with
    // no owner to enable again when they close: one window each, brought to the front when
    // open; their view rights first.
    static void vZestawieniaModalne(QObject *aplikacja);
    static void vZestawieniaPodatekModalne(QObject *aplikacja);
    static void vZestawieniaFakturyModalne(QObject *aplikacja);
    // The goods receipt statement (R2): one window, brought to the front when open; its view
    // right first.
    static void vZestawieniaMDI(QObject *aplikacja);
    // The VAT-7 returns: one list window, its view right first.
    static void vVAT7MDI(QObject *aplikacja);
    // The CIT-2 returns: one list window, its view right first.
    static void vCIT2MDI(QObject *aplikacja);
    // The deviations between invoices and goods receipts of a month, modal over `owner` (the
    // purchase invoice list, or the main window); its window right first.
    static void vOdchyleniaModalne(QWidget *owner);
    // The completeness check of a bookkeeping period's invoices (bZakup: purchase), over
    // `owner` (an invoice list), which stays disabled while the findings are shown; with no
    // finding it says so and opens nothing.
    static void vKontrolaKompletnosci(QWidget *owner, bool bZakup, int iOkres);
    // The VAT rates dictionary: one window, its view right first.
    static void vStawkiVatMDI(QObject *aplikacja);
    // The posting templates dictionary: one window, its view right first.
    static void vSlownikDekretyMDI(QObject *aplikacja);
    // The VAT library's own warehouses editor, for its callers (the accounting program's menu
    // opens the stockroom's dictionary): one window, its view right first.
    static void vMagazynyMDI(QObject *aplikacja);
    // The register dictionary (registers, their description lines, the features): one window,
    // refused beside the posting templates dictionary; its view right first.
    static void vSlownikRejestrowMDI(QObject *aplikacja);
    // The tax groups: one window, its view right first.
    static void vGrupyRejestruMDI(QObject *aplikacja);
    // The register types, as a list or as a choice over `owner` (disabled until it closes).
    static void vTypRejestruMDI(QObject *aplikacja);
    static void vTypRejestruModalne(QWidget *owner);
    // The library's parameters: one window, opened only while no other window is open (the
    // windows read the parameters when they open); its view right first.
    static void vParametryMDI(QObject *aplikacja);
    // The purchase and sales VAT register windows: one each, refused while the other side's
    // invoices are open; an open invoice list of the same side is brought forward instead
    // (both show the same invoices); the window's view right first.
    static void vRejestrVatZakMDI(QObject *aplikacja);
    static void vRejestrVatSprzMDI(QObject *aplikacja);
};
