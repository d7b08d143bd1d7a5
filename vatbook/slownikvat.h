#pragma once
// What the VAT library's dictionary windows share: read-only lists filled from a select with
// the row's ID in the last column, the window-right check of each change, and the base of
// their editors (Ctrl+S saves, Esc and "Anuluj" drop the change, closing with an unsaved
// change asks whether to save it).

#include <QDialog>
#include <QVariant>
#include <optional>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace slownikvat {

// A read-only, whole-row list with the given column titles; the rows' ID stands in the column
// iKolumnaId (the last one when -1).
QTableWidget *lista(QWidget *rodzic, const QString &nazwa, const QStringList &kolumny, int iKolumnaId = -1);
// Fills the list from rows read by listyvat, one text per list column; the current row is
// kept on the row whose ID was current, else on the same position.
void wypelnij(QTableWidget *t, const QList<QStringList> &wiersze);
// The ID in the current row; 0 without a current row.
int idWiersza(const QTableWidget *t);
// Makes the row with that ID current; false when there is none.
bool wybierz(QTableWidget *t, int iId);
// Fills a combo box with (ID, text) rows read by listyvat.
void wypelnij(QComboBox *c, const QList<QStringList> &wiersze);

// The user's right to the window class is at least iPoziom (1 adding and changing, 3
// deleting); otherwise the refusal is shown and false returned.
bool bPrawo(QWidget *okno, const QString &sKlasa, int iPoziom);

// An integer typed into an edit; empty when the text is empty, nothing when it is no integer.
std::optional<QVariant> liczba(const QLineEdit *e);
// A trimmed text as a parameter: null when empty.
QVariant tekst(const QLineEdit *e);

class Edytor : public QDialog {
    Q_OBJECT
public:
    // sPytanie: the question asked when the window is closed with an unsaved change.
    Edytor(QWidget *owner, const QString &sPytanie);

    QPushButton *btnZapisz = nullptr;
    QPushButton *btnAnuluj = nullptr;

    bool bZmieniony() const { return m_bZmieniony; }
    // Checks, writes and closes; a refusal (shown) keeps the window open with what was typed.
    void vZapisz();
    // Esc and "Anuluj": the change is dropped and the window closes.
    void reject() override;

protected:
    // Marks the editor changed whenever the control is edited by the user.
    void vSledz(QLineEdit *e);
    void vSledz(QComboBox *c);
    void vSledz(QCheckBox *c);
    // The buttons row under the fields.
    QWidget *przyciski();
    // Checks what was typed and writes it; false after a refusal shown to the user.
    virtual bool bZapisz() = 0;
    void vZmieniony() { m_bZmieniony = true; }

    void closeEvent(QCloseEvent *e) override;
    // The buttons come first in the window's order: the cursor starts in the first field the
    // editor has not placed it in already.
    void showEvent(QShowEvent *e) override;

private:
    QString m_sPytanie;
    bool m_bZmieniony = false;
    bool m_bZamykanie = false;
};

} // namespace slownikvat
