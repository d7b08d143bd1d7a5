#pragma once
// The standard posting texts ("Wybierz  treść  do dekretacji dokumentu:"): shown while an
// invoice is posted with the texts chosen from the dictionary; the texts are searched by a
// part of them, added, changed and deleted within the window's rights, and the current one
// is taken as the posting text when the window closes.

#include "slownikvat.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

class TfrmTrescDane : public slownikvat::Edytor {
    Q_OBJECT
public:
    // iTresc with bEdycja: the text to change; otherwise a new text.
    TfrmTrescDane(QWidget *owner, bool bEdycja, int iTresc = 0);

    QLineEdit *edtTresc = nullptr;
    int iTresc() const { return m_iTresc; }

protected:
    bool bZapisz() override;

private:
    bool m_bEdycja = false;
    int m_iTresc = 0;
};

class TfrmTresc : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTresc(QWidget *owner);
    ~TfrmTresc() override;

    QLineEdit *edtSzukaj = nullptr;
    QToolButton *btnCzysc = nullptr;
    QTableWidget *grdTresc = nullptr;
    QWidget *pnlPrzyciski = nullptr;
    QPushButton *btnDodaj = nullptr, *btnZmien = nullptr, *btnUsun = nullptr, *btnWybierz = nullptr;

    // Reads the texts containing the search text (any letter case), or all of them.
    void vOdswiez();
    void vWszystkie();
    void vDodaj();
    void vZmien();
    void vUsun();
    // The current row's text (empty without one).
    QString sBiezaca() const;
    // True when the window was closed by the choose button or a double click.
    bool bWybrano() const { return m_bWybrano; }

protected:
    void done(int r) override;

private:
    bool m_bWszystkie = false;
    bool m_bZnakOdrzucony = false;  // the search text's letter outside the code page was told
    bool m_bWybrano = false;
};

extern TfrmTresc *frmTresc;
