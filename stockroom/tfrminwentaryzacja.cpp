#include "tfrminwentaryzacja.h"

#include "inwentaryzacja.h"
#include "tdmm.h"
#include "wspolne.h"

#include "corelib/cdane.h"

#include <fb/datasource.h>
#include <fb/error.h>
#include <fb/field.h>
#include <fb/query.h>
#include <sys/formats.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QAbstractItemView>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QKeyEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmInwentaryzacja *frmInwentaryzacja = nullptr;

namespace {

const QString kKlasa = QStringLiteral("TfrmInwentaryzacja");

QString sFormatDaty()
{
    return dmMain && !dmMain->PobierzFormatDaty().isEmpty() ? dmMain->PobierzFormatDaty() : QStringLiteral("yyyy-mm-dd");
}

QDate dataZTekstu(const QString &s)
{
    if (const auto d = sys::parseDate(s.trimmed(), sFormatDaty()))
        return *d;
    if (const auto d = sys::parseDate(s.trimmed()))
        return *d;
    return {};
}

QPushButton *przycisk(QWidget *okno, const QString &nazwa, const QString &tekst, QAction *a)
{
    auto *b = ui::named(new QPushButton(tekst, okno), nazwa);
    if (a)
        QObject::connect(b, &QPushButton::clicked, a, &QAction::trigger);
    return b;
}

class EnterDalej : public QObject {
public:
    explicit EnterDalej(QWidget *okno) : QObject(okno) {}

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto *k = static_cast<QKeyEvent *>(e);
        if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) || k->modifiers() & ~Qt::KeypadModifier)
            return false;
        if (auto *c = qobject_cast<QComboBox *>(o); c && c->view() && c->view()->isVisible())
            return false;
        auto *w = qobject_cast<QWidget *>(o);
        if (!w)
            return false;
        QWidget *n = w->nextInFocusChain();
        while (n && n != w && !((n->focusPolicy() & Qt::TabFocus) && n->isEnabled() && n->isVisibleTo(w->window())))
            n = n->nextInFocusChain();
        if (n)
            n->setFocus(Qt::TabFocusReason);
        return true;
    }
};

} // namespace

void vEnterPrzechodziDalej(QWidget *okno)
{
    auto *filtr = new EnterDalej(okno);
    for (QLineEdit *e : okno->findChildren<QLineEdit *>())
        e->installEventFilter(filtr);
    for (QComboBox *c : okno->findChildren<QComboBox *>())
        c->installEventFilter(filtr);
}

void OknoInwentaryzacji::showEvent(QShowEvent *e)
{
    ui::MdiChild::showEvent(e);
    if (m_bUmieszczone || !subWindow())
        return;
    m_bUmieszczone = true;
    subWindow()->resize(m_rozmiar + (subWindow()->size() - size()));
    subWindow()->move(m_miejsce);
}

// ---- the list ----

TfrmInwentaryzacja::TfrmInwentaryzacja(QWidget *owner) : OknoInwentaryzacji(kKlasa, QSize(800, 460), QPoint(0, 0))
{
    frmInwentaryzacja = this;
    if (auto *o = qobject_cast<ui::MdiChild *>(owner))
        setOwnerForm(o);
    setCaption(QStringLiteral("Wybór Inwentaryzacjia"));
    queInwent = new fb::Query(this);
    queInwent->setObjectName(QStringLiteral("queInwent"));
    if (dmMain)
        dmMain->vPrzydzielDane(queInwent, dmMain->dbGlowna, dmMain->tsnGlowna, false);
    dscInwent = new fb::DataSource(this);
    dscInwent->setDataSet(queInwent);
    grdInwent = ui::named(new ui::DBGrid(this), QStringLiteral("grdInwent"));
    grdInwent->setDataSource(dscInwent);
    grdInwent->setSelectionBehavior(QAbstractItemView::SelectRows);
    QList<ui::GridColumn> kolumny{ui::GridColumn(QStringLiteral("DATA_INWENTARYZACJI"), QStringLiteral("Data inwentaryzacji"), 110),
                                  ui::GridColumn(QStringLiteral("MAGAZYN_numer"), QStringLiteral("Mag."), 45),
                                  ui::GridColumn(QStringLiteral("DATA_ROZALICZENIA"), QStringLiteral("Data rozliczenia"), 100),
                                  ui::GridColumn(QStringLiteral("RODZAJ"), QStringLiteral("Rodzaj inwent."), 150),
                                  ui::GridColumn(QStringLiteral("OPIS2"), QStringLiteral("Opis inwent."), 150)};
    for (int i = 1; i <= 5; ++i)
        kolumny << ui::GridColumn(QStringLiteral("SKLAD%1").arg(i), QStringLiteral("SKLAD%1").arg(i), 100);
    for (int i = 1; i <= 5; ++i)
        kolumny << ui::GridColumn(QStringLiteral("ODPOW%1").arg(i), QStringLiteral("ODPOW%1").arg(i), 100);
    kolumny << ui::GridColumn(QStringLiteral("ID"), QStringLiteral("ID"), 40)
            << ui::GridColumn(QStringLiteral("ID_MAGAZYNU"), QStringLiteral("ID_MAGAZYNU"), 40);
    grdInwent->setColumns(kolumny);
    grdInwent->onDrawColumnCell = [this](QPainter &p, const QRect &r, int iKolumna, ui::GridColumn *k, const ui::GridDrawState &stan) {
        if (dmMain)
            dmMain->vKolory(grdInwent, p, r, k, stan, iKolumna, true, QStringLiteral("DATA_INWENTARYZACJI"),
                            QStringLiteral("DATA_INWENTARYZACJI"), QString());
    };

    struct Polecenie {
        const char *nazwa;
        QString tekst;
        QKeySequence klawisz;
        void (TfrmInwentaryzacja::*f)();
    };
    const QList<Polecenie> polecenia = {
        {"Dodaj", QStringLiteral("Nowa inwentaryzacja"), QKeySequence(Qt::Key_Insert), &TfrmInwentaryzacja::vDodaj},
        {"Modyfikuj", QStringLiteral("Zmiana opisu inwentaryzacji"), QKeySequence(Qt::Key_F2), &TfrmInwentaryzacja::vZmien},
        {"Usun", QStringLiteral("Usuń całą inwentaryzację"), QKeySequence(Qt::CTRL | Qt::Key_Delete), &TfrmInwentaryzacja::vUsun},
        {"Wybierz", QStringLiteral("Wybranie inwentaryzacji"), QKeySequence(Qt::Key_Return), &TfrmInwentaryzacja::vWybierz},
        {"Zakoncz", QStringLiteral("Zamknięcie inwentaryzacji"), {}, &TfrmInwentaryzacja::vZamknij},
        {"DokumentPR", QStringLiteral("Twórz dokument (P+) (P-)"), {}, &TfrmInwentaryzacja::vTworzDokumentyPR},
        {"AnulujZamkniecie", QStringLiteral("Anuluj zamkniecie inwentaryzacji"), {}, &TfrmInwentaryzacja::vAnulujZamkniecie},
    };
    pnlBottom = ui::named(new QWidget(this), QStringLiteral("pnlBottom"));
    auto *dol = new QGridLayout(pnlBottom);
    int i = 0;
    for (const Polecenie &p : polecenia) {
        QAction *a = ui::namedAction(this, QStringLiteral("act") + QLatin1String(p.nazwa), p.tekst, p.klawisz);
        connect(a, &QAction::triggered, this, p.f);
        grdInwent->addAction(a);
        QString sTekst = p.tekst;
        if (!p.klawisz.isEmpty())
            sTekst += QStringLiteral(" (") +
                      (p.klawisz == QKeySequence(Qt::Key_Return) ? QStringLiteral("Enter")
                                                                 : p.klawisz.toString(QKeySequence::NativeText)) +
                      QLatin1Char(')');
        dol->addWidget(przycisk(pnlBottom, (p.nazwa == QLatin1String("Zakoncz") || p.nazwa == QLatin1String("DokumentPR")
                                                ? QStringLiteral("bb")
                                                : QStringLiteral("btn")) +
                                               QLatin1String(p.nazwa),
                                sTekst, a),
                       i / 4, i % 4);
        ++i;
    }
    QAction *zamknij = ui::namedAction(this, QStringLiteral("actZamknij"), QStringLiteral("Zamknij okno"), QKeySequence(Qt::Key_Escape));
    connect(zamknij, &QAction::triggered, this, [this] { close(); });
    dol->addWidget(przycisk(pnlBottom, QStringLiteral("btnZamknij"), QStringLiteral("Zamknij okno (Esc)"), zamknij), i / 4, i % 4);
    grdInwent->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(grdInwent, &QAbstractItemView::doubleClicked, this, [this] { vWybierz(); });

    auto *tytul = new QLabel(QStringLiteral("I N W E N T A R Y Z A C J A"), this);
    QFont f = tytul->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    tytul->setFont(f);
    tytul->setAlignment(Qt::AlignCenter);
    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(tytul);
    uklad->addWidget(grdInwent, 1);
    uklad->addWidget(pnlBottom);
    if (dmMain)
        dmMain->vAddWindowTab(this);
    vOdswiez();
}

TfrmInwentaryzacja::~TfrmInwentaryzacja()
{
    if (frmInwentaryzacja == this)
        frmInwentaryzacja = nullptr;
}

void TfrmInwentaryzacja::vOdswiez(int iNaId)
{
    if (!iNaId)
        iNaId = iBiezacyId();
    try {
        if (queInwent->active())
            queInwent->close();
        queInwent->setSql({QStringLiteral("SELECT a.*, m.NR_MAGAZYNU AS MAGAZYN_numer, m.NAZWA_MAGAZYNU AS MAGAZYN_nazwa "
                                          "FROM XQ_INWENTARYZACJA a LEFT JOIN KL_MAGAZYNY m ON m.ID = a.ID_MAGAZYNU "
                                          "WHERE a.ID > 0 ORDER BY a.DATA_INWENTARYZACJI, a.ID")});
        queInwent->open();
        vMaskiMagazynu(queInwent);
        if (iNaId > 0)
            queInwent->locate(QStringLiteral("ID"), iNaId);
    } catch (const std::exception &e) {
        ui::showMessage(this, QStringLiteral("frmInwentaryzacja->vOdswiez() \n\n") + fb::errorText(e));
    }
}

int TfrmInwentaryzacja::iBiezacyId() const
{
    if (!queInwent || !queInwent->active() || queInwent->isEmpty())
        return 0;
    const fb::Field &f = queInwent->fieldByName(QStringLiteral("ID"));
    return f.isNull() ? 0 : f.asInteger();
}

bool TfrmInwentaryzacja::bUprawnienie1510()
{
    const QString s = dmMain ? dmMain->sPobierzUprawnienieSpecjalne(1510) : QStringLiteral("Brak połączenia z bazą");
    if (s.isEmpty())
        return true;
    ui::MessageBox::show(this, QString(), s);
    return false;
}

void TfrmInwentaryzacja::vPodrzedne(ui::MdiChild *okno, std::function<void(std::function<void()>)> podlacz)
{
    setEnabled(false);
    pnlBottom->hide();
    podlacz([ten = QPointer<TfrmInwentaryzacja>(this)] {
        if (!ten)
            return;
        ten->setEnabled(true);
        ten->pnlBottom->show();
        ten->vOdswiez();
    });
    okno->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
}

void TfrmInwentaryzacja::vDodaj()
{
    if (!DMM || !DMM->bPrawo(this, kKlasa, 1))
        return;
    auto *o = new TfrmInwentaryzacjaOpis(this, 0);
    vPodrzedne(o, [o](std::function<void()> f) { o->poZamknieciu = std::move(f); });
}

void TfrmInwentaryzacja::vZmien()
{
    if (!DMM || !DMM->bPrawo(this, kKlasa, 1) || !iBiezacyId())
        return;
    auto *o = new TfrmInwentaryzacjaOpis(this, iBiezacyId());
    vPodrzedne(o, [o](std::function<void()> f) { o->poZamknieciu = std::move(f); });
}

void TfrmInwentaryzacja::vUsun()
{
    if (!bUprawnienie1510() || !DMM || !DMM->bPrawo(this, kKlasa, 3))
        return;
    const int iId = iBiezacyId();
    if (!iId)
        return;
    if (ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Usunąć całą wybraną inwentaryzację?"),
                             ui::MessageBox::Icon::Warning, ui::MessageBox::Buttons::YesNo) != ui::MessageBox::Button::Yes)
        return;
    const QString s = magazyn::sUsun(dmMain->dbGlowna, iId);
    if (!s.isEmpty())
        ui::MessageBox::show(this, QString(), s, ui::MessageBox::Icon::Error);
    vOdswiez();
}

void TfrmInwentaryzacja::vWybierz()
{
    const int iId = iBiezacyId();
    if (!iId)
        return;
    auto *o = new TfrmInwentaryzacjaPozycje(this, iId);
    vPodrzedne(o, [o](std::function<void()> f) { o->poZamknieciu = std::move(f); });
}

void TfrmInwentaryzacja::vZamknij()
{
    if (!DMM || !DMM->bPrawo(this, kKlasa, 1) || !iBiezacyId())
        return;
    auto *o = new TfrmZamknijInwentaryzacje(this, iBiezacyId());
    vPodrzedne(o, [o](std::function<void()> f) { o->poZamknieciu = std::move(f); });
}

void TfrmInwentaryzacja::vTworzDokumentyPR()
{
    if (!bUprawnienie1510())
        return;
    const int iId = iBiezacyId();
    if (!iId || !dmMain || !DMM)
        return;
    magazyn::Inwentaryzacja inw;
    if (!magazyn::bCzytaj(dmMain->dbGlowna, dmMain->tsnGlowna, iId, inw))
        return;
    if (!inw.bZamknieta()) {
        ui::MessageBox::show(this, QString(), QStringLiteral("Najpierw należy zamknąć INWENTARYZACJE ! "), ui::MessageBox::Icon::Error);
        return;
    }
    if (inw.tData.year() != inw.tRozliczenie.year()) {
        ui::MessageBox::show(this, QStringLiteral("Uwaga "),
                             QStringLiteral("Rok zakończenia inwentaryzacji nie jest zgodny z rokiem inwentaryzacji\n"
                                            " Doumenty (P+) i P(-) nie mogą być wystawione !"),
                             ui::MessageBox::Icon::Error);
        return;
    }
    const QString sMiesiac = inw.tRozliczenie.toString(QStringLiteral("MM-yyyy"));
    const QString sPytanie = QStringLiteral("Magazyn : ") + sNumerMagazynu(inw.iIdMagazynu) + QStringLiteral(" - ") +
                             sNazwaMagazynu(inw.iIdMagazynu) +
                             QStringLiteral("\n\nCzy wystawić dokumenty (P+)  (P-)   dla różnic inwentaryzacyjnych ?\n"
                                            " PR-ki będą utworzone z miesiącem :") +
                             sMiesiac;
    if (ui::MessageBox::show(this, QString(), sPytanie, ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo)
        != ui::MessageBox::Button::Yes)
        return;
    // The inventory's own warehouse and settlement month; the chosen warehouse's context stays.
    magazyn::UstawieniaPR u;
    u.iRokBazy = DMM->iRokBazy;
    u.iZakresNumeracji = DMM->iZakresNumeracji;
    u.idKontaJVOdchylen = DMM->iIdKontaJVOdchylen > 0 ? QVariant(DMM->iIdKontaJVOdchylen) : QVariant();
    magazyn::Blokady b;
    b.iRokBazy = DMM->iRokBazy;
    const magazyn::WynikPR w = magazyn::utworzDokumentyPR(dmMain->dbGlowna, b, u, dmMain->PobierzUzytkownik(), iId);
    if (!w.sBlad.isEmpty()) {
        ui::MessageBox::show(this, QString(),
                             w.sBlad + QStringLiteral("\n\nNiepoprawnie ukończona proceduta tworzenia dokumentów (P+) (P-)\n"
                                                      "Nie utworzono żadnego dokumentu."),
                             ui::MessageBox::Icon::Error);
        return;
    }
    for (const QString &sNazwa : w.braki)
        ui::MessageBox::show(this, QStringLiteral(" Uwaga !! "),
                             QStringLiteral("Brak żadanej ilości na stanie aby wystawić (P-) dla asortymentu:\n ") + sNazwa +
                                 QStringLiteral("\n\nSprawdź utworzony dokument (P-) !!!"),
                             ui::MessageBox::Icon::Warning);
    ui::MessageBox::show(this, QStringLiteral("Uwaga  : "),
                         QStringLiteral("W miesiącu :  ") + sMiesiac + QStringLiteral(" utworzono dokumenty") + w.sZnaczniki);
}

void TfrmInwentaryzacja::vAnulujZamkniecie()
{
    // Reopening lets the count change under documents already made: the inventory right too.
    if (!bUprawnienie1510() || !DMM || !DMM->bPrawo(this, kKlasa, 1))
        return;
    const int iId = iBiezacyId();
    if (!iId)
        return;
    if (ui::MessageBox::show(this, QStringLiteral("Anulowanie"), QStringLiteral("Czy anulowac zamknięcie inwentaryzacji"),
                             ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo) != ui::MessageBox::Button::Yes)
        return;
    const QString s = magazyn::sAnulujZamkniecie(dmMain->dbGlowna, iId);
    if (!s.isEmpty())
        ui::MessageBox::show(this, QStringLiteral("Uwaga"), s, ui::MessageBox::Icon::Error);
    vOdswiez(iId);
}

void TfrmInwentaryzacja::closing()
{
    if (dmMain) {
        dmMain->vZapiszGrid(grdInwent, kKlasa);
        dmMain->vRemoveWindowTab(this);
    }
    if (queInwent->active())
        queInwent->close();
}

// ---- the description ----

TfrmInwentaryzacjaOpis::TfrmInwentaryzacjaOpis(QWidget *owner, int id)
    : OknoInwentaryzacji(QStringLiteral("TfrmInwentaryzacjaOpis"), QSize(780, 365), QPoint(10, 40)), iId(id)
{
    if (auto *o = qobject_cast<ui::MdiChild *>(owner))
        setOwnerForm(o);
    setCaption(iId > 0 ? QStringLiteral("Inwentaryzacja -Zmiana ") : QStringLiteral("Inwentaryzacja -Dopis"));
    cmbMagazyn = ui::named(new QComboBox(this), QStringLiteral("cmbMagazyn"));
    edtData = ui::named(new QLineEdit(this), QStringLiteral("edtData"));
    edtOpis = ui::named(new QLineEdit(this), QStringLiteral("edtOpis"));
    edtRodzaj = ui::named(new QLineEdit(this), QStringLiteral("edtRodzaj"));
    edtOpis->setMaxLength(30);
    edtRodzaj->setMaxLength(30);
    for (int i = 0; i < 5; ++i) {
        edtSklad.push_back(ui::named(new QLineEdit(this), QStringLiteral("edtSklad%1").arg(i + 1)));
        edtOdpow.push_back(ui::named(new QLineEdit(this), QStringLiteral("edtOdpow%1").arg(i + 1)));
        edtSklad.back()->setMaxLength(50);
        edtOdpow.back()->setMaxLength(50);
    }
    cmbMagazyn->addItem(QString());
    m_magazyny.push_back(0);
    if (dmMain)
        if (auto q = TdmMain::sqlOtworz(dmMain->dbGlowna, dmMain->tsnGlowna,
                                        QStringLiteral("SELECT ID, NR_MAGAZYNU, NAZWA_MAGAZYNU FROM KL_MAGAZYNY WHERE ID > 0 "
                                                       "ORDER BY NR_MAGAZYNU"),
                                        {}, false))
            for (; !q->eof(); q->next()) {
                m_magazyny.push_back(q->field(0).asInteger());
                cmbMagazyn->addItem(q->field(1).asString() + QStringLiteral("  ") + q->field(2).asString());
            }
    if (iId > 0 && dmMain) {
        if (auto q = TdmMain::sqlOtworz(dmMain->dbGlowna, dmMain->tsnGlowna,
                                        QStringLiteral("SELECT ID_MAGAZYNU, DATA_INWENTARYZACJI, OPIS2, RODZAJ, SKLAD1, SKLAD2, "
                                                       "SKLAD3, SKLAD4, SKLAD5, ODPOW1, ODPOW2, ODPOW3, ODPOW4, ODPOW5 "
                                                       "FROM XQ_INWENTARYZACJA WHERE ID = ?"),
                                        {iId}, false);
            q && !q->eof()) {
            for (std::size_t i = 0; i < m_magazyny.size(); ++i)
                if (m_magazyny[i] == q->field(0).asInteger())
                    cmbMagazyn->setCurrentIndex(int(i));
            if (!q->field(1).isNull())
                edtData->setText(sys::formatDate(sFormatDaty(), q->field(1).asDateTime().date()));
            edtOpis->setText(q->field(2).asString());
            edtRodzaj->setText(q->field(3).asString());
            for (int i = 0; i < 5; ++i) {
                edtSklad[std::size_t(i)]->setText(q->field(4 + i).asString());
                edtOdpow[std::size_t(i)]->setText(q->field(9 + i).asString());
            }
        }
        cmbMagazyn->setEnabled(false);
        edtData->setEnabled(false);
    } else if (dmMain) {
        edtData->setText(sys::formatDate(sFormatDaty(), dmMain->PobierzProgramData().date()));
    }
    const auto zmiana = [this] { m_bZmiany = true; };
    for (QLineEdit *e : findChildren<QLineEdit *>())
        connect(e, &QLineEdit::textEdited, this, zmiana);
    connect(cmbMagazyn, &QComboBox::activated, this, zmiana);
    if (iId == 0)
        m_bZmiany = true; // a new row is being edited from the start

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
    f->addWidget(new QLabel(QStringLiteral("Magazyn:"), this), 0, 0);
    f->addWidget(cmbMagazyn, 0, 1);
    f->addWidget(new QLabel(QStringLiteral("Data inwentaryzacji"), this), 0, 2);
    f->addWidget(edtData, 0, 3);
    f->addWidget(new QLabel(QStringLiteral("Skład komisji inwentaryzacyjnej:"), this), 1, 0, 1, 2);
    f->addWidget(new QLabel(QStringLiteral("Osoby odpowiedzialne materialnie:"), this), 1, 2, 1, 2);
    for (int i = 0; i < 5; ++i) {
        f->addWidget(edtSklad[std::size_t(i)], 2 + i, 0, 1, 2);
        f->addWidget(edtOdpow[std::size_t(i)], 2 + i, 2, 1, 2);
    }
    f->addWidget(new QLabel(QStringLiteral("Opis inwentaryzacji:"), this), 7, 0);
    f->addWidget(edtOpis, 7, 1);
    f->addWidget(new QLabel(QStringLiteral("Rodzaj inwentaryzacji"), this), 7, 2);
    f->addWidget(edtRodzaj, 7, 3);
    auto *dol = new QHBoxLayout;
    dol->addStretch(1);
    dol->addWidget(przycisk(this, QStringLiteral("btnZapisz"), QStringLiteral("Zapisz (Ctrl+S)"), zapisz));
    dol->addWidget(przycisk(this, QStringLiteral("btnAnuluj"), QStringLiteral("Anuluj (Esc)"), anuluj));
    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(f);
    uklad->addStretch(1);
    uklad->addLayout(dol);
    vEnterPrzechodziDalej(this);
    if (dmMain)
        dmMain->vAddWindowTab(this);
}

bool TfrmInwentaryzacjaOpis::bZapisz()
{
    if (!dmMain)
        return false;
    QString sBledy;
    int iNr = 0;
    const int iMag = m_magazyny.at(std::size_t(std::max(0, cmbMagazyn->currentIndex())));
    if (iMag <= 0)
        sBledy += QString::number(++iNr) + QStringLiteral(".Brak magazynu !\n");
    const QDate tData = dataZTekstu(edtData->text());
    if (!tData.isValid())
        sBledy += QString::number(++iNr) + QStringLiteral(".Brak daty inwentaryzacji !\n");
    if (!sBledy.isEmpty()) {
        ui::MessageBox::show(this, QStringLiteral("Znaleziono błędy !! "), QStringLiteral(" Błędy: \n") + sBledy,
                             ui::MessageBox::Icon::Error);
        return false;
    }
    magazyn::Opis o;
    o.iIdMagazynu = iMag;
    o.tData = tData;
    o.sOpis = edtOpis->text();
    o.sRodzaj = edtRodzaj->text();
    for (int i = 0; i < 5; ++i) {
        o.sklad << edtSklad[std::size_t(i)]->text();
        o.odpow << edtOdpow[std::size_t(i)]->text();
    }
    int iNowe = 0;
    const QString s = magazyn::sZapiszOpis(dmMain->dbGlowna, iId, o, &iNowe);
    m_bZmiany = false;
    if (!s.isEmpty()) {
        ui::MessageBox::show(this, QString(), s, ui::MessageBox::Icon::Error);
        return true; // the editor closes all the same, nothing saved
    }
    if (iNowe)
        iId = iNowe;
    m_bZapisane = true;
    return true;
}

bool TfrmInwentaryzacjaOpis::canClose()
{
    if (!m_bZmiany)
        return true;
    const auto odp = ui::MessageBox::show(this, QString(), QStringLiteral("Czy Zapisać zmiany w Inwentaryzacji ?"),
                                          ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo);
    if (odp == ui::MessageBox::Button::Yes)
        return bZapisz();
    m_bZmiany = false;
    return true;
}

void TfrmInwentaryzacjaOpis::closing()
{
    if (dmMain)
        dmMain->vRemoveWindowTab(this);
    if (poZamknieciu)
        poZamknieciu();
}

// ---- the closing ----

TfrmZamknijInwentaryzacje::TfrmZamknijInwentaryzacje(QWidget *owner, int id)
    : OknoInwentaryzacji(QStringLiteral("TfrmZamknijInwentaryzacje"), QSize(440, 290), QPoint(300, 100)), iId(id)
{
    if (auto *o = qobject_cast<ui::MdiChild *>(owner))
        setOwnerForm(o);
    setCaption(QStringLiteral("Zamknięcie - Inwentaryzacji"));
    magazyn::Inwentaryzacja inw;
    if (dmMain)
        magazyn::bCzytaj(dmMain->dbGlowna, dmMain->tsnGlowna, iId, inw);
    auto *pnlMagazyn = ui::named(new QLabel(QStringLiteral("Magazyn : ") + sNumerMagazynu(inw.iIdMagazynu), this),
                                 QStringLiteral("pnlMagazyn"));
    edtDataRozliczenia = ui::named(new QLineEdit(this), QStringLiteral("edtDataRozliczenia"));
    if (inw.tRozliczenie.isValid())
        edtDataRozliczenia->setText(sys::formatDate(sFormatDaty(), inw.tRozliczenie));
    auto *uwaga = ui::named(new QPlainTextEdit(this), QStringLiteral("memUwaga"));
    uwaga->setReadOnly(true);
    uwaga->setLineWrapMode(QPlainTextEdit::NoWrap);
    uwaga->setPlainText(QStringLiteral("             Uwaga:\n\n"
                                       "             Po zamknięciu ( rozliczeniu ) inwentaryzacji\n"
                                       "             nie będzie można dokonywać żadnych zmian.\n\n"
                                       "             Jeżeli wystąpiły NADWYŻKI lub NIEDOBORY\n"
                                       "             Funkcja:  (-Twórz dokument P+  P-)  utworzy odpowiedni \n"
                                       "             dokument   w  miesiącu  zamknięcia inwentaryzacji."));
    QAction *zamknij = ui::namedAction(this, QStringLiteral("actZamknijInw"), QStringLiteral("Zamknij"));
    QAction *anuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Anuluj"), QKeySequence(Qt::Key_Escape));
    connect(zamknij, &QAction::triggered, this, [this] { vZamknij(); });
    connect(anuluj, &QAction::triggered, this, [this] { close(); });
    auto *btnZamknij = przycisk(this, QStringLiteral("btnZamknij"), QStringLiteral("Zamknij"), zamknij);
    btnZamknij->setToolTip(QStringLiteral("Zamknij inwentaryzcję "));
    auto *data = new QHBoxLayout;
    data->addWidget(new QLabel(QStringLiteral("Zamykamy \ninwentaryzację z dniem :"), this));
    data->addWidget(edtDataRozliczenia);
    auto *dol = new QHBoxLayout;
    dol->addWidget(btnZamknij);
    dol->addWidget(przycisk(this, QStringLiteral("btnAnuluj"), QStringLiteral("Anuluj (Esc)"), anuluj));
    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(pnlMagazyn);
    uklad->addLayout(data);
    uklad->addWidget(uwaga, 1);
    uklad->addLayout(dol);
    if (dmMain)
        dmMain->vAddWindowTab(this);
}

void TfrmZamknijInwentaryzacje::vZamknij()
{
    if (!dmMain)
        return;
    magazyn::Inwentaryzacja inw;
    if (!magazyn::bCzytaj(dmMain->dbGlowna, dmMain->tsnGlowna, iId, inw))
        return;
    if (inw.bZamknieta()) {
        ui::MessageBox::show(this, QString(), QStringLiteral("Inwentaryzacja już zamknięta !"), ui::MessageBox::Icon::Error);
        return;
    }
    if (edtDataRozliczenia->text().trimmed().isEmpty())
        return;
    const QDate t = dataZTekstu(edtDataRozliczenia->text());
    if (!t.isValid() || t <= inw.tData) {
        ui::MessageBox::show(this, QString(), QStringLiteral("Data rozliczenia nie może byc mniejsza od daty Inwentaryzacji!"),
                             ui::MessageBox::Icon::Error);
        return;
    }
    if (t.year() != inw.tData.year()
        && ui::MessageBox::show(this, QStringLiteral("Uwaga "),
                                QStringLiteral("Ponieważ rok zakończenia inwentaryzacji nie jest zgodny z rokiem inwentaryzacji\n"
                                               "to nie będzie możliwe automatyczne tworzenie (P+) (P-)\n  Czy akceptujesz ?"),
                                ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo)
               != ui::MessageBox::Button::Yes) {
        edtDataRozliczenia->clear();
        return;
    }
    const QString s = magazyn::sZamknij(dmMain->dbGlowna, iId, t);
    if (!s.isEmpty()) {
        ui::MessageBox::show(this, QString(), s, ui::MessageBox::Icon::Error);
        return;
    }
    ui::MessageBox::show(this, QString(),
                         QStringLiteral("Zamknięto inwentaryzacje !\nJeśli chcesz wystawic dokument PR - wykonaj funkcję -> "
                                        "Utwórz dokument PR"));
    close();
}

void TfrmZamknijInwentaryzacje::closing()
{
    if (dmMain)
        dmMain->vRemoveWindowTab(this);
    if (poZamknieciu)
        poZamknieciu();
}
