#include "tfrmfzg.h"

#include "poleszukania.h"
#include "tdmm.h"
#include "wspolne.h"

#include "corelib/cdane.h"
#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"

#include <fb/datasource.h>
#include <fb/error.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The columns of the invoice list and what orders the statement by each: the look-ups by their
// joined tables' columns, every other by the invoice's own column.
struct KolumnaFZ {
    const char *pole, *wyrazenie;
    bool bTekst;
};
constexpr KolumnaFZ kKolumnyFZ[] = {
    {"KOMPLET_PZ", "a.KOMPLET_PZ", false},          {"NR_FAKTURY", "a.NR_FAKTURY", true},
    {"NR_WLASNY", "a.NR_WLASNY", true},             {"NUMER_DOK_look", "j.NUMER_DOK", true},
    {"KONTRAHENT_NAZWA", "b.PELNA", true},          {"KONTRAHENT_NIP", "b.NIP", true},
    {"DATA_WYSTAWIENIA", "a.DATA_WYSTAWIENIA", false}, {"DATA_WPLYNIECIA", "a.DATA_WPLYNIECIA", false},
    {"NETTO_REJ", "a.NETTO_REJ", false},            {"VAT_REJ", "a.VAT_REJ", false},
    {"BRUTTO_REJ", "a.BRUTTO_REJ", false},          {"ID", "a.ID", false},
    {"DOKUMENT_WALUTOWY", "a.DOKUMENT_WALUTOWY", false}, {"AUTO_DEKRETACJA", "a.AUTO_DEKRETACJA", false},
    {"SPOSOB_ZAPLATY", "a.SPOSOB_ZAPLATY", true},   {"TERMIN_ZAPLATY", "a.TERMIN_ZAPLATY", false},
    {"DATA_DODANIA", "a.DATA_DODANIA", false},      {"DODAL", "a.DODAL", true},
    {"ZMIENIL", "a.ZMIENIL", true},                 {"DATA_ZMIANY", "a.DATA_ZMIANY", false},
    {"ID_DOKUMENTU_JV", "a.ID_DOKUMENTU_JV", false},
};

const KolumnaFZ *kolumnaFZ(const QString &sPole)
{
    for (const KolumnaFZ &k : kKolumnyFZ)
        if (sPole == QLatin1String(k.pole))
            return &k;
    return nullptr;
}

} // namespace

TfrmFZG::TfrmFZG(QWidget *glowka)
    : ui::MdiChild(QStringLiteral("TfrmFZG")), m_glowka(glowka)
{
    m_lista.sSortuj = m_lista.sSzukana = QStringLiteral("NR_FAKTURY");
    m_lista.sPolaCheckbox = QStringLiteral("AUTO_DEKRETACJA,DOKUMENT_WALUTOWY");
    if (auto *o = qobject_cast<ui::MdiChild *>(glowka))
        setOwnerForm(o);
    setCaption(QStringLiteral("PZ->Faktury Zakupu"));
    auto zapytanie = [this](const char *nazwa, fb::DataSource **zrodlo) {
        auto *q = new fb::Query(this);
        q->setObjectName(QLatin1String(nazwa));
        if (dmMain)
            sesjaMain()->vPrzydzielDane(q, sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, false);
        *zrodlo = new fb::DataSource(this);
        (*zrodlo)->setDataSet(q);
        return q;
    };
    queFZ = zapytanie("queFZ", &dscFZ);
    quePZ = zapytanie("quePZ", &dscPZ);
    grdFZ = ui::named(new ui::DBGrid(this), QStringLiteral("grdFZ"));
    grdFZ->setDataSource(dscFZ);
    grdFZ->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdFZ->setColumns({ui::GridColumn(QStringLiteral("KOMPLET_PZ"), QStringLiteral("PZ"), 30),
                       ui::GridColumn(QStringLiteral("NR_FAKTURY"), QStringLiteral("Nr Faktury"), 110),
                       ui::GridColumn(QStringLiteral("NR_WLASNY"), QStringLiteral("Nr wlasny"), 90),
                       ui::GridColumn(QStringLiteral("NUMER_DOK_look"), QStringLiteral("Dok .JV"), 70),
                       ui::GridColumn(QStringLiteral("KONTRAHENT_NAZWA"), QStringLiteral("Kontrahent"), 180),
                       ui::GridColumn(QStringLiteral("KONTRAHENT_NIP"), QStringLiteral("NIP"), 100),
                       ui::GridColumn(QStringLiteral("DATA_WYSTAWIENIA"), QStringLiteral("Data wystaw."), 90),
                       ui::GridColumn(QStringLiteral("DATA_WPLYNIECIA"), QStringLiteral("Data wpływu"), 90),
                       ui::GridColumn(QStringLiteral("DOKUMENT_WALUTOWY"), QStringLiteral("Walutowy"), 60),
                       ui::GridColumn(QStringLiteral("AUTO_DEKRETACJA"), QStringLiteral("Dekrety"), 60),
                       ui::GridColumn(QStringLiteral("NETTO_REJ"), QStringLiteral("Netto"), 90),
                       ui::GridColumn(QStringLiteral("VAT_REJ"), QStringLiteral("VAT"), 80),
                       ui::GridColumn(QStringLiteral("BRUTTO_REJ"), QStringLiteral("Brutto"), 90),
                       ui::GridColumn(QStringLiteral("SPOSOB_ZAPLATY"), QStringLiteral("Sposób zapłaty"), 60),
                       ui::GridColumn(QStringLiteral("TERMIN_ZAPLATY"), QStringLiteral("Termin zapłaty."), 90),
                       ui::GridColumn(QStringLiteral("DATA_DODANIA"), QStringLiteral("Data dodania"), 90),
                       ui::GridColumn(QStringLiteral("DODAL"), QStringLiteral("Dodał"), 70),
                       ui::GridColumn(QStringLiteral("ZMIENIL"), QStringLiteral("Zmienił"), 70),
                       ui::GridColumn(QStringLiteral("DATA_ZMIANY"), QStringLiteral("Data zmiany"), 90),
                       ui::GridColumn(QStringLiteral("ID_DOKUMENTU_JV"), QStringLiteral("Id dok. JV"), 60),
                       ui::GridColumn(QStringLiteral("ID"), QStringLiteral("ID"), 50)});
    const magazyn::PoleSzukania pole = magazyn::poleSzukania(this);
    edtTekst = pole.edtTekst;
    btnCzysc = pole.btnCzysc;
    connect(btnCzysc, &QToolButton::clicked, this, [this] { vCzyscSzukanie(); });
    m_obsluga.vPodlaczSiatke(grdFZ, edtTekst, [this](ui::GridColumn *k) { vSortuj(k->fieldName); });
    m_obsluga.klawisze.enter = [this] { vWybierz(); };
    m_obsluga.klawisze.czysc = [this] { vCzyscSzukanie(); };
    // Shift with an arrow: the neighbouring column sorts ascending and is searched.
    m_obsluga.klawisze.kolumna = [this](const QString &) {
        const QString sNowa = m_lista.sSzukana;
        m_lista.sSortuj.clear();
        vSortuj(sNowa);
    };
    // Keys typed into the search field search as those typed into the list.
    edtTekst->installEventFilter(this);
    grdPZ = ui::named(new ui::DBGrid(this), QStringLiteral("grdPZ"));
    grdPZ->setDataSource(dscPZ);
    grdPZ->setColumns({ui::GridColumn(QStringLiteral("MAGAZYN_opis"), QStringLiteral("Mag."), 45),
                       ui::GridColumn(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("Nr PZ"), 60),
                       ui::GridColumn(QStringLiteral("DATA_DOKUMENTU"), QStringLiteral("Data PZ"), 90),
                       ui::GridColumn(QStringLiteral("WARTOSC"), QStringLiteral("Wartość"), 90)});
    queFZ->afterScroll = [this](fb::DataSet &) {
        vPokazPZ();
        vOdswiezSzczegoly();
    };
    // The current invoice's details, read-only, beside the list.
    pnlRecord = ui::named(new QWidget(this), QStringLiteral("pnlRecord"));
    {
        auto *siatka = new QGridLayout(pnlRecord);
        siatka->setContentsMargins(0, 0, 0, 0);
        const struct {
            const char *pole, *etykieta;
        } szczegoly[] = {{"NR_FAKTURY", "Nr faktury:"},     {"NR_WLASNY", "Nr własny:"},       {"NUMER_DOK_look", "Dok. JV:"},
                         {"KONTRAHENT_NAZWA", "Kontrahent:"}, {"KONTRAHENT_NIP", "NIP:"},        {"SPOSOB_ZAPLATY", "Sposób zapłaty:"},
                         {"DATA_WYSTAWIENIA", "Data wystawienia:"}, {"DATA_WPLYNIECIA", "Data wpływu:"},
                         {"TERMIN_ZAPLATY", "Termin zapłaty:"}, {"NETTO_REJ", "Netto:"},         {"VAT_REJ", "VAT:"},
                         {"BRUTTO_REJ", "Brutto:"}};
        int i = 0;
        for (const auto &sz : szczegoly) {
            auto *wartosc = new QLabel(pnlRecord);
            wartosc->setObjectName(QStringLiteral("lbl_") + QLatin1String(sz.pole));
            wartosc->setTextInteractionFlags(Qt::TextSelectableByMouse);
            m_szczegoly.insert(QLatin1String(sz.pole), wartosc);
            siatka->addWidget(new QLabel(QString::fromUtf8(sz.etykieta), pnlRecord), i / 3, (i % 3) * 2);
            siatka->addWidget(wartosc, i / 3, (i % 3) * 2 + 1);
            ++i;
        }
        siatka->setColumnStretch(1, 1);
        siatka->setColumnStretch(3, 1);
        siatka->setColumnStretch(5, 1);
    }
    btnSzczegoly = ui::named(new QToolButton(this), QStringLiteral("btnSzczegoly"));
    btnSzczegoly->setText(QStringLiteral("Szczegóły"));
    btnSzczegoly->setToolTip(QStringLiteral("Ukryj / pokaż szczegóły"));
    btnSzczegoly->setCheckable(true);
    btnSzczegoly->setChecked(true);
    connect(btnSzczegoly, &QToolButton::toggled, this, &TfrmFZG::vPokazSzczegoly);
    cmbOkres = ui::named(new QComboBox(this), QStringLiteral("cmbOkres"));
    cmbOkres->addItem(QStringLiteral("Wszystkie okresy"), 0);
    if (dmMain)
        if (auto q = CSesja::sqlOtworz(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                                        QStringLiteral("SELECT ID, NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID > 0 ORDER BY ID"), {}, false))
            for (; !q->eof(); q->next())
                cmbOkres->addItem(q->field(1).asString(), q->field(0).value());
    cmbOkres->setCurrentIndex(DMM ? std::max(0, cmbOkres->findData(DMM->iMcBiezacy)) : 0);
    connect(cmbOkres, &QComboBox::activated, this, [this] { vOdswiez(); });
    spbNiekomplet = ui::named(new QPushButton(QStringLiteral("FZ"), this), QStringLiteral("spbNiekomplet"));
    spbNiekomplet->setToolTip(QStringLiteral("Faktury niekompletne/pokaż/ukryj"));
    connect(spbNiekomplet, &QPushButton::clicked, this, [this] { vPrzelaczNiekompletne(); });
    lblNiekomplet = ui::named(new QLabel(this), QStringLiteral("lblNiekomplet"));
    auto *actWybierz = ui::namedAction(this, QStringLiteral("actWybierz"), QStringLiteral("Wybierz"), QKeySequence(Qt::Key_F10));
    auto *actZamknij = ui::namedAction(this, QStringLiteral("actZamknij"), QStringLiteral("Zamknij"), QKeySequence(Qt::Key_Escape));
    connect(actWybierz, &QAction::triggered, this, [this] { vWybierz(); });
    connect(actZamknij, &QAction::triggered, this, [this] { close(); });
    connect(grdFZ, &QAbstractItemView::doubleClicked, this, [this] { vWybierz(); });
    // The list's menu: its columns (the sort and search column stays shown) and a fresh read.
    auto *actKolumny = ui::namedAction(this, QStringLiteral("actKolumny"), QStringLiteral("Lista kolumn"),
                                       QKeySequence(Qt::CTRL | Qt::Key_L));
    connect(actKolumny, &QAction::triggered, this, [this] {
        if (dmMain)
            dmMain->vColumnList(m_lista.sSortuj, m_lista.sSzukana);
    });
    auto *actOdswiez = ui::namedAction(this, QStringLiteral("actOdswiez"), QStringLiteral("Odśwież listę"), QKeySequence());
    connect(actOdswiez, &QAction::triggered, this, [this] { vOdswiez(); });
    grdFZ->addAction(actKolumny);
    grdFZ->addAction(actOdswiez);
    grdFZ->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *btnWybierz = ui::named(new QPushButton(QStringLiteral("Wybierz (F10)"), this), QStringLiteral("btnWybierz"));
    auto *btnZamknij = ui::named(new QPushButton(QStringLiteral("Zamknij (Esc)"), this), QStringLiteral("btnZamknij"));
    connect(btnWybierz, &QPushButton::clicked, actWybierz, &QAction::trigger);
    connect(btnZamknij, &QPushButton::clicked, actZamknij, &QAction::trigger);
    auto *gora = new QHBoxLayout;
    gora->addWidget(new QLabel(QStringLiteral("Okres:"), this));
    gora->addWidget(cmbOkres);
    gora->addWidget(spbNiekomplet);
    gora->addWidget(lblNiekomplet, 1);
    gora->addWidget(btnSzczegoly);
    auto *szukaj = new QHBoxLayout;
    szukaj->addWidget(new QLabel(QStringLiteral("Szybkie wyszukiwanie"), this));
    szukaj->addWidget(edtTekst, 1);
    szukaj->addWidget(btnCzysc);
    auto *podzial = new QSplitter(Qt::Vertical, this);
    podzial->addWidget(grdFZ);
    auto *pz = new QWidget(podzial);
    auto *pzUklad = new QVBoxLayout(pz);
    pzUklad->setContentsMargins(0, 0, 0, 0);
    pzUklad->addWidget(new QLabel(QStringLiteral("PZ-tki przypisane do faktury:"), pz));
    pzUklad->addWidget(grdPZ);
    podzial->addWidget(pz);
    podzial->setStretchFactor(0, 3);
    auto *dol = new QHBoxLayout;
    dol->addStretch(1);
    dol->addWidget(btnWybierz);
    dol->addWidget(btnZamknij);
    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(gora);
    uklad->addLayout(szukaj);
    uklad->addWidget(pnlRecord);
    uklad->addWidget(podzial, 1);
    uklad->addLayout(dol);
    resize(750, 600);
    if (dmMain)
        oknaMain()->vAddWindowTab(this);
    vOdswiez();
}

TfrmFZG::~TfrmFZG() = default;

void TfrmFZG::vOdswiez()
{
    bWczytaj(QStringLiteral("frmFZG->actSQLExecute(...) \n\n"));
}

bool TfrmFZG::bWczytaj(const QString &sBlad)
{
    const int iId = queFZ->active() && !queFZ->isEmpty() ? queFZ->fieldByName(QStringLiteral("ID")).asInteger() : 0;
    // The order comes from the list's own columns, never from typed text.
    const KolumnaFZ *k = kolumnaFZ(m_lista.sSortuj);
    if (!k)
        k = kolumnaFZ(QStringLiteral("NR_FAKTURY"));
    try {
        if (queFZ->active())
            queFZ->close();
        const int iOkres = cmbOkres->currentData().toInt();
        queFZ->setSql({QStringLiteral("SELECT a.*, b.PELNA AS KONTRAHENT_NAZWA, b.NIP AS KONTRAHENT_NIP, "
                                      "b.KOD_JV AS KONTRAHENT_KOD_JV, j.NUMER_DOK AS NUMER_DOK_look FROM DOK_FZ a "
                                      "LEFT JOIN KL_KONTAKT b ON b.ID = a.ID_KONTRAHENTA "
                                      "LEFT JOIN JV_DOKUMENTY j ON j.ID = a.ID_DOKUMENTU_JV WHERE a.ID > 0"),
                       iOkres > 0 ? QStringLiteral(" AND a.ID_OKRESU = :OKRES") : QStringLiteral(" AND a.ID_OKRESU > 0"),
                       bNiekompletne ? QStringLiteral(" AND a.KOMPLET_PZ = 0") : QString(),
                       QStringLiteral(" ORDER BY ") + m_lista.sPorzadek(QLatin1String(k->wyrazenie), k->bTekst)
                           + QStringLiteral(", a.ID")});
        if (iOkres > 0)
            queFZ->paramByName(QStringLiteral("OKRES")).setValue(iOkres);
        queFZ->open();
        vMaskiMagazynu(queFZ);
        if (iId > 0)
            queFZ->locate(QStringLiteral("ID"), iId);
        vPokazPZ();
        vOdswiezSzczegoly();
        return true;
    } catch (const std::exception &e) {
        ui::showMessage(this, sBlad + fb::errorText(e));
        return false;
    }
}

void TfrmFZG::vSortuj(const QString &sPole)
{
    // Only the list's own columns order it.
    if (!kolumnaFZ(sPole))
        return;
    m_lista.bKliknieto(sPole);
    m_lista.sSzukana = sPole;
    m_obsluga.vCzysc();
    // Nothing is typed to find a check box: the search field hides while one is searched.
    edtTekst->setVisible(!TdmMain::bPoleCheckbox(m_lista.sPolaCheckbox, sPole));
    if (!bWczytaj(QStringLiteral("frmFZG->grdTitleClick() \n\n"))) {
        // Back to the order that worked, so the list is not left empty.
        m_lista.vCofnijSortowanie();
        m_lista.sSzukana = m_lista.sSortuj;
        edtTekst->setVisible(!TdmMain::bPoleCheckbox(m_lista.sPolaCheckbox, m_lista.sSzukana));
        bWczytaj(QStringLiteral("frmFZG->actSQLExecute(...) \n\n"));
        return;
    }
    for (int i = 0; i < grdFZ->dataColumnCount(); ++i)
        if (grdFZ->dataColumnAt(i).fieldName == sPole)
            grdFZ->setSelectedIndex(i);
    grdFZ->repaintCells();
}

void TfrmFZG::vCzyscSzukanie()
{
    m_obsluga.vCzysc();
    vOdswiez();
}

bool TfrmFZG::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (isVisible() && isEnabled()
        && (m_obsluga.bObsluz(obiekt, zdarzenie) || (obiekt == edtTekst && m_obsluga.klawisze.bObsluz(zdarzenie))))
        return true;
    return ui::MdiChild::eventFilter(obiekt, zdarzenie);
}

void TfrmFZG::vPokazPZ()
{
    try {
        if (quePZ->active())
            quePZ->close();
        quePZ->setSql({QStringLiteral("select a.ID_KODU_DOK, a.NR_DOKUMENTU, a.ID_FAKTURY, a.ID_MAGAZYNU, a.DATA_DOKUMENTU, "
                                      "a.WARTOSC, b.ID, b.NR_MAGAZYNU as MAGAZYN_opis from XQ_DOKUMENTY a, KL_MAGAZYNY b "
                                      "where a.ID_KODU_DOK = 1 AND a.ID_FAKTURY = :FAKTURA AND a.ID_MAGAZYNU = b.ID")});
        quePZ->paramByName(QStringLiteral("FAKTURA"))
            .setValue(queFZ->active() && !queFZ->isEmpty() ? queFZ->fieldByName(QStringLiteral("ID")).asInteger() : 0);
        quePZ->open();
        vMaskiMagazynu(quePZ);
    } catch (const std::exception &e) {
        ui::showMessage(this, fb::errorText(e));
    }
}

void TfrmFZG::vPokazSzczegoly(bool bPokaz)
{
    pnlRecord->setVisible(bPokaz);
    {
        const QSignalBlocker b(btnSzczegoly);
        btnSzczegoly->setChecked(bPokaz);
    }
    if (bPokaz)
        vOdswiezSzczegoly();
}

void TfrmFZG::vOdswiezSzczegoly()
{
    if (!pnlRecord || !pnlRecord->isVisibleTo(this))
        return;
    const bool bWiersz = queFZ->active() && !queFZ->isEmpty();
    for (auto it = m_szczegoly.cbegin(); it != m_szczegoly.cend(); ++it) {
        const fb::Field *f = bWiersz ? queFZ->findField(it.key()) : nullptr;
        it.value()->setText(f ? TdmMain::sTekstKomorki(*f) : QString());
    }
}

QString TfrmFZG::sSzczegol(const QString &sPole) const
{
    const QLabel *l = m_szczegoly.value(sPole);
    return l ? l->text() : QString();
}

void TfrmFZG::vPrzelaczNiekompletne()
{
    bNiekompletne = !bNiekompletne;
    lblNiekomplet->setText(bNiekompletne ? QStringLiteral("Faktury niekompletne") : QString());
    vOdswiez();
}

void TfrmFZG::vWybierz()
{
    if (!queFZ->active() || queFZ->isEmpty()) {
        ui::MessageBox::show(this, QStringLiteral("Uwaga"), QStringLiteral("Pusty zbiór faktur !"), ui::MessageBox::Icon::Error);
        close();
        return;
    }
    const QString sNr = DMM ? DMM->queXQ->fieldByName(QStringLiteral("NR_DOKUMENTU")).asString() : QString();
    if (ui::MessageBox::show(this, QString(), QStringLiteral("Czy PZ o numerze : ") + sNr + QStringLiteral(" \n przypisać do tej faktury ?"),
                             ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo)
            == ui::MessageBox::Button::Yes
        && poWyborze) {
        const fb::Field &k = queFZ->fieldByName(QStringLiteral("ID_KONTRAHENTA"));
        try {
            poWyborze(queFZ->fieldByName(QStringLiteral("ID")).asInteger(), k.isNull() ? 0 : k.asInteger(),
                      queFZ->fieldByName(QStringLiteral("NR_FAKTURY")).asString());
        } catch (const std::exception &e) {
            ui::showMessage(this, fb::errorText(e));
        }
    }
    close();
}

void TfrmFZG::closing()
{
    if (m_glowka)
        m_glowka->setEnabled(true);
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
    if (queFZ->active())
        queFZ->close();
    if (quePZ->active())
        quePZ->close();
}
