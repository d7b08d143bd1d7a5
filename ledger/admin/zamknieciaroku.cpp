// The year-close wizard of the ledger administrator's month tab: the accounts to carry and how,
// the new opening balance's header, then the opening balance made in the next year's database
// and shown with its postings.

#include "tfrmkelmadmin.h"

#include "ledger/core/cjvadmin.h"
#include "bases/qzbazy.h"
#include "ledger/core/tdmfinanse.h"

#include <corelib/cdane.h>
#include <fb/database.h>
#include <fb/datasource.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <sys/decimal.h>
#include <sys/formats.h>
#include <ui/dateedit.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>
#include <ui/messagebox.h>
#include <ui/failures.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QColor kTloNieparzyste(0xFA, 0xFA, 0xFA);
// Held as UTF-8 bytes, so each use goes through QString::fromUtf8. The title is set when the panel
// is built and again at each start, because actDalejExecute overwrites it page by page.
const char *const kTytulStart = "WYBÓR SPOSOBU ZAMKNIĘCIA ROKU";

// For fields that code fills and the user only reads; the pale yellow base tells them apart from
// the editable ones. Read-only does not mean display-only: vUtworzBilansOtwarcia takes the
// document number and both account choices from such fields.
QLineEdit *tylkoDoOdczytu(QWidget *rodzic, const QString &sNazwa)
{
    auto *e = ui::named(new QLineEdit(rodzic), sNazwa);
    e->setReadOnly(true);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xE1));
    e->setPalette(p);
    return e;
}

// Sets both text roles, so the caption changes colour whichever of the two the style paints it
// with. Black marks what is chosen and grey what is not; bold is used for the ticked account
// alone.
void kolor(QWidget *w, bool bCzarny, bool bGruby)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, bCzarny ? QColor(Qt::black) : QColor(Qt::gray));
    p.setColor(QPalette::ButtonText, bCzarny ? QColor(Qt::black) : QColor(Qt::gray));
    w->setPalette(p);
    QFont f = w->font();
    f.setBold(bGruby);
    w->setFont(f);
}

QString kwota(const sys::Decimal &d) { return sys::formatNumber(QStringLiteral("### ### ### ### ##0.00"), d); }

} // namespace

// Builds the wizard once, hidden and empty; actZamknijRokExecute fills and shows it. The order in
// which pages are added is a contract: 0 introduction, 1 and 2 account choice, 3 header of the new
// document, 4 result. actDalejExecute switches on these indexes, and vKlikKonta and vKlasa expect
// strKonta[i] to be on page i + 1, so a page inserted in between means changing all three. The
// panel is created without a parent and returned for the caller to place.
QWidget *TfrmKelmAdmin::kreatorRoku()
{
    pnlKreator = ui::named(new QWidget, QStringLiteral("pnlKreator"));
    pnlTytul = ui::named(new QFrame(pnlKreator), QStringLiteral("pnlTytul"));
    pnlTytul->setFrameShape(QFrame::StyledPanel);
    auto *lt = new QHBoxLayout(pnlTytul);
    lblTytul = ui::named(new QLabel(QString::fromUtf8(kTytulStart), pnlTytul), QStringLiteral("lblTytul"));
    QFont f = lblTytul->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    lblTytul->setFont(f);
    lt->addWidget(lblTytul, 1, Qt::AlignCenter);

    pgcKreator = ui::named(new QStackedWidget(pnlKreator), QStringLiteral("pgcKreator"));
    {
        auto *w = new QWidget;
        auto *l = new QVBoxLayout(w);
        l->addWidget(new QLabel(QStringLiteral("Wybór kont do wyliczeń"), w));
        auto *opis = new QLabel(
            QStringLiteral("Kreator przeniesie salda wybranych kont bilansowych i pozabilansowych oraz nierozliczone "
                           "rozrachunki do bilansu otwarcia następnego roku.\nPoprzedni bilans otwarcia następnego roku "
                           "zostanie zastąpiony, dopóki jego miesiąc zerowy jest otwarty.\n\nNaciśnij Ctrl+D, aby przejść dalej."),
            w);
        opis->setWordWrap(true);
        l->addWidget(opis);
        l->addStretch(1);
        pgcKreator->addWidget(w);
    }
    // Both choice pages have the same build and differ in caption, in the strKonta entry they fill
    // and in the number in their object names: digit 7 on the second page is chlKlasy2_7.
    for (int strona = 0; strona < 2; ++strona) {
        auto *w = new QWidget;
        auto *l = new QVBoxLayout(w);
        l->addWidget(new QLabel(strona == 0 ? QStringLiteral("Wybór kont bilansowych") : QStringLiteral("Wybór kont pobilansowych"), w));
        auto *klasy = new QHBoxLayout;
        for (int c = 0; c < 10; ++c) {
            auto *k = new QCheckBox(QString::number(c), w);
            k->setObjectName(QStringLiteral("chlKlasy%1_%2").arg(strona + 1).arg(c));
            // Connected to clicked, which Qt emits for the user's action but not for setChecked,
            // so vWypelnijKonta can clear these boxes without running vKlasa.
            connect(k, &QCheckBox::clicked, this, [this, strona, c](bool b) { vKlasa(strona, c, b); });
            strKonta[strona].klasy << k;
            klasy->addWidget(k);
        }
        klasy->addStretch(1);
        l->addLayout(klasy);
        strKonta[strona].sbxKonta = ui::named(new QScrollArea(w), QStringLiteral("sbxKonta%1").arg(strona + 1));
        strKonta[strona].sbxKonta->setWidgetResizable(true);
        strKonta[strona].wiersze = new QWidget;
        auto *lw = new QVBoxLayout(strKonta[strona].wiersze);
        lw->setContentsMargins(0, 0, 0, 0);
        lw->setSpacing(0);
        // This stretch has to stay the last item: vWypelnijKonta inserts each row just before it,
        // which keeps a short list packed at the top.
        lw->addStretch(1);
        strKonta[strona].sbxKonta->setWidget(strKonta[strona].wiersze);
        l->addWidget(strKonta[strona].sbxKonta, 1);
        // Holds the coded choice of the page, such as "201A;130S;". It is the one place the choice
        // is kept in that form, and the text passed on when the opening balance is made.
        strKonta[strona].edtWybor = tylkoDoOdczytu(w, QStringLiteral("edtWybor%1").arg(strona + 1));
        l->addWidget(strKonta[strona].edtWybor);
        pgcKreator->addWidget(w);
    }
    {
        auto *w = new QWidget;
        auto *l = new QVBoxLayout(w);
        l->addWidget(new QLabel(QStringLiteral("Parametry nowego BO"), w));
        auto *fl = new QFormLayout;
        edtTypDok = tylkoDoOdczytu(w, QStringLiteral("edtTypDok"));
        edtNumerDok = tylkoDoOdczytu(w, QStringLiteral("edtNumerDok"));
        edtOpis = ui::named(new QLineEdit(w), QStringLiteral("edtOpis"));
        edtOpis->setMaxLength(255);
        dtpWprowadzenia = ui::named(new ui::DateEdit(w), QStringLiteral("dtpWprowadzenia"));
        dtpDokumentu = ui::named(new ui::DateEdit(w), QStringLiteral("dtpDokumentu"));
        edtUzytkownik = tylkoDoOdczytu(w, QStringLiteral("edtUzytkownik"));
        fl->addRow(QStringLiteral("Typ dokumentu"), edtTypDok);
        fl->addRow(QStringLiteral("Numer dokumentu"), edtNumerDok);
        fl->addRow(QStringLiteral("Opis"), edtOpis);
        fl->addRow(QStringLiteral("Data wprowadzenia"), dtpWprowadzenia);
        fl->addRow(QStringLiteral("Data dokumentu"), dtpDokumentu);
        fl->addRow(QStringLiteral("Użytkownik"), edtUzytkownik);
        l->addLayout(fl);
        l->addStretch(1);
        pgcKreator->addWidget(w);
    }
    {
        auto *w = new QWidget;
        auto *l = new QVBoxLayout(w);
        l->addWidget(new QLabel(QStringLiteral("Nowy bilans otwarcia"), w));
        auto *g = new QGridLayout;
        edtBONumer = tylkoDoOdczytu(w, QStringLiteral("edtBONumer"));
        edtBOOpis = tylkoDoOdczytu(w, QStringLiteral("edtBOOpis"));
        edtBOWn = tylkoDoOdczytu(w, QStringLiteral("edtBOWn"));
        edtBOMa = tylkoDoOdczytu(w, QStringLiteral("edtBOMa"));
        edtBOWprowadzenia = tylkoDoOdczytu(w, QStringLiteral("edtBOWprowadzenia"));
        edtBODokumentu = tylkoDoOdczytu(w, QStringLiteral("edtBODokumentu"));
        for (QLineEdit *e : {edtBOWn, edtBOMa})
            e->setAlignment(Qt::AlignRight);
        g->addWidget(new QLabel(QStringLiteral("Numer dokumentu"), w), 0, 0);
        g->addWidget(edtBONumer, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Data wprowadzenia"), w), 0, 2);
        g->addWidget(edtBOWprowadzenia, 0, 3);
        g->addWidget(new QLabel(QStringLiteral("Data dokumentu"), w), 0, 4);
        g->addWidget(edtBODokumentu, 0, 5);
        g->addWidget(new QLabel(QStringLiteral("Opis :"), w), 1, 0);
        g->addWidget(edtBOOpis, 1, 1, 1, 5);
        g->addWidget(new QLabel(QStringLiteral("Kwota WN"), w), 2, 0);
        g->addWidget(edtBOWn, 2, 1);
        g->addWidget(new QLabel(QStringLiteral("Kwota MA"), w), 2, 2);
        g->addWidget(edtBOMa, 2, 3);
        l->addLayout(g);
        // Created without database, transaction or SQL: the first two are assigned at each start
        // of the wizard, the statement once there is a document to show.
        queBO = new fb::Query(this);
        queBO->setObjectName(QStringLiteral("queBO"));
        dscBO = new fb::DataSource(this);
        dscBO->setObjectName(QStringLiteral("dscBO"));
        dscBO->setDataSet(queBO);
        grdBO = ui::named(new ui::DBGrid(w), QStringLiteral("grdBO"));
        QList<ui::GridColumn> kolumny{{QStringLiteral("LP"), QStringLiteral("Lp"), 35},
                                      {QStringLiteral("NAZWA_WN"), QStringLiteral("Konto WN"), 130},
                                      {QStringLiteral("KWOTA"), QStringLiteral("Kwota"), 75},
                                      {QStringLiteral("NAZWA_MA"), QStringLiteral("Konto MA"), 120},
                                      {QStringLiteral("DATA_PLATNOSCI"), QStringLiteral("Data plat."), 80},
                                      {QStringLiteral("NR_RACH"), QStringLiteral("Nr rach"), 100},
                                      {QStringLiteral("PARAGRAF"), QStringLiteral("Paragraf"), 100},
                                      {QStringLiteral("DATA_OP_GOSP"), QStringLiteral("Data op. gosp."), 80},
                                      {QStringLiteral("TRESC"), QStringLiteral("Treść"), 200}};
        grdBO->setColumns(kolumny);
        grdBO->onDrawColumnCell = [this](QPainter &p, const QRect &r, int kol, ui::GridColumn *c, const ui::GridDrawState &s) {
            if (dmMain)
                dmMain->vKolory(grdBO, p, r, c, s, kol, true, QStringLiteral("LP"), QStringLiteral("LP"), QString());
        };
        connect(dscBO, &fb::DataSource::dataChanged, this, [this] {
            if (dmMain)
                dmMain->OnDataChange(dscBO, grdBO);
        });
        // Stays hidden until vUtworzBilansOtwarcia has loaded the postings, so the last page shows
        // no empty grid while the balance is being made.
        grdBO->hide();
        l->addWidget(grdBO, 1);
        pgcKreator->addWidget(w);
    }

    auto *dol = new QHBoxLayout;
    auto dalej = qz::przycisk(pnlKreator, actDalej, QStringLiteral("btnDalej"), QStringLiteral("lblDalej"), QStringLiteral("Ctrl+D"),
                              dmMain ? dmMain->PobierzPrzyciski() : nullptr, 25);
    // Without a picture from the image list the button would have an empty face, so it gets a
    // caption instead.
    if (dalej.przycisk->icon().isNull())
        dalej.przycisk->setText(QStringLiteral("Dalej"));
    auto *kolumna = new QVBoxLayout;
    kolumna->addStretch(1);
    kolumna->addWidget(dalej.etykieta);
    kolumna->addWidget(dalej.przycisk);
    dol->addLayout(kolumna);
    auto *paski = new QVBoxLayout;
    lblStatus = ui::named(new QLabel(pnlKreator), QStringLiteral("lblStatus"));
    pgb1 = ui::named(new QProgressBar(pnlKreator), QStringLiteral("pgb1"));
    pgb2 = ui::named(new QProgressBar(pnlKreator), QStringLiteral("pgb2"));
    for (QProgressBar *p : {pgb1, pgb2})
        p->setValue(0);
    paski->addWidget(lblStatus);
    paski->addWidget(pgb1);
    paski->addWidget(pgb2);
    dol->addLayout(paski, 1);

    auto *l = new QVBoxLayout(pnlKreator);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(pnlTytul);
    l->addWidget(pgcKreator, 1);
    l->addLayout(dol);
    pnlTytul->hide();
    pgcKreator->hide();
    // Its "next" key and bars too: nothing of the wizard shows before "Zamknięcie roku".
    pnlKreator->hide();
    return pnlKreator;
}

// Starts the wizard or restarts it from the first page. It needs the edit right and an open
// connection to the next year's database; then it resets what an earlier run left and fills pages
// 1 to 3 from both databases. Nothing is written here: the writing begins when actDalejExecute
// leaves page 3.
void TfrmKelmAdmin::actZamknijRokExecute()
{
    if (!qz::bMaPrawo(this, QStringLiteral("TfrmKelmAdmin"), qz::Prawo::DopisEdycja))
        return;
    // Cleared before the connection check, so that if this start is refused while pages of an
    // earlier run are still showing, actDalejExecute can turn them but will not make an opening
    // balance.
    bKreator = false;
    if (!dmMain || !dmMain->dbNast || !dmMain->dbNast->connected() || dmMain->dbNast->databaseName().isEmpty()) {
        ui::error(this, QStringLiteral("Błąd zamknięcia roku."),
                  QStringLiteral(" Nie można nawiązać połączenia z bazą danych na następny rok."));
        return;
    }
    pgcKreator->setCurrentIndex(0);
    pnlKreator->show();
    pgcKreator->show();
    pnlProgress->hide();
    pnlTytul->show();
    lblTytul->setText(QString::fromUtf8(kTytulStart));
    lblStatus->clear();
    bKreator = true;
    iDokumentBO = 0;
    try {
        QString sZapisany;
        // The highest ID is the choice saved after the last successful run, see the end of
        // vUtworzBilansOtwarcia. With no row yet sZapisany stays empty and no account is ticked in
        // advance.
        auto z = fb::executeQuery(dmMain->dbGlowna, dmMain->tsnGlowna,
                                  QStringLiteral("SELECT FIRST 1 PAR_PRZENIES FROM JV_ZAMKNIJ_ROK ORDER BY ID DESC"));
        if (!z->eof())
            sZapisany = z->field(0).asString();
        z.reset();
        // After an earlier run the query may still be open on that run's postings, so it is closed
        // before it gets its database and transaction, and the grid is detached and hidden.
        queBO->close();
        queBO->setDatabase(dmMain->dbNast);
        queBO->setTransaction(dmMain->tsnNast);
        grdBO->setDataSource(nullptr);
        grdBO->hide();
        for (QLineEdit *e : {edtBONumer, edtBOOpis, edtBOWn, edtBOMa, edtBOWprowadzenia, edtBODokumentu})
            e->clear();
        // Both pages get the whole saved text, since the two choices are stored joined; each row
        // looks only for its own number in it.
        vWypelnijKonta(0, sZapisany);
        vWypelnijKonta(1, sZapisany);
        auto kod = fb::executeQuery(dmMain->dbNast, dmMain->tsnNast,
                                    QStringLiteral("SELECT FIRST 1 KOD, OPIS FROM JV_KODY_DOK WHERE KOD = 'BO' ORDER BY ID"));
        // The type is looked up in the next year's dictionary, because the document will be made
        // there. The number does not come from a counter: it is fixed by whether the code BO
        // exists, and vUtworzBilansOtwarcia reads it back from this field.
        if (!kod->eof()) {
            edtTypDok->setText(kod->field(0).asString() + QStringLiteral(" - ") + kod->field(1).asString());
            edtNumerDok->setText(QStringLiteral("BO/00001"));
        } else {
            edtTypDok->setText(QStringLiteral("NIEZNANY"));
            edtNumerDok->setText(QStringLiteral("IN/00000"));
        }
        edtOpis->setText(QStringLiteral(" Dokument bilans otwarcia rok ") + QString::number(iRok + 1));
        // Both dates default to the first day of the new year: with iRok 2023 they become 1
        // January 2024. The user can still change them on page 3.
        dtpWprowadzenia->setDate(QDate(iRok + 1, 1, 1));
        dtpDokumentu->setDate(QDate(iRok + 1, 1, 1));
        edtUzytkownik->setText(dmMain->PobierzUzytkownik());
    } catch (const std::exception &) {
        // The start ends here; the pages keep what was filled.
    }
}

// Rebuilds the account rows of one page from the chart of accounts and ticks those found in
// sZapisany. The old rows must go first, because the widgets are found again by names made from
// the account ID, and a second set would give duplicates.
void TfrmKelmAdmin::vWypelnijKonta(int iStrona, const QString &sZapisany)
{
    StronaKont &s = strKonta[iStrona];
    s.edtWybor->clear();
    const QList<QFrame *> stare = s.wiersze->findChildren<QFrame *>(QString(), Qt::FindDirectChildrenOnly);
    // Deleting a row also takes its item out of the layout, so the stretch alone remains and
    // count() - 1 is again the place for the first new row.
    qDeleteAll(stare);
    for (QCheckBox *k : s.klasy)
        k->setChecked(false);
    auto *uklad = qobject_cast<QVBoxLayout *>(s.wiersze->layout());
    try {
        // Offers synthetic accounts that are not settlement accounts; a null ROZRACHUNKOWE counts
        // as 0. Page 0 takes BILANSOWE = 1 and page 1 takes 0, so an account where that column is
        // null appears on neither.
        auto q = fb::executeQuery(dmMain->dbGlowna, dmMain->tsnGlowna,
                                  QStringLiteral("SELECT ID, NUMER, NAZWA FROM JV_PLANKONT WHERE SYNTETYCZNE = 1 AND "
                                                 "COALESCE(ROZRACHUNKOWE, 0) = 0 AND ID > 0 AND BILANSOWE = ? ORDER BY NUMER, ID"),
                                  {iStrona == 0 ? 1 : 0});
        int n = 0;
        for (; !q->eof(); q->next()) {
            const int id = q->field(0).asInteger();
            const QString sNumer = q->field(1).asString();
            auto *pnl = new QFrame(s.wiersze);
            // Every name in a row is a three-letter prefix and the account ID: pnl17, chb17,
            // rgA17, rgS17. vPrzeliczWybor and vKlikKonta cut the prefix with mid(3) to find the
            // partners, so its length must not change.
            pnl->setObjectName(QStringLiteral("pnl%1").arg(id));
            pnl->setProperty("tag", id);
            pnl->setFixedHeight(20);
            pnl->setAutoFillBackground(true);
            QPalette p = pnl->palette();
            // The counter is raised before the test, so the first row has n = 1 and the off-white
            // shade, the second is white.
            p.setColor(QPalette::Window, (++n % 2) ? kTloNieparzyste : QColor(Qt::white));
            pnl->setPalette(p);
            auto *chb = new QCheckBox(sNumer + QStringLiteral("  -  ") + q->field(2).asString(), pnl);
            chb->setObjectName(QStringLiteral("chb%1").arg(id));
            chb->setGeometry(8, 1, 440, 18);
            // The two radio buttons exclude each other because they share the row as parent, and
            // for the same reason they do not affect the other rows. Analytic is the default for
            // an account without a saved choice.
            auto *rgA = new QRadioButton(QStringLiteral("Analitycznie"), pnl);
            rgA->setObjectName(QStringLiteral("rgA%1").arg(id));
            rgA->setChecked(true);
            auto *rgS = new QRadioButton(QStringLiteral("Syntetycznie"), pnl);
            rgS->setObjectName(QStringLiteral("rgS%1").arg(id));
            // At least the usual 80 pixels, wider where the font needs it, so no caption is cut.
            const int szerA = qMax(80, rgA->sizeHint().width() + 4), szerS = qMax(80, rgS->sizeHint().width() + 4);
            rgA->setGeometry(460, 1, szerA, 18);
            rgS->setGeometry(460 + szerA, 1, szerS, 18);
            // The row has no layout, its children being placed by hand, so the scroll area learns
            // the needed width only from this minimum: with both buttons 80 wide it is 460 + 80 +
            // 80 + 5 = 625.
            pnl->setMinimumWidth(460 + szerA + szerS + 5);
            for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{chb, rgA, rgS}) {
                b->setProperty("tag", id);
                kolor(b, false, false);
                connect(b, &QAbstractButton::clicked, this, [this, iStrona, b] { vKlikKonta(iStrona, b); });
            }
            // A saved entry is the number, A or S, and a semicolon. With "201A;130S;" account 201
            // is ticked as analytic and 130 as synthetic; checking rgS releases rgA by itself.
            if (sZapisany.contains(sNumer + QStringLiteral("A;"))) {
                chb->setChecked(true);
                rgA->setChecked(true);
            } else if (sZapisany.contains(sNumer + QStringLiteral("S;"))) {
                chb->setChecked(true);
                rgS->setChecked(true);
            }
            uklad->insertWidget(uklad->count() - 1, pnl);
        }
    } catch (const std::exception &) {
        // The page keeps the rows read so far.
    }
    // The ticks set above raise no clicked signal, so the colours and the coded choice are brought
    // up to date here, also when reading stopped half way.
    vPrzeliczWybor(iStrona);
}

// Works out the coded choice of a page anew from the state of its widgets instead of patching the
// old text, so it may be called after any change and any number of times. The rows come in the
// order they were created, which is the order of account numbers.
void TfrmKelmAdmin::vPrzeliczWybor(int iStrona)
{
    QString sWybor;
    for (QFrame *pnl : strKonta[iStrona].wiersze->findChildren<QFrame *>(QString(), Qt::FindDirectChildrenOnly)) {
        const QString id = pnl->objectName().mid(3);
        auto *chb = pnl->findChild<QCheckBox *>(QStringLiteral("chb") + id);
        auto *rgA = pnl->findChild<QRadioButton *>(QStringLiteral("rgA") + id);
        auto *rgS = pnl->findChild<QRadioButton *>(QStringLiteral("rgS") + id);
        if (!chb || !rgA || !rgS)
            continue;
        if (chb->isChecked()) {
            kolor(chb, true, true);
            const bool bA = rgA->isChecked();
            // The first three characters of the caption stand for the account number: a ticked
            // "201  -  ..." with the synthetic button on adds "201S;". The closing semicolon
            // separates the entries and lets vWypelnijKonta recognise them later.
            sWybor += chb->text().left(3) + (bA ? QStringLiteral("A;") : QStringLiteral("S;"));
            kolor(rgA, bA, false);
            kolor(rgS, !bA, false);
        } else {
            for (QWidget *w : std::initializer_list<QWidget *>{chb, rgA, rgS})
                kolor(w, false, false);
        }
    }
    strKonta[iStrona].edtWybor->setText(sWybor);
}

// Answers a click in an account row, but only while that row's page is the current one. Picking a
// mode for an account that is not ticked ticks it too, as a mode has no meaning without the
// account; a click on the box itself needs only the recalculation.
void TfrmKelmAdmin::vKlikKonta(int iStrona, QWidget *nadawca)
{
    if (pgcKreator->currentIndex() != iStrona + 1)
        return;
    if (auto *r = qobject_cast<QRadioButton *>(nadawca)) {
        auto *chb = r->parentWidget()->findChild<QCheckBox *>(QStringLiteral("chb") + r->objectName().mid(3));
        if (chb && !chb->isChecked())
            chb->setChecked(true);
    }
    vPrzeliczWybor(iStrona);
}

// Ticks or clears all accounts of a page whose number starts with the digit, so 2 reaches 201 and
// 240 alike. The analytic or synthetic mode of each account is left as it was. As setChecked
// raises no clicked signal, one recalculation after the loop serves all the rows.
void TfrmKelmAdmin::vKlasa(int iStrona, int iCyfra, bool bZaznacz)
{
    if (pgcKreator->currentIndex() != iStrona + 1)
        return;
    for (QCheckBox *chb : strKonta[iStrona].wiersze->findChildren<QCheckBox *>())
        if (chb->text().startsWith(QString::number(iCyfra)))
            chb->setChecked(bZaznacz);
    vPrzeliczWybor(iStrona);
}

void TfrmKelmAdmin::actDalejExecute()
{
    // The action has a shortcut, so it can arrive before the wizard is started. isHidden tells
    // whether the pages themselves were hidden, whatever the state of the windows around them.
    if (pgcKreator->isHidden())
        return;
    switch (pgcKreator->currentIndex()) {
    case 0:
        pgcKreator->setCurrentIndex(1);
        lblTytul->setText(QStringLiteral("WYBÓR KONT BILANSOWYCH"));
        break;
    case 1:
        pgcKreator->setCurrentIndex(2);
        lblTytul->setText(QStringLiteral("WYBÓR KONT POZABILANSOWYCH"));
        break;
    case 2:
        pgcKreator->setCurrentIndex(3);
        lblTytul->setText(QStringLiteral("PARAMETRY NOWEGO BILANSU OTWARCIA"));
        break;
    case 3:
        // The result page is shown before the work starts. If vUtworzBilansOtwarcia refuses, it
        // puts page 3 and its title back, so the next press tries again.
        pgcKreator->setCurrentIndex(4);
        lblTytul->setText(QStringLiteral("BILANS OTWARCIA NOWEGO ROKU"));
        if (bKreator)
            vUtworzBilansOtwarcia();
        break;
    // On the last page the action only sets the title, so pressing it again cannot make a second
    // opening balance; that takes a new start.
    default:
        lblTytul->setText(QStringLiteral("BILANS OTWARCIA NOWEGO ROKU "));
        break;
    }
}

// Makes the opening balance in a fixed order: compare the versions of the two databases, update
// the next year's dictionaries, let objAdmin make the document, save the account choice in the
// current year, then show the result. Each step relies on the one before. Failures up to the
// making of the document end the method; later ones are only reported, because the document
// already exists.
void TfrmKelmAdmin::vUtworzBilansOtwarcia()
{
    if (!dmMain || !dmFinanse || !dmFinanse->objAdmin)
        return;
    // The next year's database must be at this one's version: the conversion and the opening
    // balance write into its tables as this program knows them.
    const auto wersja = [](fb::Database *db, fb::Transaction *tr) {
        try {
            auto q = fb::executeQuery(db, tr, QStringLiteral("SELECT WERSJA FROM KL_PARAMETRY WHERE ID = 0"));
            return q->eof() || q->field(0).isNull() ? QString() : q->field(0).asString().trimmed();
        } catch (const std::exception &) {
            return QString();
        }
    };
    const QString sWersjaBiezaca = wersja(dmMain->dbGlowna, dmMain->tsnGlowna);
    const QString sWersjaNast = wersja(dmMain->dbNast, dmMain->tsnNast);
    QString sNazwaNast, sRokNast;
    dmMain->vOpisBazySasiedniej(false, &sNazwaNast, &sRokNast);
    // Leaves bKreator set and goes back to page 3, so the user can remove the cause and press the
    // same key again without choosing the accounts anew.
    const auto wstrzymaj = [this](const QString &sTekst) {
        ui::error(this, QStringLiteral("Błąd zamknięcia roku."),
                  sTekst + QStringLiteral("\n\nZamknięcie roku przerwano: w bazie następnego roku niczego nie zapisano."));
        pgcKreator->setCurrentIndex(3);
        lblTytul->setText(QStringLiteral("PARAMETRY NOWEGO BILANSU OTWARCIA"));
    };
    // Emptiness is tested separately because two unknown versions would both be empty and compare
    // as equal. An unknown current version against a known next one is caught by the inequality.
    if (sWersjaNast.isEmpty() || sWersjaNast != sWersjaBiezaca) {
        wstrzymaj(QStringLiteral("Baza danych następnego roku [") + sNazwaNast + QStringLiteral("] ma wersję [")
                  + (sWersjaNast.isEmpty() ? QStringLiteral("nieznana") : sWersjaNast) + QStringLiteral("], a baza bieżąca wersję [")
                  + sWersjaBiezaca + QStringLiteral("].\n\nZaloguj się raz programem JV do bazy [") + sNazwaNast
                  + QStringLiteral("] na rok ") + sRokNast
                  + QStringLiteral(": przy logowaniu program wykona jej kopię i zaktualizuje ją do swojej wersji. "
                                   "Potem powtórz zamknięcie roku."));
        return;
    }
    // The next year's dictionaries first: the opening balance looks its accounts up there.
    if (!dmMain->vAktualizacjaBazaModalne(this, true)) {
        wstrzymaj(QStringLiteral("Aktualizacja słowników w bazie następnego roku [") + sNazwaNast
                  + QStringLiteral("] nie powiodła się, więc bilans otwarcia nie został utworzony.\n"
                                   "Usuń przyczynę podaną w oknie aktualizacji i powtórz zamknięcie roku."));
        return;
    }
    CJVAdmin::ParametryBO p;
    p.sNumer = edtNumerDok->text();
    p.sOpis = edtOpis->text();
    p.tWprowadzenia = QDateTime(dtpWprowadzenia->date(), QTime(0, 0));
    p.tDokumentu = QDateTime(dtpDokumentu->date(), QTime(0, 0));
    p.sUzytkownik = dmMain->PobierzUzytkownik();
    p.sKontaBilansowe = strKonta[0].edtWybor->text();
    p.sKontaPozabilansowe = strKonta[1].edtWybor->text();
    // Qt keeps override cursors on a stack, so this call needs its own restore, which comes before
    // the early return on a failed result.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    iDokumentBO = dmFinanse->objAdmin->iUtworzBilansOtwarciaRoku(dmMain->dbNast, dmMain->tsnNast, p, pgb1, pgb2, lblStatus);
    QApplication::restoreOverrideCursor();
    // Zero or less means there is no document: the choice is not saved and the result fields stay
    // empty.
    if (iDokumentBO <= 0)
        return;
    bKreator = false;
    // The choice is kept once the opening balance it made is there, for the next start to propose.
    try {
        // Each entry ends with its own semicolon, so the two texts join without a separator:
        // "201A;" and "900S;" give "201A;900S;". An empty choice is stored as NULL, and the user
        // name is cut to 10 characters.
        const QString sWybor = p.sKontaBilansowe + p.sKontaPozabilansowe;
        fb::executeImmediate(*dmMain->dbGlowna, *dmMain->tsnGlowna,
                             QStringLiteral("INSERT INTO JV_ZAMKNIJ_ROK (ID, PAR_ZAMKNIJ, PAR_PRZENIES, DODAL, DATA_DODANIA) "
                                            "VALUES (GEN_ID(GEN_JV_ZAMKNIJ_ROK_ID, 1), NULL, ?, ?, CURRENT_TIMESTAMP)"),
                             {sWybor.isEmpty() ? QVariant() : QVariant(sWybor), p.sUzytkownik.left(10)});
        // This commits the current year's transaction and keeps it usable; the opening balance
        // belongs to the next year's database and does not depend on it.
        dmMain->tsnGlowna->commitRetaining();
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Bilans otwarcia."),
                  QStringLiteral("Bilans otwarcia utworzono, ale nie zapisano wyboru kont.\n\n") + ui::failureText(e));
    }
    ui::warning(this, QStringLiteral("Bilans otwarcia."), QStringLiteral("Utworzono bilans otwarcia nowego roku."));
    try {
        // Read back from the next year's database instead of copied from page 3, so the page shows
        // the header and totals as stored.
        auto d = fb::executeQuery(dmMain->dbNast, dmMain->tsnNast,
                                  QStringLiteral("SELECT NUMER_DOK, DATA_WPROWADZENIA, DATA_DOKUMENTU, OPIS, SUMA_WINIEN, SUMA_MA "
                                                 "FROM JV_DOKUMENTY WHERE ID = ?"),
                                  {iDokumentBO});
        if (!d->eof()) {
            edtBONumer->setText(d->field(0).asString());
            edtBOWprowadzenia->setText(sys::dateToStr(d->field(1).asDate()));
            edtBODokumentu->setText(sys::dateToStr(d->field(2).asDate()));
            edtBOOpis->setText(d->field(3).asString());
            edtBOWn->setText(kwota(d->field(4).asDecimal()));
            edtBOMa->setText(kwota(d->field(5).asDecimal()));
        }
        d.reset();
        queBO->close();
        queBO->setSql(QStringLiteral("SELECT * FROM JV_DEKRETY WHERE ID_DOKUMENTU = :ID ORDER BY LP"));
        queBO->paramByName(QStringLiteral("ID")).setValue(iDokumentBO);
        queBO->open();
        // The masks work on the fields of the open query, hence after open(). The format of KWOTA
        // comes last so that it replaces whatever the general mask set for that column.
        dmMain->vPodstawMaskaDouble(queBO, QString());
        dmMain->vPodstawMaskaTime(queBO);
        queBO->fieldByName(QStringLiteral("KWOTA")).displayFormat = QStringLiteral("### ### ### ##0.00");
        // Attached only when the data and formats are ready, so the grid first appears in its
        // final form.
        grdBO->setDataSource(dscBO);
        grdBO->show();
    } catch (const std::exception &e) {
        ui::showMessage(this, ui::failureText(e));
    }
}
