// The positions of one inventory, their editor, and the windows of the sheets and the result
// statement.

#include "tfrminwentaryzacja.h"

#include "fifo.h"
#include "inwentaryzacja.h"
#include "tdmm.h"
#include "wspolne.h"
#include "wydrukinwentaryzacji.h"

#include "corelib/cdane.h"

#include <fb/datasource.h>
#include <fb/error.h>
#include <fb/field.h>
#include <fb/query.h>
#include <report/report.h>
#include <sys/formats.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/imagelist.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kKlasa = QStringLiteral("TfrmInwentaryzacja");

QPushButton *przycisk(QWidget *okno, const QString &nazwa, const QString &tekst, QAction *a)
{
    auto *b = ui::named(new QPushButton(tekst, okno), nazwa);
    if (a)
        QObject::connect(b, &QPushButton::clicked, a, &QAction::trigger);
    return b;
}

std::optional<sys::Decimal> kwota(const QLineEdit *e, int iMiejsca)
{
    QString s = e->text().trimmed();
    s.remove(QLatin1Char(' '));
    if (s.isEmpty())
        return sys::Decimal(0, iMiejsca);
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    const auto d = sys::Decimal::parse(s);
    if (!d)
        return std::nullopt;
    return d->rounded(iMiejsca);
}

QString sEdycja(const sys::Decimal &d) { return d.toString(QLatin1Char(',')); }

// The value edit locked shows the info background, unlocked the window's.
void vZablokuj(QLineEdit *e, bool bZablokowany)
{
    e->setReadOnly(bZablokowany);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, QApplication::palette().color(bZablokowany ? QPalette::ToolTipBase : QPalette::Base));
    e->setPalette(p);
}

} // namespace

// ---- the positions ----

TfrmInwentaryzacjaPozycje::TfrmInwentaryzacjaPozycje(QWidget *owner, int iId)
    : OknoInwentaryzacji(QStringLiteral("TfrmInwentaryzacjaPozycje"), QSize(900, 600), QPoint(0, 0)), iIdInwentaryzacji(iId)
{
    if (auto *o = qobject_cast<ui::MdiChild *>(owner))
        setOwnerForm(o);
    setCaption(QStringLiteral("Inwentaryzacja"));
    magazyn::Inwentaryzacja inw;
    if (dmMain)
        magazyn::bCzytaj(dmMain->dbGlowna, dmMain->tsnGlowna, iId, inw);
    iIdMagazynu = inw.iIdMagazynu;
    lblMagazyn = ui::named(new QLabel(sNumerMagazynu(iIdMagazynu) + QStringLiteral(" - ") + sNazwaMagazynu(iIdMagazynu), this),
                           QStringLiteral("lblMagazyn"));
    lblData = ui::named(new QLabel(QStringLiteral("Inwentaryzacja na dzień : ") +
                                       sys::formatDate(dmMain && !dmMain->PobierzFormatDaty().isEmpty() ? dmMain->PobierzFormatDaty()
                                                                                                       : QStringLiteral("yyyy-mm-dd"),
                                                       inw.tData),
                                   this),
                        QStringLiteral("lblData"));
    pnlBrakASN = ui::named(new QLabel(QStringLiteral("Nie drukowano jeszcze ASN --------->     Wykonaj  funkcję --> Arkusze ASN"), this),
                           QStringLiteral("pnlBrakASN"));
    pnlPobieranie = ui::named(new QLabel(QStringLiteral("Trwa pobieranie stanu księgowego..."), this), QStringLiteral("pnlPobieranie"));
    pnlPobieranie->hide();
    queInwentPoz = new fb::Query(this);
    queInwentPoz->setObjectName(QStringLiteral("queInwentPoz"));
    if (dmMain)
        dmMain->vPrzydzielDane(queInwentPoz, dmMain->dbGlowna, dmMain->tsnGlowna, false);
    dscInwentPoz = new fb::DataSource(this);
    dscInwentPoz->setDataSet(queInwentPoz);
    grdInwentPoz = ui::named(new ui::DBGrid(this), QStringLiteral("grdInwentPoz"));
    grdInwentPoz->setDataSource(dscInwentPoz);
    grdInwentPoz->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdInwentPoz->setColumns({ui::GridColumn(QStringLiteral("STATUS_calc"), QStringLiteral(" "), 14),
                              ui::GridColumn(QStringLiteral("NR_POZYCJI"), QStringLiteral("Nr poz."), 64),
                              ui::GridColumn(QStringLiteral("KM_OPIS"), QStringLiteral("KM"), 35),
                              ui::GridColumn(QStringLiteral("INDEKS_OPIS"), QStringLiteral("Indeks"), 90),
                              ui::GridColumn(QStringLiteral("NAZWA_INDEKSU_OPIS"), QStringLiteral("Nazwa asortymentu"), 220),
                              ui::GridColumn(QStringLiteral("JM_OPIS"), QStringLiteral("J.miary"), 50),
                              ui::GridColumn(QStringLiteral("CENA"), QStringLiteral("Cena"), 80),
                              ui::GridColumn(QStringLiteral("ILOSC_WPROWADZ"), QStringLiteral("Ilość z ASN"), 90),
                              ui::GridColumn(QStringLiteral("WARTOSC_WPROWADZ"), QStringLiteral("Wartość z ASN"), 100),
                              ui::GridColumn(QStringLiteral("SERIA"), QStringLiteral("Seria"), 90),
                              ui::GridColumn(QStringLiteral("ID"), QStringLiteral("ID"), 40)});
    grdInwentPoz->onDrawColumnCell = [this](QPainter &p, const QRect &r, int iKolumna, ui::GridColumn *k,
                                            const ui::GridDrawState &stan) {
        if (dmMain)
            dmMain->vKolory(grdInwentPoz, p, r, k, stan, iKolumna, m_bRosnaco, m_sSort, m_sSort, QString());
    };
    connect(grdInwentPoz, &ui::DBGrid::titleClicked, this, [this](int i) { vSortuj(grdInwentPoz->dataColumnAt(i).fieldName); });
    edtTekst = ui::named(new QLineEdit(this), QStringLiteral("edtTekst"));
    // The text shows in capitals, as the search compares.
    connect(edtTekst, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (t != t.toUpper()) {
            const QSignalBlocker b(edtTekst);
            edtTekst->setText(t.toUpper());
        }
    });
    btnCzysc = ui::named(new QToolButton(this), QStringLiteral("btnCzysc"));
    btnCzysc->setToolTip(QStringLiteral("Wyczyść kryterium szybkiego wyszukiwania"));
    if (dmMain) {
        QPalette paleta = edtTekst->palette();
        paleta.setColor(QPalette::Base, dmMain->clPobierzParzysty());
        edtTekst->setPalette(paleta);
        if (ui::ImageList *srednie = dmMain->PobierzSrednie(); srednie && !srednie->icon(1).isNull())
            btnCzysc->setIcon(srednie->icon(1));
    }
    if (btnCzysc->icon().isNull())
        btnCzysc->setText(QStringLiteral("X"));
    connect(btnCzysc, &QToolButton::clicked, this, [this] { vCzyscSzukanie(); });
    m_klawisze.vPodlacz(grdInwentPoz, edtTekst, m_sSzukana, m_sTekst, m_sUserTekst, m_bRosnaco, m_iWyciszenie,
                        KlawiszeSiatki::Odczyt::Scisle);
    m_klawisze.enter = [this] { vZmien(); };
    m_klawisze.czysc = [this] { vCzyscSzukanie(); };
    grdInwentPoz->installEventFilter(this);
    edtTekst->installEventFilter(this);
    connect(grdInwentPoz, &QAbstractItemView::doubleClicked, this, [this] { vZmien(); });

    struct Polecenie {
        const char *nazwa;
        QString tekst;
        QKeySequence klawisz;
        void (TfrmInwentaryzacjaPozycje::*f)();
        QString sPodpowiedz;
    };
    const QList<Polecenie> polecenia = {
        {"Dodaj", QStringLiteral("Dodaj Pozycję"), QKeySequence(Qt::Key_Insert), &TfrmInwentaryzacjaPozycje::vDodaj, {}},
        {"Modyfikuj", QStringLiteral("Modyfikuj ILOŚĆ"), QKeySequence(Qt::Key_F2), &TfrmInwentaryzacjaPozycje::vZmien, {}},
        {"Usun", QStringLiteral("Usuń pozycję"), QKeySequence(Qt::CTRL | Qt::Key_Delete), &TfrmInwentaryzacjaPozycje::vUsun, {}},
        {"Wspomaganie", QStringLiteral("Wspomaganie..."), {}, &TfrmInwentaryzacjaPozycje::vWspomaganie, {}},
        {"Rozlicz", QStringLiteral("Pobierz Stan Księgowy"), {}, &TfrmInwentaryzacjaPozycje::vPobierzStanKsiegowy,
         QStringLiteral("Pobierz aktualny stan księgowy (jeśli był zmieniany od momentu Wydruku ASN)")},
        {"Arkusze", QStringLiteral("Arkusze ASN"), {}, &TfrmInwentaryzacjaPozycje::vArkusze,
         QStringLiteral("Wydruk Arkuszy Spisu z Natury")},
        {"Wydruk", QStringLiteral("Wydruk inwentaryzacji"), QKeySequence(Qt::CTRL | Qt::Key_P), &TfrmInwentaryzacjaPozycje::vZestawienie,
         QStringLiteral("Zestawienia wyników  inwentaryzacji")},
    };
    auto *dol = new QGridLayout;
    int i = 0;
    for (const Polecenie &p : polecenia) {
        QAction *a = ui::namedAction(this, QStringLiteral("act") + QLatin1String(p.nazwa), p.tekst, p.klawisz);
        connect(a, &QAction::triggered, this, p.f);
        grdInwentPoz->addAction(a);
        QString sTekst = p.tekst;
        if (!p.klawisz.isEmpty())
            sTekst += QStringLiteral(" (") +
                      (p.klawisz == QKeySequence(Qt::Key_Return) ? QStringLiteral("Enter")
                                                                 : p.klawisz.toString(QKeySequence::NativeText)) +
                      QLatin1Char(')');
        QPushButton *b = przycisk(this, QStringLiteral("btn") + QLatin1String(p.nazwa), sTekst, a);
        b->setToolTip(p.sPodpowiedz);
        dol->addWidget(b, i / 4, i % 4);
        ++i;
    }
    QAction *enter = ui::namedAction(this, QStringLiteral("actWybierz"), QStringLiteral("Modyfikuj ILOŚĆ"), QKeySequence(Qt::Key_Return));
    connect(enter, &QAction::triggered, this, [this] { vZmien(); });
    QAction *zamknij = ui::namedAction(this, QStringLiteral("actZamknij"), QStringLiteral("Zamknij okno"), QKeySequence(Qt::Key_Escape));
    connect(zamknij, &QAction::triggered, this, [this] { close(); });
    dol->addWidget(przycisk(this, QStringLiteral("btnZamknij"), QStringLiteral("Zamknij okno (Esc)"), zamknij), i / 4, i % 4);
    grdInwentPoz->setContextMenuPolicy(Qt::ActionsContextMenu);

    auto *gora = new QHBoxLayout;
    gora->addWidget(lblMagazyn, 1);
    gora->addWidget(lblData);
    auto *szukaj = new QHBoxLayout;
    szukaj->addWidget(new QLabel(QStringLiteral("Szybkie wyszukiwanie"), this));
    szukaj->addWidget(edtTekst, 1);
    szukaj->addWidget(btnCzysc);
    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(gora);
    uklad->addLayout(szukaj);
    uklad->addWidget(pnlBrakASN);
    uklad->addWidget(pnlPobieranie);
    uklad->addWidget(grdInwentPoz, 1);
    uklad->addLayout(dol);
    if (dmMain)
        dmMain->vAddWindowTab(this);
    vPokazPozycje();
}

TfrmInwentaryzacjaPozycje::~TfrmInwentaryzacjaPozycje() = default;

QString TfrmInwentaryzacjaPozycje::sPorzadek() const
{
    static const QHash<QString, QString> wyrazenia{{QStringLiteral("KM_OPIS"), QStringLiteral("d.KM")},
                                                   {QStringLiteral("NAZWA_INDEKSU_OPIS"), QStringLiteral("b.NAZWA")},
                                                   {QStringLiteral("INDEKS_OPIS"), QStringLiteral("b.INDEKS")},
                                                   {QStringLiteral("JM_OPIS"), QStringLiteral("c.SYMBOL")}};
    static const QStringList liczby{QStringLiteral("NR_POZYCJI"), QStringLiteral("CENA"), QStringLiteral("ILOSC_WPROWADZ"),
                                    QStringLiteral("WARTOSC_WPROWADZ"), QStringLiteral("ILOSC"), QStringLiteral("WARTOSC"),
                                    QStringLiteral("ID")};
    const QString sKierunek = m_bRosnaco ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    if (wyrazenia.contains(m_sSort))
        return QStringLiteral("UPPER(") + wyrazenia.value(m_sSort) + QStringLiteral(")") + sKierunek;
    if (m_sSort == QLatin1String("SERIA"))
        return QStringLiteral("UPPER(a.SERIA)") + sKierunek;
    return QStringLiteral("a.") + (liczby.contains(m_sSort) ? m_sSort : QStringLiteral("NR_POZYCJI")) + sKierunek;
}

void TfrmInwentaryzacjaPozycje::vPokazPozycje(int iNaId)
{
    if (!iNaId)
        iNaId = iBiezacyId();
    try {
        if (queInwentPoz->active())
            queInwentPoz->close();
        queInwentPoz->setSql({QStringLiteral("SELECT a.*, b.INDEKS AS INDEKS_OPIS, b.NAZWA AS NAZWA_INDEKSU_OPIS, b.SWW AS SWW_OPIS, "
                                             "c.SYMBOL AS JM_OPIS, d.KM AS KM_OPIS, IIF(a.STATUS = 1, '*', ' ') AS STATUS_calc "
                                             "FROM XQ_INWENTARYZACJA_POZ a LEFT JOIN KL_INDEKSY b ON b.ID = a.ID_INDEKSU "
                                             "LEFT JOIN KL_JEDNOSTKI c ON c.ID = a.ID_MIARY "
                                             "LEFT JOIN KL_KONTA_MATERIALOWE d ON d.ID = b.ID_KM "
                                             "WHERE a.ID_INWENTARYZACJI = :ID AND a.STATUS > -1 ORDER BY ") +
                              sPorzadek() + QStringLiteral(", a.ID")});
        queInwentPoz->paramByName(QStringLiteral("ID")).setValue(iIdInwentaryzacji);
        queInwentPoz->open();
        vMaskiMagazynu(queInwentPoz);
        if (iNaId > 0)
            queInwentPoz->locate(QStringLiteral("ID"), iNaId);
    } catch (const std::exception &e) {
        ui::showMessage(this, QStringLiteral("frmInwentPoz->actSQLExecute(...) \n\n") + fb::errorText(e));
    }
    pnlBrakASN->setVisible(!queInwentPoz->active() || queInwentPoz->isEmpty());
}

int TfrmInwentaryzacjaPozycje::iBiezacyId() const
{
    if (!queInwentPoz || !queInwentPoz->active() || queInwentPoz->isEmpty())
        return 0;
    const fb::Field &f = queInwentPoz->fieldByName(QStringLiteral("ID"));
    return f.isNull() ? 0 : f.asInteger();
}

void TfrmInwentaryzacjaPozycje::vSortuj(const QString &sPole)
{
    if (sPole.isEmpty() || sPole == QLatin1String("STATUS_calc"))
        return;
    m_bRosnaco = sPole == m_sSort ? !m_bRosnaco : true;
    m_sSort = sPole;
    m_sSzukana = sPole;
    vCzyscSzukanie();
    vPokazPozycje();
    for (int i = 0; i < grdInwentPoz->dataColumnCount(); ++i)
        if (grdInwentPoz->dataColumnAt(i).fieldName == sPole)
            grdInwentPoz->setSelectedIndex(i);
}

void TfrmInwentaryzacjaPozycje::vCzyscSzukanie()
{
    m_sTekst.clear();
    m_sUserTekst.clear();
    const QSignalBlocker b(edtTekst);
    edtTekst->clear();
}

bool TfrmInwentaryzacjaPozycje::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if ((obiekt == grdInwentPoz || obiekt == edtTekst) && isVisible() && isEnabled() && m_klawisze.bObsluz(zdarzenie))
        return true;
    return ui::MdiChild::eventFilter(obiekt, zdarzenie);
}

bool TfrmInwentaryzacjaPozycje::bZamknieta()
{
    magazyn::Inwentaryzacja inw;
    return dmMain && magazyn::bCzytaj(dmMain->dbGlowna, dmMain->tsnGlowna, iIdInwentaryzacji, inw) && inw.bZamknieta();
}

void TfrmInwentaryzacjaPozycje::vDodaj()
{
    if (!DMM || !DMM->bPrawo(this, kKlasa, 1))
        return;
    if (bZamknieta()) {
        ui::MessageBox::show(this, QStringLiteral("Uwaga"), magazyn::sZamknietaPozycje(), ui::MessageBox::Icon::Error);
        return;
    }
    auto *o = new TfrmInwentaryzacjaDane(this, 0);
    setEnabled(false);
    o->poZapisie = [ten = QPointer<TfrmInwentaryzacjaPozycje>(this)](int iId) {
        if (ten)
            ten->vPokazPozycje(iId);
    };
    o->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
}

void TfrmInwentaryzacjaPozycje::vZmien()
{
    if (!iBiezacyId() || !DMM || !DMM->bPrawo(this, kKlasa, 1))
        return;
    if (bZamknieta()) {
        ui::MessageBox::show(this, QStringLiteral("Uwaga"), magazyn::sZamknietaPozycje(), ui::MessageBox::Icon::Error);
        return;
    }
    auto *o = new TfrmInwentaryzacjaDane(this, iBiezacyId());
    setEnabled(false);
    o->poZapisie = [ten = QPointer<TfrmInwentaryzacjaPozycje>(this)](int iId) {
        if (ten)
            ten->vPokazPozycje(iId);
    };
    o->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
}

void TfrmInwentaryzacjaPozycje::vUsun()
{
    const int iId = iBiezacyId();
    if (!iId || !DMM || !DMM->bPrawo(this, kKlasa, 1))
        return;
    if (queInwentPoz->fieldByName(QStringLiteral("STATUS")).asInteger() == 0) {
        ui::MessageBox::show(this, QStringLiteral("Uwaga"),
                             QStringLiteral("Nie możemy kasować pozycji ASN \n utworzonych automatycznie podczas wydruku ASN"));
        return;
    }
    if (ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Usunąć wybraną pozycję?"),
                             ui::MessageBox::Icon::Warning, ui::MessageBox::Buttons::YesNo) != ui::MessageBox::Button::Yes)
        return;
    const QString s = magazyn::sZapiszPozycjeSpisu(dmMain->dbGlowna, dmMain->PobierzUzytkownik(), iIdInwentaryzacji, iId, nullptr);
    if (!s.isEmpty())
        ui::MessageBox::show(this, QStringLiteral("Uwaga"), s, ui::MessageBox::Icon::Error);
    vPokazPozycje();
}

void TfrmInwentaryzacjaPozycje::vWspomaganie()
{
    if (!dmMain)
        return;
    const QString sPrawo = dmMain->sPobierzUprawnienieSpecjalne(1510);
    if (!sPrawo.isEmpty()) {
        ui::MessageBox::show(this, QString(), sPrawo);
        return;
    }
    const QString s = magazyn::sWspomaganie(dmMain->dbGlowna, dmMain->PobierzUzytkownik(), iIdInwentaryzacji);
    if (!s.isEmpty())
        ui::MessageBox::show(this, QStringLiteral("Uwaga"), s, ui::MessageBox::Icon::Error);
    vPokazPozycje();
}

void TfrmInwentaryzacjaPozycje::vPobierzStanKsiegowy()
{
    if (!dmMain || !DMM || !DMM->bPrawo(this, kKlasa, 1))
        return;
    if (bZamknieta()) {
        ui::MessageBox::show(this, QStringLiteral("Uwaga"), magazyn::sInwentaryzacjaZamknieta());
        return;
    }
    pnlPobieranie->show();
    grdInwentPoz->setDataSource(nullptr);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const QString s = magazyn::sPobierzStanKsiegowy(dmMain->dbGlowna, dmMain->PobierzUzytkownik(), iIdInwentaryzacji);
    if (!s.isEmpty())
        ui::MessageBox::show(this, QString(), s, ui::MessageBox::Icon::Error);
    vPokazPozycje();
    grdInwentPoz->setDataSource(dscInwentPoz);
    pnlPobieranie->hide();
}

void TfrmInwentaryzacjaPozycje::vArkusze()
{
    pnlBrakASN->hide();
    const bool bTworzenie = !queInwentPoz->active() || queInwentPoz->isEmpty();
    auto *o = new TfrmWydrukArkuszyInwentaryzacji(this, bTworzenie);
    if (bTworzenie)
        setEnabled(false);
    o->poZamknieciu = [ten = QPointer<TfrmInwentaryzacjaPozycje>(this)] {
        if (!ten)
            return;
        ten->setEnabled(true);
        ten->vPokazPozycje();
    };
    o->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
}

void TfrmInwentaryzacjaPozycje::vZestawienie()
{
    auto *o = new TfrmZestawienieInwentaryzacji(this);
    setEnabled(false);
    o->poZamknieciu = [ten = QPointer<TfrmInwentaryzacjaPozycje>(this)] {
        if (!ten)
            return;
        ten->setEnabled(true);
        ten->vPokazPozycje();
    };
    o->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
}

void TfrmInwentaryzacjaPozycje::closing()
{
    if (dmMain) {
        dmMain->vZapiszGrid(grdInwentPoz, QStringLiteral("TfrmInwentaryzacjaPozycje"));
        dmMain->vRemoveWindowTab(this);
    }
    if (queInwentPoz->active())
        queInwentPoz->close();
    if (poZamknieciu)
        poZamknieciu();
}

// ---- the position editor ----

TfrmInwentaryzacjaDane::TfrmInwentaryzacjaDane(TfrmInwentaryzacjaPozycje *owner, int iId)
    : OknoInwentaryzacji(QStringLiteral("TfrmInwentaryzacjaDane"), QSize(900, 170), QPoint(0, 300)), iIdPozycji(iId), m_owner(owner)
{
    setOwnerForm(owner);
    setCaption(iId > 0 ? QStringLiteral("-Zmiana ") : QStringLiteral("-Dopis"));
    cmbIndeks = ui::named(new QComboBox(this), QStringLiteral("cmbIndeks"));
    cmbJm = ui::named(new QComboBox(this), QStringLiteral("cmbJm"));
    edtNrPozycji = ui::named(new QLineEdit(this), QStringLiteral("edtNrPozycji"));
    edtIlosc = ui::named(new QLineEdit(this), QStringLiteral("edtIlosc"));
    edtCena = ui::named(new QLineEdit(this), QStringLiteral("edtCena"));
    edtWartosc = ui::named(new QLineEdit(this), QStringLiteral("edtWartosc"));
    edtSeria = ui::named(new QLineEdit(this), QStringLiteral("edtSeria"));
    edtSeria->setMaxLength(25);
    vZablokuj(edtWartosc, true);
    btnKorekta = ui::named(new QPushButton(QStringLiteral("+-"), this), QStringLiteral("btnKorekta"));
    btnKorekta->setToolTip(QStringLiteral("Korekta wartości +- 0,05"));
    cmbIndeks->addItem(QString(), 0);
    cmbJm->addItem(QString(), 0);
    if (dmMain) {
        if (auto q = TdmMain::sqlOtworz(dmMain->dbGlowna, dmMain->tsnGlowna,
                                        QStringLiteral("SELECT i.ID, i.INDEKS, j.SYMBOL, i.NAZWA FROM KL_INDEKSY i "
                                                       "LEFT JOIN KL_JEDNOSTKI j ON j.ID = i.ID_MIARY ORDER BY i.INDEKS"),
                                        {}, false))
            for (; !q->eof(); q->next())
                cmbIndeks->addItem(q->field(1).asString() + QStringLiteral("  ") + q->field(2).asString() + QStringLiteral("  ") +
                                       q->field(3).asString(),
                                   q->field(0).asInteger());
        if (auto q = TdmMain::sqlOtworz(dmMain->dbGlowna, dmMain->tsnGlowna,
                                        QStringLiteral("SELECT ID, SYMBOL, NAZWA FROM KL_JEDNOSTKI ORDER BY SYMBOL"), {}, false))
            for (; !q->eof(); q->next())
                cmbJm->addItem(q->field(1).asString() + QStringLiteral("  ") + q->field(2).asString(), q->field(0).asInteger());
    }
    pnlSeria = ui::named(new QWidget(this), QStringLiteral("pnlSeria"));
    auto *seria = new QHBoxLayout(pnlSeria);
    seria->setContentsMargins(0, 0, 0, 0);
    seria->addWidget(new QLabel(QStringLiteral("Seria :"), pnlSeria));
    seria->addWidget(edtSeria);
    bool bSeria = false;
    if (dmMain && owner)
        if (auto q = TdmMain::sqlOtworz(dmMain->dbGlowna, dmMain->tsnGlowna, QStringLiteral("SELECT CZY_SERIA FROM KL_MAGAZYNY WHERE ID = ?"),
                                        {owner->iIdMagazynu}, false);
            q && !q->eof())
            bSeria = !q->field(0).isNull() && q->field(0).asInteger() == 1;
    pnlSeria->setVisible(bSeria);
    if (iId > 0 && dmMain) {
        if (auto q = TdmMain::sqlOtworz(dmMain->dbGlowna, dmMain->tsnGlowna,
                                        QStringLiteral("SELECT ID_INDEKSU, ID_MIARY_WPROWADZ, NR_POZYCJI, ILOSC_WPROWADZ, CENA, "
                                                       "WARTOSC_WPROWADZ, SERIA, WARTOSC FROM XQ_INWENTARYZACJA_POZ WHERE ID = ?"),
                                        {iId}, false);
            q && !q->eof()) {
            vUstawIndeks(q->field(0).asInteger());
            vUstawJm(q->field(1).asInteger());
            edtNrPozycji->setText(QString::number(q->field(2).asInteger()));
            edtIlosc->setText(sEdycja(q->field(3).isNull() ? sys::Decimal(0, 3) : q->field(3).asDecimal().rescaled(3)));
            edtCena->setText(sEdycja(q->field(4).isNull() ? sys::Decimal(0, 2) : q->field(4).asDecimal().rescaled(2)));
            edtWartosc->setText(sEdycja(q->field(5).isNull() ? sys::Decimal(0, 2) : q->field(5).asDecimal().rescaled(2)));
            edtSeria->setText(q->field(6).asString());
            m_sWartoscKsiegowa = q->field(7).isNull() ? QStringLiteral("0") : q->field(7).asDecimal().rescaled(2).toString();
        }
        for (QWidget *w : std::initializer_list<QWidget *>{cmbIndeks, cmbJm, edtNrPozycji, edtCena, edtSeria})
            w->setEnabled(false);
    }
    const auto zmiana = [this] { m_bZmiany = true; };
    for (QLineEdit *e : findChildren<QLineEdit *>())
        connect(e, &QLineEdit::textEdited, this, zmiana);
    connect(cmbIndeks, &QComboBox::activated, this, zmiana);
    connect(cmbJm, &QComboBox::activated, this, zmiana);
    connect(edtIlosc, &QLineEdit::editingFinished, this, [this] { vLiczWartosc(); });
    connect(edtCena, &QLineEdit::editingFinished, this, [this] { vLiczWartosc(); });
    connect(edtWartosc, &QLineEdit::editingFinished, this, [this] { vKoniecKorekty(); });
    connect(btnKorekta, &QPushButton::clicked, this, [this] { vKorekta(); });
    // An item chosen brings its stock unit.
    connect(cmbIndeks, &QComboBox::activated, this, [this] {
        if (!dmMain)
            return;
        if (auto q = TdmMain::sqlOtworz(dmMain->dbGlowna, dmMain->tsnGlowna, QStringLiteral("SELECT ID_MIARY FROM KL_INDEKSY WHERE ID = ?"),
                                        {cmbIndeks->currentData()}, false);
            q && !q->eof() && cmbJm->currentData().toInt() == 0)
            vUstawJm(q->field(0).asInteger());
    });

    QAction *zapisz = ui::namedAction(this, QStringLiteral("actZapisz"), QStringLiteral("Zapisz"), QKeySequence(Qt::CTRL | Qt::Key_S));
    QAction *anuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Anuluj"), QKeySequence(Qt::Key_Escape));
    connect(zapisz, &QAction::triggered, this, [this] {
        if (bZapisz())
            close();
    });
    connect(anuluj, &QAction::triggered, this, [this] {
        m_bZmiany = false;
        close();
    });
    auto *f = new QGridLayout;
    f->addWidget(new QLabel(QStringLiteral("Asortyment:"), this), 0, 0);
    f->addWidget(cmbIndeks, 0, 1, 1, 5);
    f->addWidget(new QLabel(QStringLiteral("J.miary"), this), 1, 0);
    f->addWidget(cmbJm, 1, 1);
    f->addWidget(new QLabel(QStringLiteral("Nr poz."), this), 1, 2);
    f->addWidget(edtNrPozycji, 1, 3);
    f->addWidget(pnlSeria, 1, 4, 1, 2);
    f->addWidget(new QLabel(QStringLiteral("Ilość"), this), 2, 0);
    f->addWidget(edtIlosc, 2, 1);
    f->addWidget(new QLabel(QStringLiteral("Cena"), this), 2, 2);
    f->addWidget(edtCena, 2, 3);
    f->addWidget(new QLabel(QStringLiteral("Wartość :"), this), 2, 4);
    auto *wartosc = new QHBoxLayout;
    wartosc->addWidget(edtWartosc);
    wartosc->addWidget(btnKorekta);
    f->addLayout(wartosc, 2, 5);
    auto *dol = new QHBoxLayout;
    dol->addStretch(1);
    dol->addWidget(przycisk(this, QStringLiteral("btnZapisz"), QStringLiteral("Zapisz (Ctrl+S)"), zapisz));
    dol->addWidget(przycisk(this, QStringLiteral("btnAnuluj"), QStringLiteral("Anuluj (Esc)"), anuluj));
    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(f);
    uklad->addLayout(dol);
    vEnterPrzechodziDalej(this);
    if (dmMain)
        dmMain->vAddWindowTab(this);
}

void TfrmInwentaryzacjaDane::vUstawIndeks(int iIdIndeksu)
{
    cmbIndeks->setCurrentIndex(std::max(0, cmbIndeks->findData(iIdIndeksu)));
}

void TfrmInwentaryzacjaDane::vUstawJm(int iIdMiary)
{
    cmbJm->setCurrentIndex(std::max(0, cmbJm->findData(iIdMiary)));
}

void TfrmInwentaryzacjaDane::vLiczWartosc()
{
    if (!edtWartosc->isReadOnly())
        return;
    const auto ilosc = kwota(edtIlosc, 3);
    const auto cena = kwota(edtCena, 2);
    if (ilosc && cena)
        edtWartosc->setText(sEdycja(magazyn::wartoscPozycji(*ilosc, *cena)));
}

void TfrmInwentaryzacjaDane::vKorekta()
{
    vZablokuj(edtWartosc, false);
    edtWartosc->setFocus();
}

void TfrmInwentaryzacjaDane::vKoniecKorekty()
{
    if (edtWartosc->isReadOnly())
        return;
    const sys::Decimal wzor = sys::Decimal::parse(m_sWartoscKsiegowa).value_or(sys::Decimal());
    const auto w = kwota(edtWartosc, 2);
    const sys::Decimal d = w ? *w - wzor : sys::Decimal::fromInt(1);
    if (!w || d > sys::Decimal(5, 2) || d < sys::Decimal(-5, 2)) {
        ui::MessageBox::show(this, QString(), QStringLiteral("Za duża różnica !"));
        edtWartosc->setText(sEdycja(wzor.rescaled(2)));
    }
    vZablokuj(edtWartosc, true);
}

QString TfrmInwentaryzacjaDane::sBledy()
{
    QString s;
    int i = 0;
    const auto linia = [&](const char *t) { s += QString::number(++i) + QString::fromUtf8(t); };
    bool ok = false;
    if (edtNrPozycji->text().trimmed().toInt(&ok) <= 0 || !ok)
        linia(".Brak Nr pozycji !\n");
    const int iIndeks = cmbIndeks->currentData().toInt();
    const int iJm = cmbJm->currentData().toInt();
    if (iIndeks <= 0)
        linia(".Brak Indeksu !\n");
    if (iJm <= 0)
        linia(".Brak J.miary !\n");
    else if (iIndeks > 0 && iJMNadrzedna(iJm) != iJMNadrzednaIndeksu(iIndeks))
        linia(".Jednostaka Miary nie odpowiada jednostce Asortymentu !\n");
    if (!kwota(edtIlosc, 3) || !kwota(edtCena, 2))
        linia(".Błędna ilość lub cena !\n");
    return s;
}

bool TfrmInwentaryzacjaDane::bZapisz()
{
    if (!dmMain || !m_owner)
        return false;
    vLiczWartosc();
    const QString sB = sBledy();
    if (!sB.isEmpty()) {
        ui::MessageBox::show(this, QStringLiteral("Znaleziono błędy !! "),
                             QStringLiteral(" Znaleziono następujące błędy w formularzu : \n") + sB, ui::MessageBox::Icon::Error);
        return false;
    }
    magazyn::PozycjaSpisu p;
    p.iNrPozycji = edtNrPozycji->text().trimmed().toInt();
    p.iIdIndeksu = cmbIndeks->currentData().toInt();
    p.iIdMiary = cmbJm->currentData().toInt();
    p.ilosc = *kwota(edtIlosc, 3);
    p.cena = *kwota(edtCena, 2);
    p.wartosc = kwota(edtWartosc, 2).value_or(magazyn::wartoscPozycji(p.ilosc, p.cena));
    p.sSeria = edtSeria->text();
    int iNowe = 0;
    const QString s = magazyn::sZapiszPozycjeSpisu(dmMain->dbGlowna, dmMain->PobierzUzytkownik(), m_owner->iIdInwentaryzacji,
                                                   iIdPozycji, &p, &iNowe);
    if (!s.isEmpty()) {
        ui::MessageBox::show(this, QString(), s, ui::MessageBox::Icon::Error);
        return false;
    }
    if (iNowe)
        iIdPozycji = iNowe;
    m_bZmiany = false;
    m_bZapisane = true;
    if (poZapisie)
        poZapisie(iIdPozycji);
    return true;
}

bool TfrmInwentaryzacjaDane::canClose()
{
    if (!m_bZmiany)
        return true;
    const auto odp = ui::MessageBox::show(this, QString(), QStringLiteral("Czy zapisać zmiany ?"), ui::MessageBox::Icon::Question,
                                          ui::MessageBox::Buttons::YesNo);
    if (odp == ui::MessageBox::Button::Yes)
        return bZapisz();
    m_bZmiany = false;
    return true;
}

void TfrmInwentaryzacjaDane::closing()
{
    if (dmMain)
        dmMain->vRemoveWindowTab(this);
    if (m_owner)
        m_owner->setEnabled(true);
}

// ---- the sheets ----

TfrmWydrukArkuszyInwentaryzacji::TfrmWydrukArkuszyInwentaryzacji(TfrmInwentaryzacjaPozycje *owner, bool bTworz)
    : OknoInwentaryzacji(QStringLiteral("TfrmWydrukArkuszyInwentaryzacji"), QSize(490, 250), QPoint(250, 200)),
      bTworzenie(bTworz), m_owner(owner)
{
    setOwnerForm(owner);
    setCaption(QStringLiteral("Wydruk Arkuszy Inwentaryzacji"));
    lblTryb = ui::named(new QLabel(bTworzenie ? QStringLiteral("Tworzenie Arkuszy Spisu z Natury ") : QStringLiteral("Wydruk ASN "), this),
                        QStringLiteral("lblTryb"));
    auto *grpUklad = ui::named(new QGroupBox(QStringLiteral("Układ asortymentów w spisie"), this), QStringLiteral("rgUklad"));
    rbIndeks = ui::named(new QRadioButton(QStringLiteral("Wydruk w układzie :   KM, Symbol-indeksu"), grpUklad), QStringLiteral("rbIndeks"));
    rbNazwa = ui::named(new QRadioButton(QStringLiteral("Wydruk w układzie :   KM, Nazwa-indeksu"), grpUklad), QStringLiteral("rbNazwa"));
    rbIndeks->setChecked(true);
    auto *u1 = new QVBoxLayout(grpUklad);
    u1->addWidget(rbIndeks);
    u1->addWidget(rbNazwa);
    auto *grpZerowe = ui::named(new QGroupBox(QStringLiteral("Czy na ASN wykazać asortymenty ze stanem zerowym"), this),
                                QStringLiteral("rgZerowe"));
    rbZeroweNie = ui::named(new QRadioButton(QStringLiteral("Nie"), grpZerowe), QStringLiteral("rbZeroweNie"));
    rbZeroweTak = ui::named(new QRadioButton(QStringLiteral("Tak"), grpZerowe), QStringLiteral("rbZeroweTak"));
    rbZeroweNie->setChecked(true);
    auto *u2 = new QHBoxLayout(grpZerowe);
    u2->addWidget(rbZeroweNie);
    u2->addWidget(rbZeroweTak);
    grpUklad->setEnabled(bTworzenie);
    grpZerowe->setEnabled(bTworzenie);
    auto *btnWydruk1 = ui::named(new QPushButton(QStringLiteral("Wydruk Arkuszy Spisu"), this), QStringLiteral("btnWydruk1"));
    auto *btnZapasowe = ui::named(new QPushButton(QStringLiteral("Wydruk Arkuszy zapasowych"), this), QStringLiteral("btnZapasowe"));
    QAction *anuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Anuluj"), QKeySequence(Qt::Key_Escape));
    connect(anuluj, &QAction::triggered, this, [this] { close(); });
    connect(btnWydruk1, &QPushButton::clicked, this, [this] { vDrukuj(true); });
    connect(btnZapasowe, &QPushButton::clicked, this, [this] { vDrukuj(false); });
    auto *dol = new QHBoxLayout;
    dol->addWidget(btnWydruk1);
    dol->addWidget(btnZapasowe);
    dol->addWidget(przycisk(this, QStringLiteral("btnAnuluj"), QStringLiteral("Anuluj (Esc)"), anuluj));
    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(lblTryb);
    uklad->addWidget(grpUklad);
    uklad->addWidget(grpZerowe);
    uklad->addLayout(dol);
    if (dmMain)
        dmMain->vAddWindowTab(this);
}

void TfrmWydrukArkuszyInwentaryzacji::vDrukuj(bool bWlasciwe)
{
    if (!dmMain || !m_owner)
        return;
    if (bTworzenie && !bWlasciwe) {
        ui::MessageBox::show(this, QStringLiteral("Uwaga"), QStringLiteral("Najpierw wydrukuj właściwe arkusze ASN "));
        return;
    }
    if (bTworzenie) {
        const QString s = magazyn::sUtworzPozycjeASN(dmMain->dbGlowna, dmMain->PobierzUzytkownik(), m_owner->iIdInwentaryzacji,
                                                     rbNazwa->isChecked() ? magazyn::UkladASN::KMNazwa : magazyn::UkladASN::KMIndeks,
                                                     rbZeroweTak->isChecked());
        if (!s.isEmpty()) {
            ui::MessageBox::show(this, QString(), s, ui::MessageBox::Icon::Error);
            close();
            return;
        }
        m_owner->vPokazPozycje();
        bTworzenie = false;
        lblTryb->setText(QStringLiteral("Wydruk ASN "));
        for (QGroupBox *g : findChildren<QGroupBox *>())
            g->setEnabled(false);
    }
    wydrukinwentaryzacji::Naglowek n;
    std::vector<wydrukinwentaryzacji::Wiersz> w;
    wydrukinwentaryzacji::bCzytaj(dmMain->dbGlowna, dmMain->tsnGlowna, m_owner->iIdInwentaryzacji, m_owner->sPorzadek(), false, n, w);
    wydrukinwentaryzacji::vPodglad(this, wydrukinwentaryzacji::arkusze(n, w, bWlasciwe));
}

void TfrmWydrukArkuszyInwentaryzacji::closing()
{
    if (dmMain)
        dmMain->vRemoveWindowTab(this);
    if (poZamknieciu)
        poZamknieciu();
}

// ---- the result statement ----

TfrmZestawienieInwentaryzacji::TfrmZestawienieInwentaryzacji(TfrmInwentaryzacjaPozycje *owner)
    : OknoInwentaryzacji(QStringLiteral("TfrmZestawienieInwentaryzacji"), QSize(370, 250), QPoint(300, 100)), m_owner(owner)
{
    setOwnerForm(owner);
    setCaption(QStringLiteral("Wydruki - Inwentaryzacji"));
    auto *grp = ui::named(new QGroupBox(QStringLiteral("Wybierz rodzaj zestawienia"), this), QStringLiteral("rgRodzaj"));
    rbRoznice = ui::named(new QRadioButton(QStringLiteral("Wydruk różnic z inwentaryzacji"), grp), QStringLiteral("rbRoznice"));
    rbCalosc = ui::named(new QRadioButton(QStringLiteral("Wydruk całej inwentaryzacji"), grp), QStringLiteral("rbCalosc"));
    rbPodsumowanie = ui::named(new QRadioButton(QStringLiteral("Wydruk podsumowania inwentaryzacji"), grp), QStringLiteral("rbPodsumowanie"));
    rbCalosc->setChecked(true);
    auto *u = new QVBoxLayout(grp);
    u->addWidget(rbRoznice);
    u->addWidget(rbCalosc);
    u->addWidget(rbPodsumowanie);
    QAction *drukuj = ui::namedAction(this, QStringLiteral("actDrukuj"), QStringLiteral("Drukuj"), QKeySequence(Qt::CTRL | Qt::Key_P));
    QAction *anuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Anuluj"), QKeySequence(Qt::Key_Escape));
    connect(drukuj, &QAction::triggered, this, [this] { vDrukuj(); });
    connect(anuluj, &QAction::triggered, this, [this] { close(); });
    auto *btnDrukuj = przycisk(this, QStringLiteral("btnDrukuj"), QStringLiteral("Drukuj (Ctrl+P)"), drukuj);
    btnDrukuj->setToolTip(QStringLiteral("Wydruk rodzajami dokumentów"));
    auto *dol = new QHBoxLayout;
    dol->addWidget(btnDrukuj);
    dol->addWidget(przycisk(this, QStringLiteral("btnAnuluj"), QStringLiteral("Anuluj (Esc)"), anuluj));
    auto *uklad = new QVBoxLayout(this);
    auto *naglowek = new QLabel(QStringLiteral("Zestawiwnia - Inwentaryzacji"), this);
    naglowek->setAlignment(Qt::AlignCenter);
    uklad->addWidget(naglowek);
    uklad->addWidget(grp);
    uklad->addLayout(dol);
    if (dmMain)
        dmMain->vAddWindowTab(this);
}

void TfrmZestawienieInwentaryzacji::vDrukuj()
{
    if (!dmMain || !m_owner)
        return;
    wydrukinwentaryzacji::Naglowek n;
    std::vector<wydrukinwentaryzacji::Wiersz> w;
    // Every position, the hidden ones of stock found on no sheet too.
    wydrukinwentaryzacji::bCzytaj(dmMain->dbGlowna, dmMain->tsnGlowna, m_owner->iIdInwentaryzacji, m_owner->sPorzadek(), true, n, w);
    const auto rodzaj = rbRoznice->isChecked()        ? wydrukinwentaryzacji::Rodzaj::Roznice
                        : rbPodsumowanie->isChecked() ? wydrukinwentaryzacji::Rodzaj::Podsumowanie
                                                      : wydrukinwentaryzacji::Rodzaj::Calosc;
    wydrukinwentaryzacji::vPodglad(this, wydrukinwentaryzacji::zestawienie(n, w, rodzaj));
}

void TfrmZestawienieInwentaryzacji::closing()
{
    if (dmMain)
        dmMain->vRemoveWindowTab(this);
    if (poZamknieciu)
        poZamknieciu();
}
