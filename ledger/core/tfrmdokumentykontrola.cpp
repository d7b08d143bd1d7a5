/*
 * Checks booked documents for consistency and shows the ones, or the entries, that fail. Circle
 * control sums each document's entries per circle of accounts and expects the sums to be equal;
 * rule control expects the counterpart entries a transfer rule prescribes. Both work from the
 * caller's open document query: actPrzeliczExecute walks it or takes its current row, the
 * per-document checks append failing ids to sDekretyId and sDokumentyId, and the vPokazWynik...
 * methods turn those lists into a statement on queKrag for the result grid. The caller's window
 * stays disabled from opening until closing() runs. The circle texts and sides are read from the
 * widgets at the moment of the check, so the widgets are the data.
 */
#include "tfrmdokumentykontrola.h"

#include "tdmfinanse.h"
#include "tfrmpkmultiwybierz.h"

#include "bases/qzbazy.h"
#include "corelib/cdane.h"
#include "printouts/tdmrep.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/imagelist.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <memory>

// Points to the window opened last. It is set in vDokumentyKontrolaMDI and cleared by the
// destructor.
TfrmDokumentyKontrola *frmDokumentyKontrola = nullptr;

namespace {

const QString kKlasa = QStringLiteral("TfrmDokumentyKontrola");
const QColor kTlo(0xE2, 0xE2, 0xE2);
const QColor kInfoBk(0xFF, 0xFF, 0xE1);
const QString kKwota = QStringLiteral("#0.00");
// Identifiers go into the result statement in groups, each within what one IN list takes.
constexpr int kIdWGrupie = 1000;

// Everything except a digit and '-' counts as a letter here, including a dot or a space. In
// account patterns such a character is a placeholder, while digits and '-' have to match
// literally.
bool bLitera(QChar c)
{
    return !(c == QLatin1Char('-') || (c >= QLatin1Char('0') && c <= QLatin1Char('9')));
}

// "0,12,15" as "(X IN (0,12,15))", split into groups joined by OR; every item is a number.
QString sWarunekId(const QString &sKolumna, const QString &sLista)
{
    // With 1501 items this gives a group of 1000 and a group of 501, joined by OR and wrapped in
    // brackets, so the caller can put "and" in front of the result.
    QStringList grupy, biezaca;
    for (const QString &s : sLista.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 v = s.trimmed().toLongLong(&ok);
        // Items that are not whole numbers are dropped, so nothing but digits and a sign gets from
        // the list into the statement text.
        if (!ok)
            continue;
        biezaca << QString::number(v);
        if (biezaca.size() == kIdWGrupie) {
            grupy << sKolumna + QStringLiteral(" IN (") + biezaca.join(QLatin1Char(',')) + QLatin1Char(')');
            biezaca.clear();
        }
    }
    if (!biezaca.isEmpty())
        grupy << sKolumna + QStringLiteral(" IN (") + biezaca.join(QLatin1Char(',')) + QLatin1Char(')');
    // An empty IN list is not valid SQL; a condition that is always false keeps the statement
    // valid and returns no rows.
    if (grupy.isEmpty())
        return QStringLiteral("(1=0)");
    return QLatin1Char('(') + grupy.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// The prefixes of a circle: the texts before each ";"; what follows the last one is ignored.
QStringList prefiksy(const QString &sTekst)
{
    // Splitting keeps empty parts, so there is at least one element to remove, even for an empty
    // text. "401; 402;50" gives "401" and "402"; the unfinished "50" is left out.
    QStringList p = sTekst.split(QLatin1Char(';'));
    p.removeLast();
    QStringList wynik;
    for (const QString &s : p)
        if (!s.trimmed().isEmpty())
            wynik << s.trimmed();
    return wynik;
}

} // namespace

// Opens the window as an MDI child and disables the caller's window, which closing() enables
// again. The dokumenty query is kept by pointer and used for every later check, so it has to
// outlive the window.
void TdmFinanse::vDokumentyKontrolaMDI(QWidget *wlasciciel, fb::Query *dokumenty, bool bJedenDokument)
{
    try {
        auto *okno = new TfrmDokumentyKontrola(wlasciciel, dokumenty, bJedenDokument);
        frmDokumentyKontrola = okno;
        if (wlasciciel)
            wlasciciel->setEnabled(false);
        okno->showAsMdiChild(ui::MdiMainWindow::current());
        if (QMdiSubWindow *ramka = okno->subWindow()) {
            // There is no minimise or maximise button, since vZbuduj gives the form a fixed size.
            ramka->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
            // The frame only ever grows here, so that the fixed-size form fits inside it.
            ramka->resize(ramka->size().expandedTo(okno->size()));
            ramka->show();
        }
        if (dmMain)
            dmMain->vAddWindowTab(okno);
        // The list that opened it is disabled and lost the keyboard: it goes to the first circle.
        okno->activateWindow();
        if (!okno->kregi().isEmpty())
            okno->kregi().first().edt->setFocus();
        else
            okno->rbKrag->setFocus();
    } catch (const std::exception &e) {
        // If opening fails, closing() may never run, so the caller's window is enabled here or it
        // would stay locked.
        if (wlasciciel)
            wlasciciel->setEnabled(true);
        vPokazBlad(QStringLiteral("vDokumentyKontrolaMDI"), e);
    }
}

// The order matters: vZbuduj needs dscKrag to connect the grid and creates the layout that
// vCzyscKregi and vDomyslneKregi fill. The query gets the database and transaction of the caller's
// documents, so the results are read in the same transaction as the list being checked.
TfrmDokumentyKontrola::TfrmDokumentyKontrola(QWidget *owner, fb::Query *dokumenty, bool bJeden)
    : ui::MdiChild(kKlasa), bJedenDokument(bJeden), m_owner(owner), m_dokumenty(dokumenty)
{
    if (auto *o = qobject_cast<ui::MdiChild *>(owner))
        setOwnerForm(o);
    // "0" stands for an empty list. Ids are appended as ",id", so the text is a valid list from
    // the start, and comparing it with "0" tells whether anything was found.
    sDekretyId = sDokumentyId = QStringLiteral("0");
    queKrag = ui::named(new fb::Query(this), QStringLiteral("queKrag"));
    dscKrag = ui::named(new fb::DataSource(this), QStringLiteral("dscKrag"));
    dscKrag->setDataSet(queKrag);
    vZbuduj();
    if (dmMain && dokumenty)
        dmMain->vPrzydzielDane(queKrag, dokumenty->database(), dokumenty->transaction(), false);
    QString sNumer;
    // The number goes into the title only when the query is open and stands on a row; otherwise
    // the title ends after its fixed text.
    if (bJedenDokument && dokumenty && dokumenty->active() && !dokumenty->isEmpty())
        if (fb::Field *f = dokumenty->findField(QStringLiteral("NUMER_DOK")))
            sNumer = f->asString();
    setCaption(bJedenDokument ? QStringLiteral("KONTOLA W RAMCH DOKUMENTU ") + sNumer : QStringLiteral("KONTROLA DOKUMENTÓW "));
    vWczytajPrzeniesienia();
    vCzyscKregi(false);
    vDomyslneKregi();
}

// The global pointer is cleared only if it still means this window; if a newer one has replaced
// it, that pointer must stay.
TfrmDokumentyKontrola::~TfrmDokumentyKontrola()
{
    if (frmDokumentyKontrola == this)
        frmDokumentyKontrola = nullptr;
}

// Builds actions, toolbar, both pages and the progress bar, once per window. Circles and rules are
// not created here: they are added to m_ukladKregow later and replaced whenever the method
// changes.
void TfrmDokumentyKontrola::vZbuduj()
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kTlo);
    setPalette(pal);
    setFixedSize(900, 600);

    auto akcja = [this](const char *nazwa, const QString &tekst, const QKeySequence &klawisz, const QString &podpowiedz) {
        return ui::namedAction(this, QLatin1String(nazwa), tekst, klawisz, podpowiedz);
    };
    actDodajKrag = akcja("actDodajKrag", QStringLiteral("Dodaj krąg"), QKeySequence(Qt::Key_Insert), QStringLiteral("Ins - Dodaj krąg"));
    actUsunKrag = akcja("actUsunKrag", QStringLiteral("Kręgi"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
                        QStringLiteral("Ctrl+Del - Dane wejściowe"));
    actZmienKrag = akcja("actZmienKrag", QStringLiteral("Wybierz konta"), QKeySequence(Qt::Key_F2),
                         QStringLiteral("F2 - Wybierz konta kręgu"));
    actCzyscKrag = akcja("actCzyscKrag", QStringLiteral("Usuń kręgi"), QKeySequence(Qt::SHIFT | Qt::Key_Delete),
                         QStringLiteral("Shift+Del - Usuń wszystkie kręgi"));
    actPrzelicz = akcja("actPrzelicz", QStringLiteral("Przelicz"), QKeySequence(Qt::CTRL | Qt::Key_R),
                        QStringLiteral("Ctrl+R - Wykonaj kontrolę"));
    actDrukuj = akcja("actDrukuj", QStringLiteral("Drukuj"), QKeySequence(Qt::CTRL | Qt::Key_P), QStringLiteral("Ctrl+P - Drukuj"));
    actDokument = akcja("actDokument", QStringLiteral("Dokument"), QKeySequence(Qt::CTRL | Qt::Key_D),
                        QStringLiteral("Ctrl+D - Pokaż dokument"));
    actAnuluj = akcja("actAnuluj", QStringLiteral("Zamknij"), QKeySequence(Qt::Key_Escape), QStringLiteral("Esc - Zamknij"));

    // A new circle starts empty and on the WN side; vDodajKrag refuses it when the limit is
    // reached.
    connect(actDodajKrag, &QAction::triggered, this, [this] {
        pgcStrony->setCurrentWidget(tsDane);
        if (bKontrolaKregu())
            vDodajKrag(QString(), true);
    });
    connect(actUsunKrag, &QAction::triggered, this, [this] { pgcStrony->setCurrentWidget(tsDane); });
    connect(actZmienKrag, &QAction::triggered, this, [this] { vZmienKrag(); });
    connect(actCzyscKrag, &QAction::triggered, this, [this] {
        if (bKontrolaKregu())
            vCzyscKregi(true);
    });
    connect(actPrzelicz, &QAction::triggered, this, [this] { actPrzeliczExecute(); });
    connect(actDrukuj, &QAction::triggered, this, [this] { vDrukuj(); });
    // Opening a document makes sense only when many were checked; with a single one the button bar
    // is hidden below and the shortcut does nothing.
    connect(actDokument, &QAction::triggered, this, [this] {
        if (!bJedenDokument && iBiezacyDokument() >= 1)
            vOtworzDokument();
    });
    connect(actAnuluj, &QAction::triggered, this, [this] { close(); });

    // Without dmMain there are no images, and a null list is passed on to the buttons.
    ui::ImageList *obrazy = dmMain ? dmMain->PobierzPrzyciski() : nullptr;
    QWidget *pasek = qz::pasekPrzyciskow(
        QStringLiteral("tlbToolbar"),
        {qz::przycisk(this, actDodajKrag, QStringLiteral("btnDodajKrag"), QStringLiteral("lblDodajKrag"), QStringLiteral("Ins"), obrazy, 2),
         qz::przycisk(this, actZmienKrag, QStringLiteral("btnZmienKrag"), QStringLiteral("lblZmienKrag"), QStringLiteral("F2"), obrazy, 3),
         qz::przycisk(this, actCzyscKrag, QStringLiteral("btnCzyscKrag"), QStringLiteral("lblCzyscKrag"), QStringLiteral("Shift+Del"), obrazy, 7),
         qz::przycisk(this, actPrzelicz, QStringLiteral("btnPrzelicz"), QStringLiteral("lblPrzelicz"), QStringLiteral("Ctrl+R"), obrazy, 34),
         qz::przycisk(this, actDrukuj, QStringLiteral("btnDrukuj"), QStringLiteral("lblDrukuj"), QStringLiteral("Ctrl+P"), obrazy, 11),
         qz::przycisk(this, actAnuluj, QStringLiteral("btnAnuluj"), QStringLiteral("lblAnuluj"), QStringLiteral("Esc"), obrazy, 0)});

    pgcStrony = ui::named(new QTabWidget(this), QStringLiteral("pgcStrony"));
    tsDane = ui::named(new QWidget, QStringLiteral("tsDane"));
    tsWynik = ui::named(new QWidget, QStringLiteral("tsWynik"));
    pgcStrony->addTab(tsDane, QStringLiteral("&Dane wejściowe"));
    pgcStrony->addTab(tsWynik, QStringLiteral("&Wynik kontroli"));

    // Input page: the method at the top, the circles or the rules below it.
    auto *gbxMetoda = ui::named(new QGroupBox(QStringLiteral(" Metoda kontrolna "), tsDane), QStringLiteral("rgMetoda"));
    auto *metoda = new QHBoxLayout(gbxMetoda);
    rbKrag = ui::named(new QRadioButton(QStringLiteral("Kontrola kręgu"), gbxMetoda), QStringLiteral("rbKontrolaKregu"));
    rbPrzeniesienia = ui::named(new QRadioButton(QStringLiteral("Kontrola przeniesień"), gbxMetoda), QStringLiteral("rbKontrolaPrzeniesien"));
    rbKrag->setChecked(true);
    metoda->addWidget(rbKrag);
    metoda->addWidget(rbPrzeniesienia);
    metoda->addStretch(1);
    // The clicked signal comes from the user and not from setChecked, so vUstawMetode can set the
    // radio button itself without being called again.
    connect(rbKrag, &QRadioButton::clicked, this, [this] { vUstawMetode(0); });
    connect(rbPrzeniesienia, &QRadioButton::clicked, this, [this] { vUstawMetode(1); });
    scbKrag = ui::named(new QScrollArea(tsDane), QStringLiteral("scbKrag"));
    scbKrag->setWidgetResizable(true);
    m_wnetrze = new QWidget;
    m_ukladKregow = new QVBoxLayout(m_wnetrze);
    m_ukladKregow->setContentsMargins(4, 4, 4, 4);
    m_ukladKregow->setSpacing(4);
    // This stretch has to stay the last item of the layout: new rows are inserted at count() - 1,
    // just before it, and so stay packed at the top.
    m_ukladKregow->addStretch(1);
    scbKrag->setWidget(m_wnetrze);
    auto *dane = new QVBoxLayout(tsDane);
    dane->addWidget(gbxMetoda);
    dane->addWidget(scbKrag, 1);

    // Result page.
    grdWynik = ui::named(new ui::DBGrid(tsWynik), QStringLiteral("grdWynik"));
    grdWynik->setDataSource(dscKrag);
    grdWynik->onDrawColumnCell = [this](QPainter &p, const QRect &r, int iKolumna, ui::GridColumn *k,
                                        const ui::GridDrawState &stan) {
        if (dmMain)
            dmMain->vKolory(grdWynik, p, r, k, stan, iKolumna, true, QStringLiteral("NUMER_DOK"), QStringLiteral("NUMER_DOK"),
                            QString());
    };
    // Changes of data are passed on only while the window is visible, so none are handled while it
    // is being built.
    connect(dscKrag, &fb::DataSource::dataChanged, this, [this] {
        if (isVisible() && dmMain)
            dmMain->OnDataChange(dscKrag, grdWynik);
    });
    // The filter is what gives Enter its meaning in the grid, see eventFilter.
    grdWynik->installEventFilter(this);
    const qz::PrzyciskKlawisza dokument = qz::przycisk(tsWynik, actDokument, QStringLiteral("btnDokument"),
                                                       QStringLiteral("lblDokument"), QStringLiteral("Ctrl+D"), obrazy, 41);
    btnDokument = dokument.przycisk;
    QWidget *pasekWyniku = qz::pasekPrzyciskow(QStringLiteral("tlbWynik"), {dokument});
    pasekWyniku->setVisible(!bJedenDokument);
    auto *wynik = new QVBoxLayout(tsWynik);
    wynik->addWidget(grdWynik, 1);
    auto *wynikDol = new QHBoxLayout;
    wynikDol->addStretch(1);
    wynikDol->addWidget(pasekWyniku);
    wynik->addLayout(wynikDol);

    pbPostep = ui::named(new QProgressBar(this), QStringLiteral("pbPostep"));
    pbPostep->setRange(0, 100);
    pbPostep->setValue(0);
    pbPostep->setTextVisible(false);
    pbPostep->setFixedHeight(14);

    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(4, 4, 4, 0);
    uklad->setSpacing(2);
    uklad->addWidget(pgcStrony, 1);
    uklad->addWidget(pbPostep);
    auto *dol = new QHBoxLayout;
    dol->addStretch(1);
    dol->addWidget(pasek);
    uklad->addLayout(dol);
}

// Turns each row of the rule table into one text in the form sTekstReguly makes. The same text is
// shown to the user and later taken apart by bPrzeniesienieDekretu, so display and check cannot
// drift apart.
void TfrmDokumentyKontrola::vWczytajPrzeniesienia()
{
    lstPrzeniesienia.clear();
    if (!dmMain)
        return;
    std::unique_ptr<fb::Sql> s(dmMain->ibStworzIBSQL(true, QStringLiteral("SELECT * FROM JV_PRZENIESIENIE ORDER BY ID"), false));
    if (!s)
        return;
    try {
        // NULL becomes an empty text, which makes sTekstReguly leave that output out.
        auto tekst = [&](const char *pole) {
            const fb::SqlField &f = s->fieldByName(QLatin1String(pole));
            return f.isNull() ? QString() : f.asString();
        };
        while (s->open() && !s->eof()) {
            QStringList wyjscia, strony;
            for (int i = 1; i <= 4; ++i) {
                // The byte array behind constData() is a temporary that lives until the end of the
                // full expression, so the pointer is valid during the call; it must not be stored
                // for later.
                wyjscia << tekst(QStringLiteral("KONTO_WY_%1").arg(i).toLatin1().constData());
                strony << tekst(QStringLiteral("WY_%1_WN").arg(i).toLatin1().constData());
            }
            lstPrzeniesienia << sTekstReguly(tekst("KONTO_WE"), tekst("WE_WN"), wyjscia, strony);
            s->next();
        }
    } catch (const std::exception &) {
        // The rules read so far stay.
    }
}

// Input "401-AA" on WN with output "501-AA" on MA gives "401-AA;WN;501-AA;MA;". An output lacking
// its account or its side is skipped whole, so the pieces after the first two always come in pairs
// of account and side.
QString TfrmDokumentyKontrola::sTekstReguly(const QString &sWe, const QString &sWeWn, const QStringList &wyjscia,
                                           const QStringList &strony)
{
    QString s = sWe + QLatin1Char(';') + sWeWn + QLatin1Char(';');
    for (int i = 0; i < wyjscia.size() && i < strony.size(); ++i)
        if (!wyjscia[i].isEmpty() && !strony[i].isEmpty())
            s += wyjscia[i] + QLatin1Char(';') + strony[i] + QLatin1Char(';');
    return s;
}

bool TfrmDokumentyKontrola::bKontrolaKregu() const
{
    return rbKrag->isChecked();
}

// Adds one circle row and returns false, after a message, when kMaksKregow circles exist already.
// A circle added with bWlaczony false is shown in another colour and cannot be edited, but it
// takes part in the check like the others.
bool TfrmDokumentyKontrola::vDodajKrag(const QString &sTekst, bool bWn, bool bWlaczony)
{
    if (m_kregi.size() >= kMaksKregow) {
        ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Można zdefiniować maksymalnie 6 kręgów"),
                             ui::MessageBox::Icon::Error);
        return false;
    }
    Krag k;
    // The number comes from a counter that vCzyscKregi resets. It ends the object names of the
    // circle's controls, and vUstawAktywnyKrag finds the circle by it; the title shows it plus
    // one, so number 0 is "KRĄG 1".
    k.iNumer = m_iNastepnyNumer++;
    const QString n = QString::number(k.iNumer);
    k.gbx = ui::named(new QGroupBox(QStringLiteral(" KRĄG ") + QString::number(k.iNumer + 1) + QLatin1Char(' '), m_wnetrze),
                      QStringLiteral("gbxKrag") + n);
    k.gbx->setFixedHeight(50);
    k.gbx->setAutoFillBackground(true);
    QPalette pal = k.gbx->palette();
    pal.setColor(QPalette::Window, bWlaczony ? kTlo : kInfoBk);
    k.gbx->setPalette(pal);
    auto *uklad = new QHBoxLayout(k.gbx);
    uklad->setContentsMargins(6, 0, 6, 2);
    uklad->addWidget(new QLabel(QStringLiteral(" Zakres kont : "), k.gbx));
    k.edt = ui::named(new QPlainTextEdit(k.gbx), QStringLiteral("edtKrag") + n);
    k.edt->setPlainText(sTekst);
    k.edt->setFixedHeight(26);
    // Tab moves to the next control instead of putting a tab character into the account list.
    k.edt->setTabChangesFocus(true);
    // The filter sees the focus arrive and makes this circle the active one, the one F2 will edit.
    k.edt->installEventFilter(this);
    // Shift+Del and Ctrl+Del reach the window's actions from the circle's text as from the grid.
    ui::keysOverText({k.edt}, {QKeyCombination(Qt::ShiftModifier, Qt::Key_Delete), QKeyCombination(Qt::ControlModifier, Qt::Key_Delete)});
    uklad->addWidget(k.edt, 1);
    uklad->addWidget(new QLabel(QStringLiteral("F2"), k.gbx));
    k.btn = ui::named(new QToolButton(k.gbx), QStringLiteral("btnKonto") + n);
    k.btn->setText(QStringLiteral("..."));
    // The button never takes the focus, so no focus event marks its circle as active; the click
    // handler below has to do that itself before opening the choice of accounts.
    k.btn->setFocusPolicy(Qt::NoFocus);
    uklad->addWidget(k.btn);
    uklad->addWidget(new QLabel(QStringLiteral("Strona"), k.gbx));
    k.rbWN = ui::named(new QRadioButton(QStringLiteral(" WN "), k.gbx), QStringLiteral("rbWN") + n);
    k.rbMA = ui::named(new QRadioButton(QStringLiteral(" MA "), k.gbx), QStringLiteral("rbMA") + n);
    (bWn ? k.rbWN : k.rbMA)->setChecked(true);
    for (QRadioButton *r : {k.rbWN, k.rbMA}) {
        r->installEventFilter(this);
        uklad->addWidget(r);
    }
    QToolButton *btn = k.btn;
    connect(btn, &QToolButton::clicked, this, [this, btn] {
        vUstawAktywnyKrag(btn);
        vZmienKrag();
    });
    k.gbx->setEnabled(bWlaczony);
    m_ukladKregow->insertWidget(m_ukladKregow->count() - 1, k.gbx);
    m_kregi << k;
    // While the constructor adds the default circles the window is not visible and no focus is
    // set; vDokumentyKontrolaMDI then picks the first circle.
    if (isVisible() && bWlaczony)
        k.edt->setFocus();
    return true;
}

// Empties the input page of circles and of rule rows alike. Changes made by the program pass
// false; only the user's own command asks first.
void TfrmDokumentyKontrola::vCzyscKregi(bool bPytaj)
{
    if (bPytaj
        && ui::MessageBox::show(this, QStringLiteral("Potwierdzenie."), QStringLiteral("Usunąć wszystkie kręgi ?"),
                                ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo)
               != ui::MessageBox::Button::Yes)
        return;
    // The pointers into the rows are dropped before the widgets are hidden and queued for
    // deletion, so later code cannot reach a row that is on its way out.
    m_aktywny = nullptr;
    m_kregi.clear();
    chkPrzeniesienia.clear();
    while (m_ukladKregow->count() > 0) {
        QLayoutItem *e = m_ukladKregow->takeAt(0);
        // Shift+Del may come from a circle's own text: the key is still being delivered to it.
        if (QWidget *w = e->widget()) {
            w->hide();
            w->deleteLater();
        }
        // Deleting the layout item does not delete its widget, which is why the widget is queued
        // separately. The final stretch is taken out by this loop as well and has to be put back
        // afterwards.
        delete e;
    }
    m_ukladKregow->addStretch(1);
    m_iNastepnyNumer = 0;
}

// Proposes three circles: synthetic accounts starting with 4, without 490, on WN; those starting
// with 5 on WN; and 490 on MA. In a document that closes the circle, all three sums are equal.
void TfrmDokumentyKontrola::vDomyslneKregi()
{
    fb::Query *d = m_dokumenty;
    if (!d || !d->database())
        return;
    try {
        for (const char *cyfra : {"4", "5"}) {
            auto s = TdmMain::sqlOtworz(d->database(), d->transaction(),
                                        QStringLiteral("SELECT ID,NAZWA_WYSWIETLANA FROM JV_PLANKONT \n"
                                                       "WHERE NAZWA_WYSWIETLANA STARTING '%1' \n"
                                                       "AND SYNTETYCZNE=1 AND NAZWA_WYSWIETLANA IS NOT NULL\n"
                                                       "ORDER BY NAZWA_WYSWIETLANA")
                                            .arg(QLatin1String(cyfra)),
                                        {}, false);
            // When no statement is returned the method stops, so the circles not yet made,
            // including the one for 490, are missing.
            if (!s)
                return;
            QString sTekst;
            while (s->open() && !s->eof()) {
                const QString sKonto = s->field(1).asString();
                // 490 has a circle of its own on the MA side. Accounts 401, 402 and 490 give the
                // text "401;402;"; the ";" after the last one is needed, because both the check
                // and prefiksy rely on it.
                if (sKonto != QLatin1String("490"))
                    sTekst += sKonto + QLatin1Char(';');
                s->next();
            }
            vDodajKrag(sTekst, true);
        }
        vDodajKrag(QStringLiteral("490;"), false);
    } catch (const std::exception &) {
        // The circles made so far stay.
    }
}

// Adds one ticked row per rule. The checkbox at index i belongs to lstPrzeniesienia[i], and the
// check pairs them by that index, so both lists must keep the same order.
void TfrmDokumentyKontrola::vPokazPrzeniesienia()
{
    for (int i = 0; i < lstPrzeniesienia.size(); ++i) {
        auto *wiersz = ui::named(new QWidget(m_wnetrze), QStringLiteral("pnlPrzeniesienie%1").arg(i));
        wiersz->setFixedHeight(24);
        auto *uklad = new QHBoxLayout(wiersz);
        uklad->setContentsMargins(8, 0, 0, 0);
        auto *chk = ui::named(new QCheckBox(wiersz), QStringLiteral("chkPrzeniesienie%1").arg(i));
        chk->setChecked(true);
        auto *lbl = new QLabel(lstPrzeniesienia[i], wiersz);
        QFont f(QStringLiteral("Arial"));
        f.setPointSize(10);
        lbl->setFont(f);
        uklad->addWidget(chk);
        uklad->addWidget(lbl, 1);
        chkPrzeniesienia << chk;
        m_ukladKregow->insertWidget(m_ukladKregow->count() - 1, wiersz);
    }
}

// Switches between circles (0) and rules (1) by rebuilding the input page. Circles the user has
// edited are not kept: coming back to circle control brings the default ones.
void TfrmDokumentyKontrola::vUstawMetode(int iMetoda)
{
    (iMetoda == 0 ? rbKrag : rbPrzeniesienia)->setChecked(true);
    vCzyscKregi(false);
    if (iMetoda == 0)
        vDomyslneKregi();
    else
        vPokazPrzeniesienia();
    // Circles are edited only in circle control.
    for (QAction *a : {actDodajKrag, actZmienKrag, actCzyscKrag})
        a->setEnabled(iMetoda == 0);
    pgcStrony->setCurrentWidget(tsDane);
}

// Finds the circle by the digits that end the object name: "edtKrag2", "rbWN2" and "btnKonto2" all
// lead to the circle with number 2. A name without digits at its end, or with an unknown number,
// leaves the active circle as it was.
void TfrmDokumentyKontrola::vUstawAktywnyKrag(QObject *kontrolka)
{
    if (!kontrolka)
        return;
    static const QRegularExpression cyfry(QStringLiteral("(\\d+)$"));
    const QRegularExpressionMatch m = cyfry.match(kontrolka->objectName());
    if (!m.hasMatch())
        return;
    const int iNumer = m.captured(1).toInt();
    for (const Krag &k : m_kregi)
        if (k.iNumer == iNumer)
            m_aktywny = k.edt;
}

// Lets the user pick accounts for the active circle, starting from its present text. It does
// nothing on the result page or before a circle has become active.
void TfrmDokumentyKontrola::vZmienKrag()
{
    if (pgcStrony->currentWidget() != tsDane || !m_aktywny)
        return;
    TfrmPKMultiWybierz okno(this, m_aktywny->toPlainText(), dmMain ? dmMain->PobierzPrzyciski() : nullptr, m_dokumenty);
    setEnabled(false);
    okno.exec();
    setEnabled(true);
    // The dialog runs its own event loop, so the active circle is tested again before the text is
    // written. Leaving the dialog without applying keeps the old text.
    if (okno.bZastosowano() && m_aktywny)
        m_aktywny->setPlainText(okno.sWynik());
}

// Rule control needs at least one ticked rule. Circle control needs text in every circle: each
// empty one gets its own message, and the focus ends up in the last of them. Having no circles at
// all passes.
bool TfrmDokumentyKontrola::bSprawdzKregi()
{
    if (!bKontrolaKregu()) {
        for (QCheckBox *c : chkPrzeniesienia)
            if (c->isChecked())
                return true;
        return false;
    }
    bool bWynik = true;
    for (const Krag &k : m_kregi) {
        if (!k.edt->toPlainText().isEmpty())
            continue;
        ui::MessageBox::show(this, QStringLiteral("Błąd kręgu."),
                             QStringLiteral("Krąg ") + k.gbx->title() + QStringLiteral(" nie może być pusty"),
                             ui::MessageBox::Icon::Error);
        k.edt->setFocus();
        bWynik = false;
    }
    return bWynik;
}

int TfrmDokumentyKontrola::iBiezacyDokument() const
{
    return qz::iIDBiezacy(queKrag, 0);
}

// Runs the chosen check from the start. Nothing happens while the window is hidden or the caller's
// query is closed, and when nothing is found the input page simply stays in front.
void TfrmDokumentyKontrola::actPrzeliczExecute()
{
    if (!isVisible())
        return;
    fb::Query *d = m_dokumenty;
    pgcStrony->setCurrentWidget(tsDane);
    sDekretyId = sDokumentyId = QStringLiteral("0");
    pbPostep->setValue(0);
    if (!d || !d->active())
        return;
    // Walking the documents moves the caller's cursor, so its row is remembered and restored at
    // the end.
    const int iNr = d->recNo();
    // Runs the given check on every row of the caller's query. An error ends the walk with a
    // message, but ids gathered before it are kept and shown.
    auto kazdy = [&](const std::function<void(int)> &kontrola) {
        // The owner's grid is not repainted for every row walked.
        d->disableControls();
        try {
            d->fetchAll();
            // A progress bar with both limits at 0 turns into a busy indicator, so an empty query
            // still gets a maximum of 1.
            pbPostep->setMaximum(std::max(1, d->recordCount()));
            int i = 0;
            for (d->first(); !d->eof(); d->next()) {
                kontrola(qz::iIDBiezacy(d, 0));
                pbPostep->setValue(++i);
                // The loop does not return to the event loop, so the bar is painted at once, on
                // every twentieth row to keep the cost low.
                if (i % 20 == 0)
                    pbPostep->repaint();
            }
        } catch (const std::exception &e) {
            ui::showMessage(this, TdmMain::sOpisBledu(e));
        }
        // This stands after the catch block so that a failed walk also switches the caller's
        // controls back on.
        d->enableControls();
    };
    if (!bKontrolaKregu()) {
        if (!bSprawdzKregi() || lstPrzeniesienia.isEmpty()) {
            ui::MessageBox::show(this, QStringLiteral("Błąd"), QStringLiteral("Brak zdefiniowanych lub wybranych przeniesień"),
                                 ui::MessageBox::Icon::Error);
            return;
        }
        if (bJedenDokument)
            vKontrolaPrzeniesienDokumentu(qz::iIDBiezacy(d, 0));
        else
            kazdy([this](int id) { vKontrolaPrzeniesienDokumentu(id); });
        // Rule control shows the failing entries for one document as well as for many, since a
        // rule fails for a particular entry.
        if (sDekretyId != QLatin1String("0"))
            vPokazWynikDekretow();
    } else {
        if (!bSprawdzKregi())
            return;
        // One document is shown by its entries, so the user sees what made up the sums; many are
        // shown one row each, with the circle sums as columns.
        if (bJedenDokument) {
            vKontrolaKreguDokumentu(qz::iIDBiezacy(d, 0));
            if (sDekretyId != QLatin1String("0"))
                vPokazWynikDekretow();
        } else {
            kazdy([this](int id) { vKontrolaKreguDokumentu(id); });
            if (sDokumentyId != QLatin1String("0"))
                vPokazWynikDokumentow();
        }
    }
    // The row is restored only if there was one and the query is still open.
    if (iNr > 0 && d->active())
        d->setRecNo(iNr);
}

// Reads the entries of one document; without a database or a statement the list is empty. bWgLp
// asks for the order of LP; without it the database decides the order.
QList<TfrmDokumentyKontrola::Dekret> TfrmDokumentyKontrola::dekrety(int iDokument, bool bWgLp)
{
    QList<Dekret> lista;
    fb::Query *d = m_dokumenty;
    if (!d || !d->database())
        return lista;
    auto s = TdmMain::sqlOtworz(d->database(), d->transaction(),
                                QStringLiteral("SELECT ID, LP, ID_KONTO_WN, NAZWA_WN, KWOTA, ID_KONTO_MA, NAZWA_MA, ID_PRZENIESIENIA "
                                               "FROM JV_DEKRETY WHERE ID_DOKUMENTU = ?")
                                    + (bWgLp ? QStringLiteral(" ORDER BY LP") : QString()),
                                {iDokument}, false);
    while (s && s->open() && !s->eof()) {
        Dekret k;
        k.iId = s->field(0).asInteger();
        k.iLp = s->field(1).isNull() ? 0 : s->field(1).asInteger();
        // An empty account side becomes 0 here and an empty name below; circle control uses the 0
        // to pass such a side over.
        k.iKontoWn = s->field(2).isNull() ? 0 : s->field(2).asInteger();
        k.sWn = s->field(3).isNull() ? QString() : s->field(3).asString();
        k.kwota = s->field(4).isNull() ? sys::Decimal() : s->field(4).asDecimal();
        k.iKontoMa = s->field(5).isNull() ? 0 : s->field(5).asInteger();
        k.sMa = s->field(6).isNull() ? QString() : s->field(6).asString();
        lista << k;
        s->next();
    }
    return lista;
}

// Adds up, per circle, the amounts booked on the circle's side and reports the document if the
// sums differ. Say entry 1 has WN 401 for 100, and entry 2 has WN 501 and MA 490 for 80: the
// default circles give 100, 80 and 80, so the document and both entries are reported.
void TfrmDokumentyKontrola::vKontrolaKreguDokumentu(int iDokument)
{
    try {
        const QList<Dekret> lista = dekrety(iDokument, true);
        QList<sys::Decimal> sumy;
        // One flag per entry, shared by all circles, so an entry counted in several circles is
        // still listed once.
        QList<bool> uzyte(lista.size(), false);
        for (const Krag &k : m_kregi) {
            const QString sTekst = k.edt->toPlainText();
            const bool bWn = k.rbWN->isChecked();
            sys::Decimal suma;
            for (int i = 0; i < lista.size(); ++i) {
                const Dekret &p = lista[i];
                const int iKonto = bWn ? p.iKontoWn : p.iKontoMa;
                const QString &sKonto = bWn ? p.sWn : p.sMa;
                // Only the first three characters of the account count: "401-02" is looked for as
                // "401;". The separator is part of the search, so a last account without ";" is
                // not found.
                if (iKonto > 0 && sTekst.contains(sKonto.left(3) + QLatin1Char(';'))) {
                    suma = suma + p.kwota;
                    uzyte[i] = true;
                }
            }
            sumy << suma;
        }
        // Every sum is compared with the first one, so with no circle or a single one nothing can
        // differ and the document passes.
        bool bZgodne = true;
        for (const sys::Decimal &s : sumy)
            if (!(s == sumy.first()))
                bZgodne = false;
        if (bZgodne)
            return;
        // All entries that went into some sum are listed, not just those of the circle that
        // differs, because the sums alone do not tell which side is wrong.
        for (int i = 0; i < lista.size(); ++i)
            if (uzyte[i])
                sDekretyId += QLatin1Char(',') + QString::number(lista[i].iId);
        sDokumentyId += QLatin1Char(',') + QString::number(iDokument);
    } catch (const std::exception &) {
        // A document that cannot be read counts as in order.
    }
}

// Placeholder letters accept any character, the rest has to be equal, and the lengths must agree.
// "401-AA" fits "401-07" but neither "402-07" nor "401-7".
bool TfrmDokumentyKontrola::bPasujeDoWzorca(const QString &sWzorzec, const QString &sKonto)
{
    if (sWzorzec.isEmpty() || sWzorzec.size() != sKonto.size())
        return false;
    for (int i = 0; i < sWzorzec.size(); ++i)
        if (!bLitera(sWzorzec[i]) && sWzorzec[i] != sKonto[i])
            return false;
    return true;
}

// Fills the output pattern with characters taken from the account that fitted the input pattern.
// With input "401-AB", output "501-BA" and account "401-07", B takes the 7 and A the 0, which
// gives "501-70".
QString TfrmDokumentyKontrola::sKontoWyjsciowe(const QString &sWe, const QString &sWy, const QString &sKonto)
{
    QString s;
    for (int i = 0; i < sWy.size(); ++i) {
        const QChar c = sWy[i];
        if (!bLitera(c)) {
            s += c;
            continue;
        }
        // The same letter at the same place of the input pattern, else its last occurrence there.
        int p = i < sWe.size() && sWe[i] == c ? i : int(sWe.lastIndexOf(c));
        // A letter that does not occur in the input pattern stays as it is in the expected
        // account.
        s += p >= 0 && p < sKonto.size() ? sKonto[p] : c;
    }
    return s;
}

// Checks one rule against one entry and returns false only when the rule applies and an output
// entry is missing. A rule that does not apply counts as met. For "401-AA;WN;501-AA;MA;" an entry
// with WN "401-07" for 50 needs another, unused entry with MA "501-07" for 50.
bool TfrmDokumentyKontrola::bPrzeniesienieDekretu(const QList<Dekret> &lista, int iDekret, const QString &sRegula,
                                                  QList<bool> &uzyte)
{
    const QStringList czesci = TdmMain::sStringRozbijPoZnaku(sRegula, QLatin1Char(';'));
    if (czesci.size() < 2 || iDekret < 0 || iDekret >= lista.size())
        return true;
    const QString sWe = czesci[0].toUpper();
    const QString sStrona = czesci[1].toUpper();
    const Dekret &p = lista[iDekret];
    // A side other than WN or MA gives an empty account, which fits no pattern, so such a rule
    // never applies.
    const QString sKonto = sStrona == QLatin1String("WN") ? p.sWn : sStrona == QLatin1String("MA") ? p.sMa : QString();
    // A pattern without a fixed beginning never applies, as the database's rule does not either.
    if (sWe.isEmpty() || bLitera(sWe[0]) || !bPasujeDoWzorca(sWe, sKonto))
        return true;
    bool bSpelniona = true;
    // Outputs come as pairs of account and side from the third piece on; the bound ignores an odd
    // piece at the end, such as an empty one after the last ";".
    for (int o = 2; o + 1 < czesci.size(); o += 2) {
        const QString sWy = czesci[o].toUpper();
        const bool bWyWn = czesci[o + 1].toUpper() == QLatin1String("WN");
        const QString sOczekiwane = sKontoWyjsciowe(sWe, sWy, sKonto);
        bool bZnaleziony = false;
        for (int i = 0; i < lista.size(); ++i) {
            // An entry cannot be its own counterpart, nor serve twice.
            if (i == iDekret || uzyte[i])
                continue;
            const Dekret &k = lista[i];
            if ((bWyWn ? k.sWn : k.sMa) == sOczekiwane && k.kwota == p.kwota) {
                // The entry is taken for the rest of the document, so two equal input entries need
                // two output entries. It stays taken even if another output of the same rule is
                // missing.
                uzyte[i] = true;
                bZnaleziony = true;
                break;
            }
        }
        // The loop goes on after a miss, so the remaining outputs still claim their entries and
        // these cannot stand in for another input.
        if (!bZnaleziony)
            bSpelniona = false;
    }
    return bSpelniona;
}

// Tries every ticked rule on every entry of the document and collects the entries whose rule is
// not met. Only sDekretyId is filled, because both views of rule control show entries.
void TfrmDokumentyKontrola::vKontrolaPrzeniesienDokumentu(int iDokument)
{
    try {
        const QList<Dekret> lista = dekrety(iDokument, false);
        // The flags are created once per document and shared by all rules and entries; creating
        // them anew inside the loops would let one output entry satisfy several inputs.
        QList<bool> uzyte(lista.size(), false);
        for (int i = 0; i < lista.size(); ++i) {
            for (int r = 0; r < lstPrzeniesienia.size(); ++r) {
                // An unticked rule is left out of the check.
                if (r < chkPrzeniesienia.size() && !chkPrzeniesienia[r]->isChecked())
                    continue;
                // An entry that breaks two rules is added twice; a repeated value in an IN list
                // does not repeat the row.
                if (!bPrzeniesienieDekretu(lista, i, lstPrzeniesienia[r], uzyte))
                    sDekretyId += QLatin1Char(',') + QString::number(lista[i].iId);
            }
        }
    } catch (const std::exception &) {
        // A document that cannot be read counts as in order.
    }
}

void TfrmDokumentyKontrola::vPokazWynik()
{
    pgcStrony->setCurrentWidget(tsWynik);
    grdWynik->setFocus();
}

// Lists the collected entries with the data of their documents. D.ID comes first and identifies
// the document, not the entry, so opening a document from the grid works the same as in the list
// of documents.
void TfrmDokumentyKontrola::vPokazWynikDekretow()
{
    try {
        queKrag->close();
        queKrag->setSql(QStringList{QStringLiteral("select  D.ID, D.NUMER_DOK, D.DATA_DOKUMENTU,"),
                                    QStringLiteral("DD.LP,DD.NAZWA_WN,DD.KWOTA,DD.NAZWA_MA, D.OPIS"),
                                    QStringLiteral("from JV_DOKUMENTY D , JV_DEKRETY DD"),
                                    QStringLiteral("WHERE D.ID=DD.ID_DOKUMENTU and ") + sWarunekId(QStringLiteral("DD.ID"), sDekretyId),
                                    QStringLiteral("ORDER BY D.ID,DD.LP")});
        queKrag->open();
        if (fb::Field *f = queKrag->findField(QStringLiteral("KWOTA")))
            f->displayFormat = kKwota;
        // Titles, widths and visibility are set on the query's fields, so this has to come after
        // open().
        vUstawKolumnyWyniku(false);
        vPokazWynik();
    } catch (const std::exception &e) {
        ui::showMessage(this, TdmMain::sOpisBledu(e));
    }
}

// Lists the collected documents with one extra sum column per circle. The statement is put
// together from the circles as they stand now, in two passes: first the text with named
// parameters, then their values.
void TfrmDokumentyKontrola::vPokazWynikDokumentow()
{
    try {
        queKrag->close();
        QStringList linie{QStringLiteral("select  a.id,a.numer_dok,a.DATA_DOKUMENTU,a.SUMA_WINIEN,a.SUMA_MA,c.id as okres_id,c.NAZWA,")};
        QVariantList wartosci;
        for (int i = 0; i < m_kregi.size(); ++i) {
            const Krag &k = m_kregi[i];
            const QString sKolumna = k.rbWN->isChecked() ? QStringLiteral("NAZWA_WN") : QStringLiteral("NAZWA_MA");
            QStringList warunki;
            // "401;402;" in the first circle on WN becomes "NAZWA_WN STARTING WITH :K1_0 OR
            // NAZWA_WN STARTING WITH :K1_1". What the user typed travels as parameter values and
            // never becomes part of the statement.
            for (const QString &p : prefiksy(k.edt->toPlainText())) {
                const QString sParametr = QStringLiteral("K%1_%2").arg(i + 1).arg(warunki.size());
                warunki << sKolumna + QStringLiteral(" STARTING WITH :") + sParametr;
                wartosci << p;
            }
            // The column is named after the circle's position, K1 for the first; the same names
            // are used below for the labels and in vUstawKolumnyWyniku. A circle without prefixes
            // gets the condition 1=0 and so an empty sum.
            linie << QStringLiteral("(SELECT SUM(KWOTA) FROM JV_DEKRETY WHERE ID_DOKUMENTU = a.ID and (")
                         + (warunki.isEmpty() ? QStringLiteral("1=0") : warunki.join(QStringLiteral(" OR ")))
                         + QStringLiteral(")) AS K") + QString::number(i + 1) + (i + 1 < m_kregi.size() ? QStringLiteral(",") : QString());
        }
        // The first line ends with a comma meant for the circle columns; without circles it would
        // stand right before "from" and break the statement.
        if (m_kregi.isEmpty())
            linie.last().chop(1);
        linie << QStringLiteral("from jv_dokumenty a, jv_rok_obrachunkowy c")
              << QStringLiteral("where  a.id_okresu = c.id and ") + sWarunekId(QStringLiteral("a.ID"), sDokumentyId)
              << QStringLiteral("group by a.id,a.NUMER_DOK,a.DATA_DOKUMENTU,a.SUMA_WINIEN,a.SUMA_MA,c.ID,c.NAZWA")
              << QStringLiteral("order by a.id");
        queKrag->setSql(linie);
        // Each prefix is bound by its parameter's name, in the order of the circles.
        int iParametr = 0;
        // The texts are split again by the same function, so the count and order agree with the
        // names built above, and iParametr runs through wartosci in step with them.
        for (int i = 0; i < m_kregi.size(); ++i)
            for (int j = 0; j < prefiksy(m_kregi[i].edt->toPlainText()).size(); ++j)
                queKrag->paramByName(QStringLiteral("K%1_%2").arg(i + 1).arg(j)).setValue(wartosci[iParametr++]);
        queKrag->open();
        for (const char *pole : {"SUMA_WINIEN", "SUMA_MA"})
            if (fb::Field *f = queKrag->findField(QLatin1String(pole)))
                f->displayFormat = kKwota;
        for (int i = 0; i < m_kregi.size(); ++i)
            if (fb::Field *f = queKrag->findField(QStringLiteral("K%1").arg(i + 1))) {
                f->displayFormat = kKwota;
                f->displayLabel = QStringLiteral("Krąg %1").arg(i + 1);
            }
        vUstawKolumnyWyniku(true);
        vPokazWynik();
    } catch (const std::exception &e) {
        ui::showMessage(this, TdmMain::sOpisBledu(e));
    }
}

// Chooses the grid's columns for the list of documents or the list of entries. The names have to
// match the columns of the statement just opened; K1, K2 and so on follow the present number of
// circles.
void TfrmDokumentyKontrola::vUstawKolumnyWyniku(bool bDokumenty)
{
    QList<ui::GridColumn> kolumny;
    if (bDokumenty) {
        kolumny = {{QStringLiteral("ID"), QStringLiteral("ID"), 40},
                   {QStringLiteral("NUMER_DOK"), QStringLiteral("Numer dok"), 120},
                   {QStringLiteral("DATA_DOKUMENTU"), QStringLiteral("Data dok"), 80},
                   {QStringLiteral("SUMA_WINIEN"), QStringLiteral("Suma WN"), 80},
                   {QStringLiteral("SUMA_MA"), QStringLiteral("Suma MA"), 80},
                   {QStringLiteral("OKRES_ID"), QStringLiteral("Okres ID"), 40, false},
                   {QStringLiteral("NAZWA"), QStringLiteral("Okres"), 90}};
        for (int i = 0; i < m_kregi.size(); ++i)
            kolumny << ui::GridColumn(QStringLiteral("K%1").arg(i + 1), QStringLiteral("Krąg %1").arg(i + 1), 60);
    } else {
        kolumny = {{QStringLiteral("ID"), QStringLiteral("ID"), 40},
                   {QStringLiteral("NUMER_DOK"), QStringLiteral("Numer dok"), 120},
                   {QStringLiteral("DATA_DOKUMENTU"), QStringLiteral("Data dok"), 60},
                   {QStringLiteral("LP"), QStringLiteral("LP"), 60},
                   {QStringLiteral("NAZWA_WN"), QStringLiteral("Konto WN"), 150},
                   {QStringLiteral("KWOTA"), QStringLiteral("Kwota"), 80},
                   {QStringLiteral("NAZWA_MA"), QStringLiteral("Konto MA"), 150},
                   {QStringLiteral("OPIS"), QStringLiteral("Opis"), 300}};
    }
    if (dmMain)
        dmMain->vPodstawMaskaTime(queKrag);
    // The printout lays its columns out from the fields: the grid's titles and widths go there too.
    for (const ui::GridColumn &k : kolumny)
        if (fb::Field *f = queKrag->findField(k.fieldName)) {
            f->displayLabel = k.title;
            // Whole-number division turns the grid width into the field's width: 120 gives 17 and
            // 40 gives 5, and the result is never below 1.
            f->displayWidth = std::max(1, k.width / 7);
            f->visible = k.visible;
        }
    // The columns are handed over last, after the fields have received their titles and
    // visibility.
    grdWynik->setColumns(kolumny);
}

// Passes the printout its parameters as a list: the method in words, "1" for a single document or
// "0" for many, then the end mark. The list is a member, so the pointer handed over stays valid
// after this method returns.
void TfrmDokumentyKontrola::vDrukuj()
{
    lstWydruk.clear();
    lstWydruk << (bKontrolaKregu() ? QStringLiteral("kręgu") : QStringLiteral("przeniesienia"))
              << (bJedenDokument ? QStringLiteral("1") : QStringLiteral("0")) << QStringLiteral("PARAMS_END");
    if (dmRep)
        dmRep->ShowSelectWindow(this, this, queKrag, &lstWydruk);
}

void TfrmDokumentyKontrola::vOtworzDokument()
{
    const int iId = iBiezacyDokument();
    // An id of 0 or less means there is no current row, for example before the first check.
    if (iId <= 0 || !dmFinanse)
        return;
    dmFinanse->iDokumentKsiegowyTekst(this, nullptr, iId, true, QString(), QString());
}

// Serves two kinds of controls: the circles' texts and side buttons, whose focus selects the
// active circle, and the result grid, where Enter acts on the current row.
bool TfrmDokumentyKontrola::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (zdarzenie->type() == QEvent::FocusIn && obiekt != grdWynik)
        vUstawAktywnyKrag(obiekt);
    if (obiekt == grdWynik && zdarzenie->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(zdarzenie);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && iBiezacyDokument() > 0) {
            // With a single document Enter closes the window, as there is no other document to
            // open.
            if (bJedenDokument)
                close();
            else
                vOtworzDokument();
            // The key counts as handled, so the grid does not react to it as well. Enter on an
            // empty result goes on to the base class.
            return true;
        }
    }
    return ui::MdiChild::eventFilter(obiekt, zdarzenie);
}

// Undoes what opening did: the caller's window is enabled and the window's tab removed. The caller
// stays locked if this does not run, so every way of closing has to pass through here.
void TfrmDokumentyKontrola::closing()
{
    if (m_owner)
        m_owner->setEnabled(true);
    lstWydruk.clear();
    lstPrzeniesienia.clear();
    if (dmMain)
        dmMain->vRemoveWindowTab(this);
}
