/*
 * Runs the window that computes a set of algorithms for one period and previews the result. The
 * constructor builds the controls and fills the period box from DMZ->queRok. btnPodgladClick()
 * reads the choices, has zestawienia::iWyliczAlgorytmy() compute, and turns
 * DMZ->WartosciAlgorytmow into rows for raportWyliczonych() and vPodglad(). DMZ->queAlgorytm is
 * opened twice on the way: by symbol before the computation, then by part and section for the
 * printed rows. closing() gives control back to the owner window.
 */
#include "tfrmzestawienie.h"

#include "procedurki.h"
#include "tdmz.h"
#include "tfrmalgorytm.h"
#include "wydrukizestawien.h"

#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"

#include <ui/dialogparts.h>
#include <fb/field.h>
#include <fb/query.h>
#include <report/report.h>
#include <ui/actions.h>
#include <ui/gauge.h>
#include <ui/messagebox.h>
#include <ui/radiogroup.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

// Points at the window created last; closing() and the destructor clear it only while it still
// points at the window that is going away.
TfrmZestawienie *frmZestawienie = nullptr;

TfrmZestawienie::TfrmZestawienie(TfrmAlgorytm *owner, int iIdTypu_, bool bWlaczWlasciciela)
    : ui::MdiChild(QStringLiteral("TfrmZestawienie")), iIdTypu(iIdTypu_), m_owner(owner), m_bWlacz(bWlaczWlasciciela)
{
    frmZestawienie = this;
    setOwnerForm(owner);
    setCaption(QStringLiteral("Zestawienie w/g ALGORYTMU"));
    iOkres = dmMain ? sesjaMain()->PobierzOkresJV() : 0;

    cmbOkres = ui::named(new QComboBox(this), QStringLiteral("cmbOkres"));
    cmbOkres->setMaxVisibleItems(12);
    rgZaksiegowane = ui::named(new ui::RadioGroup(QStringLiteral("Czy zaksiegowane ?"),
                                                  {QStringLiteral("Niezaksięgowane"), QStringLiteral("Zaksięgowane"),
                                                   QStringLiteral("Wszystkie")},
                                                  1, this),
                               QStringLiteral("rgZaksiegowane"));
    // The item order matters: the index goes unchanged to iWyliczAlgorytmy() and also picks the
    // text from filtry in btnPodgladClick(), so 0 is not posted, 1 posted and 2 both.
    rgZaksiegowane->setItemIndex(1);
    rgDrukAlg = ui::named(new ui::RadioGroup(QStringLiteral("Symbol algorytmu na wydruku:"),
                                             {QStringLiteral("Tak"), QStringLiteral("Nie")}, 0, this),
                          QStringLiteral("rgDrukAlg"));
    rgDrukAlg->setItemIndex(1);
    rgOpisy = ui::named(new ui::RadioGroup(QStringLiteral("Miejsce na opisanie nagłówka ->na wydruku :"),
                                           {QStringLiteral("Tak"), QStringLiteral("Nie")}, 0, this),
                        QStringLiteral("rgOpisy"));
    rgOpisy->setItemIndex(1);
    pnlCzekaj = ui::named(new QWidget(this), QStringLiteral("pnlCzekaj"));
    cgNaliczanie = ui::named(new ui::Gauge(pnlCzekaj), QStringLiteral("cgNaliczanie"));
    auto *czekaj = new QVBoxLayout(pnlCzekaj);
    czekaj->addWidget(new QLabel(QStringLiteral("Trwa  pobieranie danych"), pnlCzekaj));
    czekaj->addWidget(cgNaliczanie);
    pnlCzekaj->hide();

    actPodglad = ui::namedAction(this, QStringLiteral("actPodglad"), QStringLiteral("Podgladanie"), {},
                                 QStringLiteral("Oblicz i pokaż wydruk"));
    actAnuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Zamknij"), QKeySequence(Qt::Key_Escape));
    auto przycisk = [this](QAction *a, const char *nazwa) {
        auto *b = ui::named(new QToolButton(this), QString::fromLatin1(nazwa));
        b->setDefaultAction(a);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        return b;
    };
    btnPodglad = przycisk(actPodglad, "btnPodglad");
    btnAnuluj = przycisk(actAnuluj, "btnAnuluj");
    ui::setListFaces(dmMain ? sesjaMain()->PobierzPrzyciski() : nullptr, {{btnPodglad, 16}, {btnAnuluj, 0}});
    connect(actPodglad, &QAction::triggered, this, [this] { btnPodgladClick(); });
    connect(actAnuluj, &QAction::triggered, this, [this] { close(); });

    // The months in the order the database gives them.
    try {
        fb::Query *q = DMZ->queRok;
        if (!q->active())
            q->open();
        q->fetchAll();
        for (q->first(); !q->eof(); q->next()) {
            cmbOkres->addItem(q->fieldByName(QStringLiteral("NAZWA")).asString());
            // Entry i of idOkresow belongs to item i of cmbOkres; btnPodgladClick() relies on this
            // to turn the chosen index into an ID.
            idOkresow << q->fieldByName(QStringLiteral("ID")).asInteger();
        }
    } catch (const std::exception &e) {
        ui::showMessage(this, CTeksty::sOpisBledu(e));
    }
    // indexOf() gives -1 when the session's period is not in the list; the box then starts without
    // a choice, and the preview asks for one.
    cmbOkres->setCurrentIndex(int(idOkresow.indexOf(iOkres)));

    auto *pasek = new QHBoxLayout;
    pasek->addWidget(btnPodglad);
    pasek->addWidget(btnAnuluj);
    pasek->addStretch(1);
    auto *formularz = new QFormLayout;
    formularz->addRow(QStringLiteral("Okres obliczeniowy :"), cmbOkres);
    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(pasek);
    uklad->addLayout(formularz);
    uklad->addWidget(rgZaksiegowane);
    uklad->addWidget(rgDrukAlg);
    uklad->addWidget(rgOpisy);
    uklad->addWidget(pnlCzekaj);
    resize(360, 310);
    if (dmMain)
        oknaMain()->vAddWindowTab(this);
}

TfrmZestawienie::~TfrmZestawienie()
{
    if (frmZestawienie == this)
        frmZestawienie = nullptr;
}

// Works in three steps: compute, gather the rows, preview. A failure in the first two ends it with
// a message, while calculation warnings and wrong symbols are shown and the preview still follows.
void TfrmZestawienie::btnPodgladClick()
{
    const int i = cmbOkres->currentIndex();
    if (i < 0 || i >= idOkresow.size()) {
        ui::showMessage(this, QStringLiteral("Wybierz okres obliczeniowy."));
        return;
    }
    iOkres = idOkresow[i];
    pnlCzekaj->show();
    // Draws the panel at once instead of leaving it to the event loop, to which this method does
    // not return before the computation is over.
    pnlCzekaj->repaint();
    fb::Query *q = DMZ->queAlgorytm;
    QList<zestawienia::AlgorytmWydruku> algorytmy;
    try {
        q->close();
        q->sql()[1] = QStringLiteral(" where ID_TYP =") + QString::number(iIdTypu);
        q->sql()[2] = QStringLiteral(" ORDER BY SYMBOL ASC");
        q->open();
        q->last();
        // On the last row recNo() equals the number of algorithms, which becomes the gauge's full
        // scale.
        cgNaliczanie->setMaximum(q->recNo());
        cgNaliczanie->setProgress(0);
        const int iWynik = zestawienia::iWyliczAlgorytmy(1, iOkres, rgZaksiegowane->itemIndex());
        pnlCzekaj->hide();
        if (iWynik == 0) {
            ui::showMessage(this, QStringLiteral("Błąd podczas obliczania algorytmów"));
            return;
        }
        if (!DMZ->bledyObliczen.isEmpty())
            ui::warning(this, QStringLiteral("Uwaga"), DMZ->bledyObliczen.join(QLatin1Char('\n')));
        QApplication::beep();
        DMZ->queAlgorytmSklad->close();
        // The query is closed before its ORDER BY changes. The new order matters to
        // raportWyliczonych(), which compares neighbouring lines to place its separators, so the
        // rows of one section must stand together.
        q->close();
        q->sql()[2] = QStringLiteral("ORDER BY CZESC ASC,DZIAL ASC, NUMER ASC");
        q->open();
        QStringList zleSymbole;
        for (q->first(); !q->eof(); q->next()) {
            zestawienia::AlgorytmWydruku a;
            a.sSymbol = q->fieldByName(QStringLiteral("SYMBOL")).asString();
            a.sPozycja = q->fieldByName(QStringLiteral("CZESC_DZIAL_NUMER_cal")).asString();
            a.sNazwa = q->fieldByName(QStringLiteral("NAZWA")).asString();
            a.iCzesc = q->fieldByName(QStringLiteral("CZESC")).asInteger();
            a.iDzial = q->fieldByName(QStringLiteral("DZIAL")).asInteger();
            bool ok = false;
            // The number is read from up to three characters after the first: "A012" and "A12"
            // both give 12. A letter among them, or the number 0, makes the symbol invalid and
            // leaves wartosc empty; a valid number without a computed value counts as 0.00.
            const int n = a.sSymbol.mid(1, 3).toInt(&ok);
            if (ok && n >= 1 && n <= 999)
                a.wartosc = DMZ->WartosciAlgorytmow.value(n, sys::Decimal(0, 2));
            else
                zleSymbole << QStringLiteral("Nieprawidłowy symbol algorytmu : ") + a.sSymbol;
            algorytmy << a;
        }
        if (!zleSymbole.isEmpty())
            ui::showMessage(this, zleSymbole.join(QLatin1Char('\n')));
    } catch (const std::exception &e) {
        pnlCzekaj->hide();
        ui::showMessage(this, CTeksty::sOpisBledu(e));
        return;
    }
    const QStringList filtry = {QStringLiteral("( niezaksięgowane )"), QStringLiteral("( zaksięgowane )"),
                                QStringLiteral("( wszystkie )")};
    zestawienia::NaglowekZestawienia n;
    // m_owner is a QPointer and reads as null once the algorithms window is destroyed; the title
    // is then empty.
    n.sZestaw = m_owner ? m_owner->sNazwaZestawu() : QString();
    n.sOkres = cmbOkres->currentText();
    n.sFiltr = filtry.value(rgZaksiegowane->itemIndex());
    n.bSymbole = rgDrukAlg->itemIndex() == 0;
    n.bMiejsceNaOpis = rgOpisy->itemIndex() == 0;
    zestawienia::vPodglad(this, zestawienia::raportWyliczonych(n, algorytmy), 10);
}

// The owner is enabled again only if the constructor was asked for it and the owner still exists;
// FormActivate() comes after that, when the window can take input.
void TfrmZestawienie::closing()
{
    if (m_bWlacz && m_owner) {
        m_owner->setEnabled(true);
        m_owner->FormActivate();
    }
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
    if (frmZestawienie == this)
        frmZestawienie = nullptr;
}
