#pragma once
// Document control: checks the owner's documents (all rows of its dataset, or only its current
// one) against account circles, whose postings must add up to the same amount in every circle,
// or against the transfer rules, whose output postings each document must carry, and lists
// what breaks them. It writes nothing.

#include <sys/decimal.h>
#include <ui/mdi.h>

#include <QList>
#include <QPlainTextEdit>
#include <QPointer>
#include <QString>
#include <QStringList>

class QAction;
class QCheckBox;
class QGroupBox;
class QProgressBar;
class QRadioButton;
class QScrollArea;
class QTabWidget;
class QToolButton;
class QVBoxLayout;

namespace fb {
class DataSource;
class Query;
} // namespace fb
namespace ui {
class DBGrid;
}

class TfrmDokumentyKontrola : public ui::MdiChild {
    Q_OBJECT
public:
    TfrmDokumentyKontrola(QWidget *owner, fb::Query *dokumenty, bool bJedenDokument);
    ~TfrmDokumentyKontrola() override;

    static constexpr int kMaksKregow = 6;

    // One posting as the checks read it.
    struct Dekret {
        int iId = 0;
        int iLp = 0;
        int iKontoWn = 0, iKontoMa = 0;
        QString sWn, sMa;
        sys::Decimal kwota;
    };
    // One circle of the input page.
    struct Krag {
        int iNumer = 0;
        QGroupBox *gbx = nullptr;
        QPlainTextEdit *edt = nullptr;
        QRadioButton *rbWN = nullptr, *rbMA = nullptr;
        QToolButton *btn = nullptr;
    };

    QTabWidget *pgcStrony = nullptr;
    QWidget *tsDane = nullptr, *tsWynik = nullptr;
    QRadioButton *rbKrag = nullptr, *rbPrzeniesienia = nullptr;
    QScrollArea *scbKrag = nullptr;
    QProgressBar *pbPostep = nullptr;
    ui::DBGrid *grdWynik = nullptr;
    QToolButton *btnDokument = nullptr;
    fb::Query *queKrag = nullptr;
    fb::DataSource *dscKrag = nullptr;
    QAction *actDodajKrag = nullptr, *actUsunKrag = nullptr, *actZmienKrag = nullptr, *actCzyscKrag = nullptr,
            *actPrzelicz = nullptr, *actDrukuj = nullptr, *actDokument = nullptr, *actAnuluj = nullptr;

    bool bJedenDokument = false;
    QStringList lstPrzeniesienia;
    QList<QCheckBox *> chkPrzeniesienia;
    QString sDekretyId, sDokumentyId;
    QStringList lstWydruk;

    const QList<Krag> &kregi() const { return m_kregi; }
    // Adds a circle below the others (at most six); false when refused.
    bool vDodajKrag(const QString &sTekst, bool bWn, bool bWlaczony = true);
    void vCzyscKregi(bool bPytaj);
    void vDomyslneKregi();
    void vPokazPrzeniesienia();
    // Chooses the method: 0 circle control, 1 transfer control.
    void vUstawMetode(int iMetoda);
    bool bKontrolaKregu() const;
    // The circle whose control was entered last becomes the active one.
    void vUstawAktywnyKrag(QObject *kontrolka);
    QPlainTextEdit *edtAktywny() const { return m_aktywny; }
    void vZmienKrag();
    bool bSprawdzKregi();
    void actPrzeliczExecute();
    void vKontrolaKreguDokumentu(int iDokument);
    void vKontrolaPrzeniesienDokumentu(int iDokument);
    void vDrukuj();
    void vOtworzDokument();

    // The rule text of one JV_PRZENIESIENIE row: "401-AB;WN;500-AB;MA;".
    static QString sTekstReguly(const QString &sWe, const QString &sWeWn, const QStringList &wyjscia,
                                const QStringList &strony);
    // Whether an account symbol fits a pattern (same length, digits and "-" equal, any other
    // character a placeholder), and the output symbol the pattern gives for it: each placeholder
    // takes the input symbol's character where the same letter stands in the input pattern.
    static bool bPasujeDoWzorca(const QString &sWzorzec, const QString &sKonto);
    static QString sKontoWyjsciowe(const QString &sWzorzecWe, const QString &sWzorzecWy, const QString &sKonto);
    // True when the rule does not apply to the posting or the document holds its outputs;
    // matching postings are marked in `uzyte`.
    static bool bPrzeniesienieDekretu(const QList<Dekret> &dekrety, int iDekret, const QString &sRegula,
                                      QList<bool> &uzyte);

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;
    void closing() override;

private:
    void vZbuduj();
    void vWczytajPrzeniesienia();
    QList<Dekret> dekrety(int iDokument, bool bWgLp);
    void vPokazWynikDekretow();
    void vPokazWynikDokumentow();
    void vUstawKolumnyWyniku(bool bDokumenty);
    int iBiezacyDokument() const;
    void vPokazWynik();

    QPointer<QWidget> m_owner;
    QPointer<fb::Query> m_dokumenty;
    QWidget *m_wnetrze = nullptr;
    QVBoxLayout *m_ukladKregow = nullptr;
    QList<Krag> m_kregi;
    QPointer<QPlainTextEdit> m_aktywny;
    int m_iNastepnyNumer = 0;
};

extern TfrmDokumentyKontrola *frmDokumentyKontrola;
