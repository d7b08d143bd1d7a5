#pragma once
// The printout stamp of one owner (0: the installation's default, else an AD_BAZY ID): its
// lines, each with its text, font and alignment. A save replaces the owner's rows as one
// transaction, so a failure leaves the stored stamp as it was.

#include "pieczatka.h"

#include <QDialog>
#include <QFont>
#include <QList>
#include <QLabel>
#include <QPointer>

class GrupaWyboru;
class QAction;
class QFontDialog;
class QLineEdit;
class QMenu;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace fb {
class Query;
class Transaction;
class UpdateSql;
} // namespace fb

class TfrmPieczatka : public QDialog {
    Q_OBJECT
public:
    TfrmPieczatka(QWidget *owner, int iFirma);
    ~TfrmPieczatka() override;

    // Opens the stamp editor of an owner modally; the dialog's result (Accepted after a save).
    static int iPokaz(QWidget *owner, int iFirma);

    // One line as the editor holds it.
    using Linia = LiniaPieczatki;
    QList<Linia> linie() const;
    // Widest line in pixels, each measured in its own font.
    int iSzerokosc() const;

    QScrollArea *scbProjekt = nullptr;
    QLineEdit *edtTemp = nullptr;
    GrupaWyboru *rgAlign = nullptr;
    QFontDialog *dlgCzcionka = nullptr;
    QMenu *popLinia = nullptr;
    fb::Query *queData = nullptr;
    fb::UpdateSql *updData = nullptr;

    QAction *actLiniaNowa = nullptr;
    QAction *actLiniaUsun = nullptr;
    QAction *actLiniaUsunWszystko = nullptr;
    QAction *actCzcionka = nullptr;
    QAction *actZapisz = nullptr;
    QAction *actAnuluj = nullptr;

    QLabel *linia(int i) const { return m_linie.value(i); }
    int iLiczbaLinii() const { return int(m_linie.size()); }
    QLabel *zaznaczona() const { return m_zaznaczona; }
    void vZaznacz(QLabel *l);

public slots:
    void actLiniaNowaExecute();
    void actLiniaUsunExecute();
    void actLiniaUsunWszystkoExecute();
    void actCzcionkaExecute();
    // Writes the stamp and closes; a failure is shown and nothing stored changes.
    void actZapiszExecute();

protected:
    bool eventFilter(QObject *obj, QEvent *event) override;

private:
    void vWczytaj();
    QLabel *dodajLinie(const Linia &l);
    void vUstawWyrownanie(QLabel *l, int i);
    void vCzcionkaZDialogu();
    void vUstawCzcionkePoza(QWidget *linia);
    bool bZapisz(QString *sBlad);

    int m_iFirma;
    QWidget *m_projekt = nullptr;
    QVBoxLayout *m_uklad = nullptr;
    QList<QLabel *> m_linie;
    QString m_sOdczytana; // the stored stamp as this window read it
    bool m_bZmienionaPrzezInnego = false;
    QPointer<QLabel> m_zaznaczona;
};

extern QPointer<TfrmPieczatka> frmPieczatka;
