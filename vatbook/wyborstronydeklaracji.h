#pragma once
// The choice of the page of a printed return ("Deklaracja"): one radio button a page of the
// form, Drukuj (or Ctrl+P) previews the chosen page, Anuluj (or Esc) closes, Enter moves on to
// the next control.

#include <QDialog>
#include <QList>

class QPushButton;
class QRadioButton;

namespace vat {

class WyborStronyDeklaracji : public QDialog {
    Q_OBJECT
public:
    // `sNazwa` the dialog's object name, `sFormularz` the return's name shown above the pages.
    WyborStronyDeklaracji(QWidget *owner, const QString &sNazwa, const QString &sFormularz, int iStron, int iSzerokosc);
    QPushButton *btnDrukuj = nullptr, *btnAnuluj = nullptr;
    // The chosen page, from 1.
    int iStrona() const;
    // Previews the chosen page.
    virtual void btnDrukujClick() = 0;

protected:
    QList<QRadioButton *> m_strony;
};

} // namespace vat
