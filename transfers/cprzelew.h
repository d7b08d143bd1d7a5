#pragma once
// The transfers library's module object: the accounting program creates it at login (after the
// VAT library's, before the statements') and deletes it at logout; it owns the data module DMP
// and opens the order list and the transfer parameters.

class QWidget;

class CPrzelew {
public:
    CPrzelew();
    explicit CPrzelew(int);
    ~CPrzelew();
    CPrzelew(const CPrzelew &) = delete;
    CPrzelew &operator=(const CPrzelew &) = delete;

    // The order list, one instance, as an MDI child of the main window.
    static void vPrzelewyMDI(QWidget *okno = nullptr);
    // The transfer parameters; refused while any other window is open.
    static void vParametryPrzelewyMDI(QWidget *okno = nullptr);
};
