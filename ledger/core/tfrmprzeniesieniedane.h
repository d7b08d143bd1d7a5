#pragma once
// The editor of one account-transfer rule. It edits the current row of its list's dataset in
// place: the input pattern and up to four output patterns, each typed one character to a box,
// with their sides, the active flag and the switch of the transfer from 5 to 4.

#include <ui/mdi.h>
#include <ui/radiogroup.h>

#include <QGroupBox>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

class QAction;
class QLineEdit;
class QRadioButton;
class QToolButton;
class TfrmPrzeniesienie;

namespace fb {
class DataSource;
class Field;
class Query;
} // namespace fb

// A radio group bound to a column: it shows the current row's value and, on a click, writes
// the chosen item's value, putting the row into edit first.
class TGrupaWartosci : public ui::RadioGroup {
public:
    TGrupaWartosci(const QString &sTytul, const QStringList &pozycje, const QVariantList &wartosci, QWidget *rodzic);
    void vPodlacz(fb::DataSource *zrodlo, const QString &sPole);
    void vOdlacz();
    // The checked item, -1 with none.
    int iIndeks() const { return itemIndex(); }
    QString sTekst() const { return itemText(); }
    // Checks the item as a click does: the column takes its value.
    void vUstawIndeks(int i) { setItemIndex(i); }
    QRadioButton *przycisk(int i) const { return button(i); }
};

class TfrmPrzeniesienieDane : public ui::MdiChild {
    Q_OBJECT
public:
    // bEdycja: the list's current rule is changed; otherwise a new row is appended to the dataset.
    TfrmPrzeniesienieDane(TfrmPrzeniesienie *lista, bool bEdycja, fb::Query *zbior, fb::DataSource *zrodlo);
    ~TfrmPrzeniesienieDane() override;

    // Characters of a pattern, one box each.
    static constexpr int kZnakow = 26;
    // The input pattern a new rule starts with: 26 distinct placeholders.
    static QString sWzorzecNowy() { return QStringLiteral("ABCDEFGHIJKLMNOQPRSTVUWXYZ"); }

    // Pattern panels: 0 the input, 1 to 4 the outputs.
    QWidget *pnlWzorzec[5] = {};
    TGrupaWartosci *rgStrona[5] = {};
    TGrupaWartosci *rgAktywny = nullptr, *rgWylacz5Na4 = nullptr;
    QToolButton *btnZapisz = nullptr, *btnAnuluj = nullptr;
    QAction *actZapisz = nullptr, *actAnuluj = nullptr;

    int iIdPoczatkowe = 0;
    bool bEdycja = false;
    bool bZapisano = false;

    QLineEdit *edtZnak(int iPanel, int i) const;
    // The boxes' texts joined in order (empty boxes give nothing).
    QString sWzorzec(int iPanel) const;
    void vUstawWzorzec(int iPanel, const QString &sWzorzec);

    // Writes the patterns and sides into the row, checks it, gives a new rule its ID, posts
    // and commits. True when the rule was saved; the window stays open otherwise.
    bool bZapisz();
    // Ctrl+S: saves and closes.
    void actZapiszExecute();

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;
    bool canClose() override;
    void closing() override;

private:
    void vZbuduj();
    void vWypelnijPola();
    bool bSprawdzDane();
    void vEdytuj();
    void vPrzejdz(QLineEdit *edt, int iKrok);

    QPointer<TfrmPrzeniesienie> m_lista;
    QPointer<fb::Query> m_zbior;
    QPointer<fb::DataSource> m_zrodlo;
    QList<QLineEdit *> m_znaki[5];
};

extern TfrmPrzeniesienieDane *frmPrzeniesienieDane;
