/*
 * Shows the accounting documents in a list narrowed by a period tree, a booking choice and a user
 * filter, with a strip that repeats the current document's main fields. Each of the three narrows
 * the list through one condition line that vOdswiez rebuilds, while a click on a column title
 * replaces only the order line. Work on a document goes out to dmFinanse and its objAdmin, after
 * which the list is read again or the strip refreshed. The editor returns through Tag and
 * iAktywacja, which FormActivate evaluates when the window becomes active again.
 */
#include "tfrmdokumenty.h"

#include "bases/tfrmqzzest.h"
#include "cjvadmin.h"
#include "tdmfinanse.h"

#include "corelib/cdane.h"
#include "printouts/tdmrep.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/transaction.h>
#include <fb/updatesql.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/imagelist.h>
#include <ui/mdi.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

// Points to the register built last: the constructor sets it and the destructor clears it.
TfrmDokumenty *frmDokumenty = nullptr;

namespace {

const QString kKlasa = QStringLiteral("TfrmDokumenty");
const QString kPolaCheckbox = QStringLiteral("ZABLOKOWANY,ZAKSIEGOWANY,KOMPLETNY,SYSTEMOWY,");
// An incomplete document's "Poprawny" cell.
const QColor kNiekompletny(217, 83, 71);

// Keeps the grid away from the query while its statement changes.
struct OdlaczonaSiatka {
    ui::DBGrid *siatka;
    fb::DataSource *zrodlo;
    OdlaczonaSiatka(ui::DBGrid *s, fb::DataSource *z) : siatka(s), zrodlo(z) { siatka->setDataSource(nullptr); }
    ~OdlaczonaSiatka() { siatka->setDataSource(zrodlo); }
};

} // namespace

// The order of the steps matters. vBudujOkno creates the booking choice and the period tree, which
// the lines after it use, and the condition and the statement must be ready before the query is
// opened. Without dmMain or dmFinanse the window is still built, but the list stays closed.
TfrmDokumenty::TfrmDokumenty(QWidget *owner) : TfrmQZGrid(owner, false, kKlasa)
{
    frmDokumenty = this;
    tsnData = new fb::Transaction(this);
    tsnData->setObjectName(QStringLiteral("tsnData"));
    // The list is closed and opened again within the same transaction, and read committed lets
    // each opening see what other users have committed in the meantime. With nowait a lock
    // conflict raises an error at once instead of holding up the window.
    tsnData->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    tsnData->setDefaultAction(fb::Transaction::Action::RollbackRetaining);
    queData = new fb::Query(this);
    queData->setObjectName(QStringLiteral("queData"));
    dscData = new fb::DataSource(this);
    dscData->setObjectName(QStringLiteral("dscData"));
    dscData->setDataSet(queData);

    vBudujOkno();

    sSzukana = QStringLiteral("NUMER_DOK");
    bRosnaco = true;
    sPolaCheckbox = kPolaCheckbox;
    m_filtr.iId = 0;
    m_filtr.sWarunek.clear();
    rgKsiegowanie->setItemIndex(0);
    const int iOkres = dmMain ? dmMain->PobierzOkresJV() : 0;
    vBudujDrzewo();
    // Set by hand because vBudujDrzewo selects the period's node with the tree's signals blocked,
    // so vWybranoOkres does not run. For period 5 the text is " a.ID_OKRESU = 5".
    sWarunekOkresu = QStringLiteral(" a.ID_OKRESU = ") + QString::number(iOkres);

    // The list of lines is a fixed layout: vOdswiez replaces the condition line by its index and
    // vKliknietoTytul the order line, so each must remain a single string in its place. The
    // condition b.ID = a.RODZAJ_ID is not met where the join found no kind, so documents without a
    // matching kind are not listed even though the join is a left one.
    queData->setSql(QStringList{
        // The document is the outer side of the join, so the server can hand the first rows
        // over along the order's index.
        QStringLiteral("SELECT a.*,b.KOD FROM JV_DOKUMENTY a LEFT JOIN JV_KODY_DOK b ON b.ID = a.RODZAJ_ID"),
        QStringLiteral(" where a.RODZAJ_ID = b.ID AND ") + sWarunekOkresu,
        dmFinanse && dmFinanse->bNumerRdok ? QStringLiteral(" order by ") + CStanListy::sPoPolsku(QStringLiteral("a.numer_dok")) + QLatin1Char(' ')
                                           : QStringLiteral(" order by a.indeks_rdok "),
        QString()});
    if (dmMain && dmFinanse) {
        fb::Database *baza = dmFinanse->bazaDla(nullptr);
        try {
            tsnData->setDefaultDatabase(baza);
            dmMain->vPrzydzielDane(queData, baza, tsnData, false);
            upOwnDok = dmMain->updStworzUpdate(this, dmFinanse->updDok, QStringLiteral("upOwnDok"));
            queData->setUpdateObject(upOwnDok);
            // The first screen only: a long register is not read to its end on opening.
            queData->open();
            dmMain->vPodstawMaskaDouble(queData, QString());
            dmMain->vPodstawMaskaTime(queData);
        } catch (const std::exception &e) {
            ui::showMessage(this, QStringLiteral("frmDokumenty->actSQL(...) \n\n") + TdmMain::sOpisBledu(e));
        }
        dmMain->vUpdateSQL(this, queData->sql());
    }
    // Connected only now, so the grid does not follow the query while it is being set up and
    // opened. If the opening failed, the window still appears and FormActivate tries again.
    grdGrid->setDataSource(dscData);
    vPokazBiezacy();

    setCaption(QStringLiteral("Dokumenty księgowe "));
    setMinimumSize(900, 600);
    resize(900, 600);
}

TfrmDokumenty::~TfrmDokumenty()
{
    // The list goes before its transaction.
    grdGrid->setDataSource(nullptr);
    queData->setUpdateObject(nullptr);
    // An exception leaving a destructor would end the program, so errors from closing the query or
    // ending the transaction are swallowed here.
    try {
        queData->close();
        if (tsnData->active())
            tsnData->endByDefaultAction();
    } catch (...) {
    }
    // A newer register may have taken over the pointer, and closing the older one must not clear
    // it.
    if (frmDokumenty == this)
        frmDokumenty = nullptr;
}

// Builds the actions, the tree, the grid and the strip and connects their handlers. It runs while
// the query is still closed, so handlers that read the list have to cope with a closed query, as
// iBiezacyId and vPokazBiezacy do.
void TfrmDokumenty::vBudujOkno()
{
    auto akcja = [this](const char *nazwa, const QString &tekst, const QKeySequence &klawisz,
                        const QString &podpowiedz = {}) {
        return ui::namedAction(this, QLatin1String(nazwa), tekst, klawisz, podpowiedz);
    };
    // The base's list actions under this window's names and captions.
    actDodajDokumenKsiegowy = actDodaj;
    actDodaj->setObjectName(QStringLiteral("actDodajDokumenKsiegowy"));
    actDodaj->setText(QStringLiteral("Dodaj dokument księgowy"));
    actZmienDokumentKsiegowy = actZmien;
    actZmien->setObjectName(QStringLiteral("actZmienDokumentKsiegowy"));
    actZmien->setText(QStringLiteral("&Zmień  dokument księgowy"));
    actUsunDokumentKsiegowy = actUsun;
    actUsun->setObjectName(QStringLiteral("actUsunDokumentKsiegowy"));
    actUsun->setText(QStringLiteral("&Usuń  dokument księgowy"));
    // The constructor passes false for choice to the base, so this window does not serve as a
    // picker and has nothing to choose for.
    actWybierz->setVisible(false);

    actZaksieguj = akcja("actZaksieguj", QStringLiteral("Zaksięguj"), QKeySequence(Qt::CTRL | Qt::Key_K));
    actKlonujDokument = akcja("actKlonujDokument", QStringLiteral("Klonuj dokument"), {});
    actKontrola = akcja("actKontrola", QStringLiteral("Kontrola dokumentów"), QKeySequence(Qt::CTRL | Qt::Key_F11));
    actWykazDekretow = akcja("actWykazDekretow", QStringLiteral("Wykaz dekretów na kontach"), QKeySequence(Qt::Key_F11),
                             QStringLiteral("F11 - Wykaz dekretów na kontach"));
    actZaksiegujKompletne = akcja("actZaksiegujKompletne", QStringLiteral("Zaksięguj kompletne"),
                                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K));
    actPrzelaczKsieg = akcja("actPrzelaczKsieg", QStringLiteral("Przełącz zaksięgowane/niezaksięgowane"),
                             QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P));
    connect(actZaksieguj, &QAction::triggered, this, [this] { vZaksieguj(); });
    connect(actKlonujDokument, &QAction::triggered, this, [this] { vKlonuj(); });
    connect(actKontrola, &QAction::triggered, this, [this] { vKontrola(); });
    connect(actWykazDekretow, &QAction::triggered, this, [this] { vWykazDekretow(); });
    connect(actZaksiegujKompletne, &QAction::triggered, this, [this] { vZaksiegujKompletne(); });
    // Steps through the three positions in a circle: from 0 to 1, from 1 to 2, and from 2 back to
    // 0, since (2 + 1) % 3 = 0.
    connect(actPrzelaczKsieg, &QAction::triggered, this, [this] {
        rgKsiegowanie->setItemIndex((rgKsiegowanie->itemIndex() + 1) % rgKsiegowanie->pozycje().size());
        vOdswiez();
    });

    // The base's refresh and re-read actions work on an editor's dataset; here they work on the
    // register's own list (the filter actions reach it through queFiltrowana).
    actOdswiez->disconnect(this);
    actSQL->disconnect(this);
    // The two actions differ in what they run: refresh opens the present statement again, while
    // re-read first rebuilds the condition from the tree, the booking choice and the filter.
    connect(actOdswiez, &QAction::triggered, this, [this] { vOdswiezListe(); });
    connect(actSQL, &QAction::triggered, this, [this] { vOdswiez(); });

    PopUp->addSeparator();
    for (QAction *a : {actZaksieguj, actZaksiegujKompletne, actPrzelaczKsieg, actKlonujDokument, actKontrola,
                       actWykazDekretow, actExcel})
        PopUp->addAction(a);

    // The posting list's button at the left of the bottom bar.
    ui::ImageList *przyciski = dmMain ? dmMain->PobierzPrzyciski() : nullptr;
    const qz::PrzyciskKlawisza wykaz = qz::przycisk(pnlBottom, actWykazDekretow, QStringLiteral("btnWykazDekretow"),
                                                    QStringLiteral("lblWykazDekretow"), QStringLiteral("F11"),
                                                    przyciski, 32);
    QWidget *pasek = qz::pasekPrzyciskow(QStringLiteral("tlbWykaz"), {wykaz});
    pasek->setParent(pnlBottom);
    if (auto *dol = qobject_cast<QHBoxLayout *>(pnlBottom->layout())) {
        dol->setContentsMargins(4, 0, 4, 0);
        dol->insertWidget(0, pasek);
    }

    // Period tree.
    treeOkresy = ui::named(new QTreeWidget(pnlLeft), QStringLiteral("treeOkresy"));
    treeOkresy->setHeaderHidden(true);
    treeOkresy->setColumnCount(1);
    treeOkresy->setSelectionMode(QAbstractItemView::SingleSelection);
    treeOkresy->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // This class's eventFilter handles only the search line itself, so the tree's events pass on
    // to the base filter.
    treeOkresy->installEventFilter(this);
    TdmMain::vRysujDrzewkoPrzez(treeOkresy);
    auto *lewy = new QVBoxLayout(pnlLeft);
    lewy->setContentsMargins(0, 0, 0, 0);
    lewy->addWidget(treeOkresy);
    // A click re-reads the list even on the node that is already current. Moving through the tree
    // with the keyboard arrives as a change of the current item, which counts only while the tree
    // has the focus, so a selection made by code from elsewhere starts no re-read.
    connect(treeOkresy, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *w) { vWybranoOkres(w); });
    connect(treeOkresy, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *w) {
        if (treeOkresy->hasFocus())
            vWybranoOkres(w);
    });
    splLeft->setSizes({170, 730});

    // The booking criterion above the grid.
    rgKsiegowanie = ui::named(new TQZGrupaWyboru, QStringLiteral("rgKsiegowanie"));
    rgKsiegowanie->vUstawPozycje(
        {QStringLiteral("Wszystkie"), QStringLiteral("Niezaksięgowane"), QStringLiteral("Zaksięgowane")}, 3);
    connect(rgKsiegowanie, &TQZGrupaWyboru::kliknieto, this, [this] { vOdswiez(); });
    auto *lista = new QWidget;
    auto *listaUklad = new QVBoxLayout(lista);
    listaUklad->setContentsMargins(0, 0, 0, 0);
    listaUklad->setSpacing(2);
    listaUklad->addWidget(rgKsiegowanie);
    listaUklad->addWidget(grdGrid, 1);
    splBottom->insertWidget(0, lista);
    splBottom->setStretchFactor(0, 1);

    // The field names have to match the columns of the query. They are also what vKliknietoTytul
    // puts into the ORDER BY line, where KOD is the one name taken from the joined table b.
    grdGrid->setColumns({{QStringLiteral("ID"), QStringLiteral("ID"), 50},
                         {QStringLiteral("ZAKSIEGOWANY"), QStringLiteral("Zaksięg."), 55},
                         {QStringLiteral("KOMPLETNY"), QStringLiteral("Poprawny"), 55},
                         {QStringLiteral("KOD"), QStringLiteral("Rodzaj"), 50},
                         {QStringLiteral("RODZAJ_ID"), QStringLiteral("Typ "), 40, false},
                         {QStringLiteral("ID_OKRESU"), QStringLiteral("Okres"), 40, false},
                         {QStringLiteral("NUMER_DOK"), QStringLiteral("Dokument "), 120},
                         {QStringLiteral("INDEKS_GL"), QStringLiteral("Nr"), 50, false},
                         {QStringLiteral("INDEKS_RDOK"), QStringLiteral("Typ nr"), 50, false},
                         {QStringLiteral("SUMA_MA"), QStringLiteral("Suma MA"), 100},
                         {QStringLiteral("SUMA_WINIEN"), QStringLiteral("Suma WN"), 100},
                         {QStringLiteral("DATA_DOKUMENTU"), QStringLiteral("Data dok."), 75},
                         {QStringLiteral("DATA_WPROWADZENIA"), QStringLiteral("Data wprow."), 75},
                         {QStringLiteral("DATA_KSIEGOWANIA"), QStringLiteral("Data księg."), 75},
                         {QStringLiteral("ZABLOKOWANY"), QStringLiteral("Blokada"), 50},
                         {QStringLiteral("SYSTEMOWY"), QStringLiteral("Systemowy"), 60},
                         {QStringLiteral("OPIS"), QStringLiteral("Opis"), 200},
                         {QStringLiteral("DODAL"), QStringLiteral("Dodał"), 60},
                         {QStringLiteral("DATA_DODANIA"), QStringLiteral("Data dodania"), 75},
                         {QStringLiteral("ZMIENIL"), QStringLiteral("Zmienił"), 60},
                         {QStringLiteral("DATA_ZMIANY"), QStringLiteral("Data zmiany"), 75},
                         {QStringLiteral("NR_DZIENNIKA"), QStringLiteral("Nr dziennika"), 70},
                         {QStringLiteral("IMPORT_INFO"), QStringLiteral("Import Info"), 90},
                         {QStringLiteral("SUMA_WINIEN_P"), QStringLiteral("Suma WN pozab."), 100},
                         {QStringLiteral("SUMA_MA_P"), QStringLiteral("Suma MA pozab."), 100}});
    grdGrid->onDrawColumnCell = [this](QPainter &p, const QRect &r, int iKolumna, ui::GridColumn *k,
                                       const ui::GridDrawState &stan) {
        if (!dmMain)
            return;
        // The field is looked up only for the KOMPLETNY column of an open query, so the other
        // columns go straight to the general drawing below.
        fb::Field *kompletny = k && k->fieldName == QLatin1String("KOMPLETNY") && queData->active()
                                   ? queData->findField(QStringLiteral("KOMPLETNY"))
                                   : nullptr;
        bool bNiekompletny = false;
        // The row being painted is usually not the current one, so its value is read inside
        // visitRow. Only a stored 0 marks the document as incomplete; a null is drawn like the
        // other cells.
        if (kompletny)
            queData->visitRow(stan.row, [&] { bNiekompletny = !kompletny->isNull() && kompletny->asInteger() == 0; });
        if (bNiekompletny) {
            // The painter is shared with the cells drawn afterwards, so the brush and the pen are
            // put back.
            p.save();
            p.setBrush(kNiekompletny);
            p.setPen(Qt::NoPen);
            dmMain->vRysujCheckbox(p, r, false);
            p.restore();
            return;
        }
        dmMain->vKolory(grdGrid, p, r, k, stan, iKolumna, bRosnaco, sSzukana, sSzukana, sPolaCheckbox);
    };
    // A call that carries a field concerns that one field and is ignored. A call without one
    // stands for a change of the record or the list, and then the strip has to be filled again.
    connect(dscData, &fb::DataSource::dataChanged, this, [this](fb::Field *pole) {
        if (pole)
            return;
        if (isVisible() && dmMain)
            dmMain->OnDataChange(dscData, grdGrid);
        vPokazBiezacy();
    });
    // textEdited reports only what the user types, so a text set from code starts no search.
    connect(edtTekst, &QLineEdit::textEdited, this, [this](const QString &s) {
        if (isVisible())
            vSzukajNumeru(s);
    });

    // The current document's strip.
    auto *dane = new QGridLayout(pnlPodglad);
    dane->setContentsMargins(6, 4, 6, 4);
    dane->setHorizontalSpacing(8);
    auto pole = [this](const char *nazwa) {
        auto *e = ui::named(new QLineEdit(pnlPodglad), QString::fromLatin1(nazwa));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    // These check boxes only show values. They ignore the mouse and take no focus, so they cannot
    // be switched, yet they are not greyed out as disabled ones would be.
    auto znacznik = [this](const char *nazwa, const QString &tekst) {
        auto *c = ui::named(new QCheckBox(tekst, pnlPodglad), QString::fromLatin1(nazwa));
        c->setAttribute(Qt::WA_TransparentForMouseEvents);
        c->setFocusPolicy(Qt::NoFocus);
        c->setLayoutDirection(Qt::RightToLeft);
        return c;
    };
    edtDataWprowadzenia = pole("edtDataWprowadzenia");
    edtDataDokumentu = pole("edtDataDokumentu");
    edtDataKsiegowania = pole("edtDataKsiegowania");
    edtKwotaWn = pole("edtKwotaWn");
    edtKwotaMa = pole("edtKwotaMa");
    edtOpis = pole("edtOpis");
    for (QLineEdit *e : {edtKwotaWn, edtKwotaMa})
        e->setAlignment(Qt::AlignRight);
    chbZaksiegowany = znacznik("chbZaksiegowany", QStringLiteral("Zaksięgowany :"));
    chbBlokada = znacznik("chbBlokada", QStringLiteral("Blokada :"));
    chbKompletny = znacznik("chbKompletny", QStringLiteral("Kompletny :"));
    chbSystemowy = znacznik("chbSystemowy", QStringLiteral("Systemowy:"));
    auto etykieta = [this](const QString &t) { return new QLabel(t, pnlPodglad); };
    dane->addWidget(etykieta(QStringLiteral("Data wprow. : ")), 0, 0);
    dane->addWidget(edtDataWprowadzenia, 0, 1);
    dane->addWidget(etykieta(QStringLiteral("Data dokumentu")), 1, 0);
    dane->addWidget(edtDataDokumentu, 1, 1);
    dane->addWidget(etykieta(QStringLiteral("Data ksieg. : ")), 2, 0);
    dane->addWidget(edtDataKsiegowania, 2, 1);
    dane->addWidget(etykieta(QStringLiteral("Kwota WN:")), 0, 2);
    dane->addWidget(edtKwotaWn, 0, 3);
    dane->addWidget(etykieta(QStringLiteral("Kwota MA:")), 1, 2);
    dane->addWidget(edtKwotaMa, 1, 3);
    dane->addWidget(etykieta(QStringLiteral("Opis")), 2, 2);
    dane->addWidget(edtOpis, 2, 3, 1, 3);
    dane->addWidget(chbZaksiegowany, 0, 4);
    dane->addWidget(chbBlokada, 1, 4);
    dane->addWidget(chbKompletny, 0, 5);
    dane->addWidget(chbSystemowy, 1, 5);
    dane->setColumnStretch(3, 1);
    dane->setColumnMinimumWidth(1, 90);
    pnlPodglad->setMinimumHeight(84);
    pnlPodglad->setMaximumHeight(96);
    vPokazPodglad(true);
    vPokazLewyPanel(true);

    edtTekst->installEventFilter(this);
}

// Fills the tree with one root for all periods and below it the periods with IDs 0 to 12, then
// selects the program's current period. If that period is not found or cannot be read, the root
// stays selected.
void TfrmDokumenty::vBudujDrzewo()
{
    treeOkresy->clear();
    auto *korzen = new QTreeWidgetItem(treeOkresy, QStringList{QStringLiteral("Wszyskie ")});
    // The value -1 stands for all periods. Zero would not do, because 0 is the ID of a real
    // period, the one shown with the prefix BO.
    korzen->setData(0, Qt::UserRole, -1);
    const int iOkres = dmMain ? dmMain->PobierzOkresJV() : 0;
    QTreeWidgetItem *wybrany = korzen;
    if (dmMain && dmFinanse) {
        try {
            // When the constructor calls this, tsnData has no database yet and is not active, so
            // the periods are read in dmMain's transaction.
            auto s = TdmMain::sqlOtworz(dmFinanse->bazaDla(nullptr), tsnData->active() ? tsnData : dmMain->tsnGlowna,
                                        QStringLiteral("SELECT ID,NAZWA FROM JV_ROK_OBRACHUNKOWY WHERE ID>=0 AND ID<=12 "
                                                       "ORDER BY ID"),
                                        {}, true);
            while (s && s->open() && !s->eof()) {
                const int iId = s->field(0).asInteger();
                const QString sNazwa = s->field(1).asString();
                auto *w = new QTreeWidgetItem(korzen, QStringList{iId == 0 ? QStringLiteral("BO ") + sNazwa : sNazwa});
                w->setData(0, Qt::UserRole, iId);
                if (iId == iOkres)
                    wybrany = w;
                s->next();
            }
        } catch (const std::exception &e) {
            ui::showMessage(this, TdmMain::sOpisBledu(e));
        }
    }
    treeOkresy->expandAll();
    // Without the blocker, selecting the node could reach vWybranoOkres and read the list again
    // while the tree is only being built.
    const QSignalBlocker blokada(treeOkresy);
    treeOkresy->setCurrentItem(wybrany);
}

// Turns the node into the period condition and reads the list again. Node 4 gives " a.ID_OKRESU =
// 4", and the root with -1 gives an empty text, which vOdswiez leaves out. The node is null when
// the tree has no current item, for instance after it was cleared.
void TfrmDokumenty::vWybranoOkres(QTreeWidgetItem *wezel)
{
    if (!wezel)
        return;
    vCzysc();
    const int iStan = wezel->data(0, Qt::UserRole).toInt();
    sWarunekOkresu = iStan < 0 ? QString() : QStringLiteral(" a.ID_OKRESU = ") + QString::number(iStan);
    vOdswiez();
}

int TfrmDokumenty::iKsiegowanie() const
{
    return rgKsiegowanie->itemIndex();
}

void TfrmDokumenty::vUstawKsiegowanie(int iPozycja)
{
    rgKsiegowanie->setItemIndex(iPozycja);
}

QStringList TfrmDokumenty::sKsiegowaniePozycje() const
{
    return rgKsiegowanie->pozycje();
}

// Returns 0 for a closed or empty list and for a null ID. Callers therefore test for less than 1
// before they work on a document.
int TfrmDokumenty::iBiezacyId() const
{
    if (!queData->active() || queData->isEmpty())
        return 0;
    const fb::Field *pole = queData->findField(QStringLiteral("ID"));
    return pole && !pole->isNull() ? pole->asInteger() : 0;
}

// Reads the list again in one of two ways. After a click on a title the statement is already
// changed, so it is only closed and opened; otherwise the condition line is put together anew from
// the booking choice, the period and the filter. In both cases the document in iIdDokumentu is
// looked up afterwards, and the grid is connected again before the strip is filled.
void TfrmDokumenty::vOdswiez()
{
    // An ID set beforehand by the caller wins, since the caller may already have closed the query
    // and with it lost the current row. Otherwise the current document is kept.
    if (iIdDokumentu < 1)
        iIdDokumentu = iBiezacyId();
    {
        OdlaczonaSiatka odlaczona(grdGrid, dscData);
        try {
            if (bPoSortowaniu) {
                queData->close();
                queData->open();
                if (iIdDokumentu > 0)
                    queData->locate(QStringLiteral("ID"), iIdDokumentu, fb::LocateOptions{true, false});
                bPoSortowaniu = false;
            } else {
                // Starts with the join condition, so every further part can simply be added with
                // AND. With "Niezaksięgowane" chosen and period 3, the line asks for b.ID =
                // a.RODZAJ_ID, a.ZAKSIEGOWANY=0 and a.ID_OKRESU = 3.
                QString sWarunek = QStringLiteral(" WHERE b.ID = a.RODZAJ_ID ");
                if (rgKsiegowanie->itemIndex() == 1)
                    sWarunek += QStringLiteral(" AND a.ZAKSIEGOWANY=0 ");
                else if (rgKsiegowanie->itemIndex() == 2)
                    sWarunek += QStringLiteral(" AND a.ZAKSIEGOWANY=1 ");
                if (!sWarunekOkresu.isEmpty())
                    sWarunek += QStringLiteral(" AND ") + sWarunekOkresu;
                if (m_filtr.bWlaczony())
                    sWarunek += QStringLiteral(" AND ") + m_filtr.sWarunek;
                queData->close();
                queData->sql()[kLiniaWarunku] = sWarunek;
                queData->open();
                if (iIdDokumentu > 0)
                    queData->locate(QStringLiteral("ID"), iIdDokumentu);
            }
            if (dmMain) {
                dmMain->vPodstawMaskaDouble(queData, QString());
                dmMain->vPodstawMaskaTime(queData);
            }
        } catch (const std::exception &e) {
            // Left set, the flag would make the next call skip the condition and so ignore a newly
            // chosen period or filter.
            bPoSortowaniu = false;
            ui::showMessage(this, QStringLiteral("frmDokumenty->actSQL(...) \n\n") + TdmMain::sOpisBledu(e));
        }
    }
    // The ID serves one re-read only; kept, it would pull a later one back to this document.
    iIdDokumentu = 0;
    vPokazBiezacy();
}

// Opens the same statement again and returns to the current document. The condition line is not
// rebuilt, so the period, the booking choice, the filter and the order stay as the last change of
// the statement left them.
void TfrmDokumenty::vOdswiezListe()
{
    iIdDokumentu = iBiezacyId();
    OdlaczonaSiatka odlaczona(grdGrid, dscData);
    try {
        queData->close();
        queData->open();
        if (iIdDokumentu > 0)
            queData->locate(QStringLiteral("ID"), iIdDokumentu);
        if (dmMain) {
            dmMain->vPodstawMaskaDouble(queData, QString());
            dmMain->vPodstawMaskaTime(queData);
        }
    } catch (const std::exception &e) {
        ui::showMessage(this, QStringLiteral("frmDokumenty->actSQL(...) \n\n") + TdmMain::sOpisBledu(e));
    }
    iIdDokumentu = 0;
}

// Sorts by the clicked column: it writes the new order line, has vOdswiez open the query and then
// brings the search field, the selected column and the controls above the grid into line with it.
void TfrmDokumenty::vKliknietoTytul(ui::GridColumn *kolumna)
{
    if (!kolumna || !queData->active())
        return;
    const ui::GridColumn k = *kolumna; // the collection may be rebuilt by the re-read
    const QString sPole = k.fieldName;
    try {
        // The name becomes part of the statement's text, so it must belong to a field of the query
        // and also pass as a plain identifier.
        fb::Field *pole = queData->findField(sPole);
        if (!pole || !qz::bIdentyfikator(sPole))
            return;
        // Taken before the query is closed below, because a closed query has no current document
        // and vOdswiez could no longer find it.
        iIdDokumentu = iBiezacyId();
        bPoSortowaniu = true;
        // Gets both the clicked field and the previous one, so sSzukana may take the new name only
        // after this call.
        const bool bKierunek = bKliknieto(sPole, sSzukana);
        // Both tables are in the statement, so the name needs its alias: KOD becomes " b.KOD",
        // while OPIS becomes " a.OPIS".
        const QString sWyrazenie = sPole == QLatin1String("KOD") ? QStringLiteral(" b.KOD") : QStringLiteral(" a.") + sPole;
        const QString sStrona = bKierunek ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
        QString sLinia;
        // When documents carry plain sequence numbers, without a mask, the order goes by
        // INDEKS_RDOK instead of the shown number; descending gives "ORDER BY a.INDEKS_RDOK DESC".
        if (sPole == QLatin1String("NUMER_DOK") && dmFinanse && !dmFinanse->bNumerRdok && dmFinanse->sMaskaDok.isEmpty())
            sLinia = QStringLiteral("ORDER BY a.INDEKS_RDOK") + sStrona;
        else
            sLinia = sKlauzula(pole, sWyrazenie, bKierunek);
        queData->close();
        queData->sql()[kLiniaSortowania] = sLinia;
        vCzysc();
        vOdswiez();
        sSzukana = sPole;
        for (int i = 0; i < grdGrid->dataColumnCount(); ++i)
            if (grdGrid->dataColumnAt(i).fieldName == sSzukana) {
                grdGrid->setSelectedIndex(i);
                break;
            }
        if (dmMain)
            dmMain->vGenerateControls(pnlTop, grdGrid, k, sPolaCheckbox);
    } catch (const std::exception &e) {
        // The error may have come before vOdswiez used the flag up, and the next ordinary re-read
        // must build its condition again.
        bPoSortowaniu = false;
        ui::showMessage(this, QStringLiteral("dmFinanse->grdTitleClick() \n\n") + TdmMain::sOpisBledu(e));
    }
}

void TfrmDokumenty::vSzukajNumeru(const QString &sTekst)
{
    // With plain sequence numbers the typed number is looked up as the whole document number.
    if (sSzukana != QLatin1String("NUMER_DOK") || !dmFinanse || dmFinanse->bNumerRdok || !dmFinanse->sMaskaDok.isEmpty()
        || sTekst.isEmpty() || !queData->active())
        return;
    OdlaczonaSiatka odlaczona(grdGrid, dscData);
    // This runs at every typed character, so a failed look-up stays silent instead of opening a
    // message each time.
    try {
        queData->locate(QStringLiteral("NUMER_DOK"), sTekst, fb::LocateOptions{true, false});
    } catch (const std::exception &) {
    }
}

// True while the keyboard is in the search line or in the period tree. vZmien and vUsun then do
// nothing, so a key meant for those controls does not open or delete the current document. With no
// focused widget the answer is false.
bool TfrmDokumenty::bFokusPozaSiatka() const
{
    const QWidget *f = QApplication::focusWidget();
    return f && (f == edtTekst || f == treeOkresy || treeOkresy->isAncestorOf(f));
}

void TfrmDokumenty::vDodaj()
{
    vOtworzEdytor(false);
}

void TfrmDokumenty::vZmien()
{
    if (bFokusPozaSiatka() || iBiezacyId() < 1)
        return;
    vOtworzEdytor(true);
}

void TfrmDokumenty::vOtworzEdytor(bool bEdycja)
{
    if (!qz::bMaPrawo(this, kKlasa, qz::Prawo::DopisEdycja) || !dmFinanse)
        return;
    iIdDokumentu = iBiezacyId();
    // Both values are set before the editor opens. FormActivate takes 1 as a return from the
    // editor and a Tag above 0 as the saved document, so a Tag left from an earlier save has to be
    // cleared. A negative result means that no return is to be expected, and the mark is
    // withdrawn.
    iAktywacja = 1;
    Tag = 0;
    // The editor disables the register while it is open and hands the saved document's ID
    // back in Tag when it closes (0 when nothing was saved); FormActivate then shows it.
    if (dmFinanse->iDokumentKsiegowyTekst(this, queData, iIdDokumentu, bEdycja, QString(), QString()) < 0)
        iAktywacja = 0;
}

// The rights are asked for only once a document is current and the keyboard is in neither the
// search line nor the tree. Afterwards the strip is filled again, as another row may have become
// current.
void TfrmDokumenty::vUsun()
{
    if (bFokusPozaSiatka() || iBiezacyId() < 1 || !dmFinanse)
        return;
    if (!qz::bMaPrawo(this, kKlasa, qz::Prawo::Usuwanie))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    dmFinanse->iUsunDokumentJV(queData, -1);
    QApplication::restoreOverrideCursor();
    vPokazBiezacy();
    grdGrid->setFocus();
}

void TfrmDokumenty::vZaksieguj()
{
    if (!dmFinanse || !dmFinanse->objAdmin || !dmMain)
        return;
    if (!qz::bMaPrawo(this, kKlasa, qz::Prawo::DopisEdycja))
        return;
    // The cursor moves on only if the call reports success and the row itself now reads as booked;
    // otherwise it stays on the document.
    if (dmFinanse->objAdmin->iZaksiegujDokument(queData, dmMain->PobierzUzytkownik(), dmMain->PobierzProgramData(), true)
        && queData->fieldByName(QStringLiteral("ZAKSIEGOWANY")).asInteger() == 1) {
        // Down the list, so that Ctrl+K can be pressed document after document.
        const int iNr = queData->recNo();
        queData->next();
        // On the last row next() reaches the end without changing the record number. Setting that
        // number again puts the cursor back on the row, so on document 8 of 8 it stays on 8.
        if (queData->eof() && queData->recNo() == iNr)
            queData->setRecNo(iNr);
    }
    vPokazBiezacy();
    grdGrid->viewport()->update();
}

void TfrmDokumenty::vZaksiegujKompletne()
{
    if (!dmFinanse || !dmFinanse->objAdmin || !dmMain)
        return;
    if (!qz::bMaPrawo(this, kKlasa, qz::Prawo::DopisEdycja))
        return;
    // Passes the program's current period, which may differ from the one selected in the tree. The
    // list is read again only when the result is above 0.
    if (dmFinanse->objAdmin->iZaksiegujKompletne(dmMain->PobierzOkresJV(), dmMain->PobierzUzytkownik(),
                                                 dmMain->PobierzProgramData(), true)
        > 0)
        vOdswiezListe();
}

void TfrmDokumenty::vKlonuj()
{
    const int iId = iBiezacyId();
    if (iId < 1 || !dmFinanse || !dmMain)
        return;
    if (!qz::bMaPrawo(this, kKlasa, qz::Prawo::DopisEdycja))
        return;
    if (ui::MessageBox::show(this, QStringLiteral("Potwierdź klonowanie"),
                             QStringLiteral("Czy chcesz sklonować dokument do aktualnego okresu "),
                             ui::MessageBox::Icon::Warning, ui::MessageBox::Buttons::YesNo)
        != ui::MessageBox::Button::Yes)
        return;
    // The copy is meant for the program's current period, while the list keeps its own condition
    // and its current document. The copy therefore shows up only if the listed period and filter
    // include it, and the cursor stays on the source.
    dmFinanse->iKlonujDokument(iId, dmMain->PobierzOkresJV());
    vOdswiezListe();
}

// Returns an empty text when no filter is chosen or its description cannot be built. The
// description's lines are joined without a separator.
QString TfrmDokumenty::sOpisFiltra() const
{
    if (m_filtr.iId <= 0 || !dmMain)
        return {};
    const std::unique_ptr<QStringList> linie = dmMain->BuildUserDefFilter(m_filtr.iId);
    return linie ? linie->join(QString()) : QString();
}

void TfrmDokumenty::vWykazDekretow()
{
    if (!dmFinanse)
        return;
    // The first condition is there so that the others can follow with AND. For period 3 without a
    // filter the text asks for a.ID>0 and a.ID_OKRESU = 3. The conditions keep the alias a, under
    // which the documents are read here.
    QString sWarunek = QStringLiteral("a.ID>0 ");
    if (!sWarunekOkresu.isEmpty())
        sWarunek += QStringLiteral(" AND ") + sWarunekOkresu + QLatin1Char(' ');
    if (m_filtr.bWlaczony())
        sWarunek += QStringLiteral(" AND ") + m_filtr.sWarunek;
    QTreeWidgetItem *wezel = treeOkresy->currentItem();
    const QString sOkres = wezel && wezel->data(0, Qt::UserRole).toInt() > 0 ? wezel->text(0) : QStringLiteral("Wszystkie");
    // The list enables the register again when it closes; a refused list leaves it enabled.
    setEnabled(false);
    dmFinanse->vWykazDekretowModalne(this, iBiezacyId(), sWarunek, sOkres, sOpisFiltra(), tsnData);
}

void TfrmDokumenty::vKontrola()
{
    if (dmFinanse)
        dmFinanse->vDokumentyKontrolaMDI(this, queData, false);

}

// Fills the list handed to the print window. The parameters come first and their order is fixed:
// the period, the current document's ID and the PARAMS_END mark, for example 3, 57 and PARAMS_END.
// The readable lines about sorting, period, booking choice and filter follow the mark.
void TfrmDokumenty::vPrzygotujWydruk()
{
    // The same list serves every print of this window, so the lines of the previous one have to go
    // first.
    lstWydruk->clear();
    QTreeWidgetItem *wezel = treeOkresy->currentItem();
    const int iStan = wezel ? wezel->data(0, Qt::UserRole).toInt() : -1;
    *lstWydruk << QString::number(iStan) << QString::number(iBiezacyId()) << QStringLiteral("PARAMS_END");
    if (dmMain) {
        dmMain->vDodajWydrukSortowanie(lstWydruk, grdGrid, sSzukana, bRosnaco);
        dmMain->vDodajWydrukMiesiacZamk(lstWydruk);
    }
    if (wezel)
        *lstWydruk << (iStan <= 0 ? QStringLiteral(" Okres : WSZYSTKIE") : QStringLiteral(" OKRES ") + wezel->text(0));
    if (rgKsiegowanie->itemIndex() == 1)
        *lstWydruk << QStringLiteral("Dokumenty niezaksięgowane.");
    else if (rgKsiegowanie->itemIndex() == 2)
        *lstWydruk << QStringLiteral("Dokumenty zaksięgowane.");
    if (m_filtr.iId > 0 && dmMain)
        if (const std::unique_ptr<QStringList> linie = dmMain->BuildUserDefFilter(m_filtr.iId))
            *lstWydruk << *linie;
}

void TfrmDokumenty::vDrukuj()
{
    // Created at the first print and kept for the next ones. It has to exist before
    // vPrzygotujWydruk, which uses it without a check.
    if (!lstWydruk)
        lstWydruk = new QStringList;
    vPrzygotujWydruk();
    if (dmRep)
        dmRep->ShowSelectWindow(this, this, queData, lstWydruk);
}

void TfrmDokumenty::vDrzewko()
{
    if (treeOkresy->hasFocus())
        grdGrid->setFocus();
    else
        treeOkresy->setFocus();
}

void TfrmDokumenty::vHelp()
{
    if (dmMain)
        dmMain->ShowHelpWindow(this, QStringLiteral("HTML/J_V/Dokumenty.html"));
}

// Acts on what iAktywacja says about the activation: 1 is a return from the editor, 100 asks for
// the filter and a value below -99 puts the focus on the grid. The mark is cleared at the end, so
// an ordinary activation afterwards only opens a closed list and refreshes the strip.
void TfrmDokumenty::FormActivate()
{
    // While the editor is open the register is disabled; an activation then is none of the
    // user's and must not use up the editor's pending hand-back.
    if (!isEnabled())
        return;
    if (iAktywacja == 1 && Tag > 0) {
        // The editor handed back the document it saved: the list shows it current.
        grdGrid->viewport()->update();
        OdlaczonaSiatka odlaczona(grdGrid, dscData);
        try {
            // The statement is unchanged, so the saved document can be found only if it meets the
            // condition now in force.
            queData->close();
            queData->open();
            queData->locate(QStringLiteral("ID"), Tag);
            if (dmMain) {
                dmMain->vPodstawMaskaDouble(queData, QString());
                dmMain->vPodstawMaskaTime(queData);
            }
        } catch (const std::exception &e) {
            ui::showMessage(this, QStringLiteral("frmDokumenty->actSQL(...) \n\n") + TdmMain::sOpisBledu(e));
        }
    } else if (iAktywacja == 100) {
        // Cleared before the call, so that an activation arriving while vFiltr runs does not find
        // 100 and start it again.
        iAktywacja = 0;
        vFiltr();
    } else if (iAktywacja < -99) {
        grdGrid->setFocus();
    }
    // Back from the editor, the keyboard is on the list's row it was opened from or saved,
    // not in the first field of the window.
    if (iAktywacja == 1)
        grdGrid->setFocus();
    iAktywacja = 0;
    // Gives a list that was left closed, for instance by a failed opening in the constructor,
    // another try at each activation. The failure is silent here because a message each time would
    // get in the way; without a database there is nothing to open.
    if (!queData->active() && queData->database()) {
        try {
            queData->open();
        } catch (const std::exception &) {
        }
    }
    vPokazBiezacy();
}

// Copies the current row to the strip. A closed or empty list, or a field that the query lacks,
// gives empty texts and cleared check boxes, so no values of an earlier document remain. A check
// box is set only by a value of exactly 1.
void TfrmDokumenty::vPokazBiezacy()
{
    const bool bJest = queData->active() && !queData->isEmpty();
    auto tekst = [&](const char *sPole) {
        const fb::Field *f = bJest ? queData->findField(QLatin1String(sPole)) : nullptr;
        return f ? f->displayText() : QString();
    };
    auto znak = [&](const char *sPole) {
        const fb::Field *f = bJest ? queData->findField(QLatin1String(sPole)) : nullptr;
        return f && !f->isNull() && f->asInteger() == 1;
    };
    edtDataWprowadzenia->setText(tekst("DATA_WPROWADZENIA"));
    edtDataDokumentu->setText(tekst("DATA_DOKUMENTU"));
    edtDataKsiegowania->setText(tekst("DATA_KSIEGOWANIA"));
    edtKwotaWn->setText(tekst("SUMA_WINIEN"));
    edtKwotaMa->setText(tekst("SUMA_MA"));
    edtOpis->setText(tekst("OPIS"));
    // setText leaves the cursor at the end, which would show the tail of a long description;
    // position 0 shows its beginning.
    edtOpis->setCursorPosition(0);
    chbZaksiegowany->setChecked(znak("ZAKSIEGOWANY"));
    chbBlokada->setChecked(znak("ZABLOKOWANY"));
    chbKompletny->setChecked(znak("KOMPLETNY"));
    chbSystemowy->setChecked(znak("SYSTEMOWY"));
}

void TfrmDokumenty::closing()
{
    TfrmQZGrid::closing();
}

bool TfrmDokumenty::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    // Delete in the search line clears the quick search, as it does in the grid.
    if (obiekt == edtTekst && zdarzenie->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(zdarzenie)->key() == Qt::Key_Delete
        && static_cast<QKeyEvent *>(zdarzenie)->modifiers() == Qt::NoModifier) {
        vCzysc();
        return true;
    }
    return TfrmQZGrid::eventFilter(obiekt, zdarzenie);
}

// Checks the right to view before a window is built, so a refused user causes no reading of the
// register. Exceptions end here in a message and do not reach the caller.
void TdmFinanse::vDokumentyMDI(QObject *)
{
    if (!dmMain)
        return;
    if (!dmMain->bPrawoPodgladu(kKlasa))
        return;
    try {
        auto *okno = new TfrmDokumenty(nullptr);
        dmMain->vWczytajGrid(okno->grdGrid, kKlasa, true);
        okno->showAsMdiChild(ui::MdiMainWindow::current());
        if (QMdiSubWindow *ramka = okno->subWindow())
            ramka->move(0, 0);
        // The column of the search field is looked up by name, as the layout loaded above may have
        // changed the order of the columns. If it is not among them, no controls are generated.
        for (int i = 0; i < okno->grdGrid->dataColumnCount(); ++i)
            if (okno->grdGrid->dataColumnAt(i).fieldName == okno->sSzukana) {
                dmMain->vGenerateControls(okno->pnlTop, okno->grdGrid, okno->grdGrid->dataColumnAt(i), okno->sPolaCheckbox);
                break;
            }
        okno->grdGrid->setFocus();
    } catch (const std::exception &e) {
        ui::showMessage(QStringLiteral("dmFinanse->vDokumentyMDI(...) \n\n") + TdmMain::sOpisBledu(e));
    }
}
