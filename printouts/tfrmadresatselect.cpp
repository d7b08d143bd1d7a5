/*
 * Lets the user pick one row of KL_ADRESAT and keeps a block of five labels in step with the
 * grid's current row. The constructor builds the widgets, opens the query and only then connects
 * the data source's change signal to vPokazAdresata, which puts the label texts together. The
 * button, F10, Enter and a double click all run actWybierz, so they end in the same result. A
 * constant at the end hands TdmRep a function that creates the window.
 */
#include "tfrmadresatselect.h"

#include "tdmrep.h"

#include "corelib/session/sesja.h"
#include <corelib/lists/cstanlisty.h>

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/dialogparts.h>
#include <ui/imagelist.h>

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

TfrmAdresatSelect::TfrmAdresatSelect(QWidget *owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                         | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAdresatSelect"));
    setWindowTitle(QStringLiteral("WYBIERZ ADRESATA SPRAWOZDANIA"));
    setFixedSize(300, 600);

    actWybierz = ui::namedAction(this, QStringLiteral("actWybierz"), QStringLiteral("Wybierz"), QKeySequence(Qt::Key_F10),
                                 QStringLiteral("F10 - Wybierz"));
    actAnuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Anuluj"), QKeySequence(Qt::Key_Escape),
                                QStringLiteral("Esc - Anuluj"));
    // Both results are nonzero, so a caller must compare with 6: exec() used as a plain condition
    // would take a cancel for a choice. The header's reject() also gives 2, which makes closing by
    // the title bar equal to Esc.
    connect(actWybierz, &QAction::triggered, this, [this] { done(6); });
    connect(actAnuluj, &QAction::triggered, this, [this] { done(2); });

    auto *gora = new QLabel(QStringLiteral("Wybierz adresta sprawozdania...."), this);
    gora->setObjectName(QStringLiteral("pnlTop"));
    gora->setFixedHeight(30);
    gora->setContentsMargins(8, 0, 8, 0);

    // The query and its data source are children of the dialog and go with it, so whatever is
    // wanted from the chosen row must be read before the dialog is deleted.
    queAdresat = new fb::Query(this);
    queAdresat->setObjectName(QStringLiteral("queAdresat"));
    dscAdresat = new fb::DataSource(this);
    dscAdresat->setDataSet(queAdresat);
    grdGrid = new ui::DBGrid(this);
    grdGrid->setObjectName(QStringLiteral("grdGrid"));
    grdGrid->setDataSource(dscAdresat);
    grdGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdGrid->installEventFilter(this);
    connect(grdGrid, &QAbstractItemView::doubleClicked, this, [this] { actWybierz->trigger(); });

    // The block's labels are the panel's only labels, in the order the caller collects them.
    pnlAdresat = new QWidget(this);
    pnlAdresat->setObjectName(QStringLiteral("pnlAdresat"));
    auto *blok = new QVBoxLayout(pnlAdresat);
    // Each pair holds the address of a label member, so the loop both creates the label and stores
    // it in that member. vPokazAdresata uses these pointers without a test and may run only after
    // this loop.
    for (auto [etykieta, nazwa] : {std::pair{&lblNazwa, "lblNazwa"}, std::pair{&lblNazwa2, "lblNazwa2"},
                                   std::pair{&lblNazwa3, "lblNazwa3"}, std::pair{&lblPoczta, "lblPoczta"},
                                   std::pair{&lblAdres, "lblAdres"}}) {
        *etykieta = new QLabel(pnlAdresat);
        (*etykieta)->setObjectName(QString::fromLatin1(nazwa));
        (*etykieta)->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        blok->addWidget(*etykieta);
    }

    // With no dmMain there is no session to give pictures, and both buttons get a null list.
    ui::ImageList *obrazy = dmMain ? sesjaMain()->PobierzPrzyciski() : nullptr;
    btnWybierz = ui::pictureButton(QStringLiteral("btnWybierz"), actWybierz, obrazy, 14);
    btnAnuluj = ui::pictureButton(QStringLiteral("btnAnuluj"), actAnuluj, obrazy, 0);
    for (QToolButton *b : {btnWybierz, btnAnuluj})
        b->setFixedSize(34, 33);
    auto *dol = new QWidget(this);
    dol->setObjectName(QStringLiteral("pnlBottom"));
    auto *dolUklad = new QHBoxLayout(dol);
    dolUklad->addStretch();
    dolUklad->addWidget(btnWybierz);
    dolUklad->addSpacing(8);
    dolUklad->addWidget(btnAnuluj);

    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->addWidget(gora);
    uklad->addWidget(grdGrid, 1);
    uklad->addWidget(pnlAdresat);
    uklad->addWidget(dol);

    // With no dmMain the query stays closed, and vPokazAdresata then leaves at its first test.
    if (dmMain) {
        try {
            // The query gets its database and transaction here, before it is opened.
            sesjaMain()->vPrzydzielDane(queAdresat, sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, false);
            queAdresat->setSql(QStringList{QStringLiteral("SELECT * FROM KL_ADRESAT"),
                                           QStringLiteral("ORDER BY ") + CStanListy::sPoPolsku(QStringLiteral("NAZWA"))});
            queAdresat->open();
            grdGrid->setColumns({ui::GridColumn(QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 260)});
        } catch (const std::exception &) {
            // An unreadable dictionary offers nothing to choose: the block stays empty.
        }
    }
    // A signal without a field refreshes the whole block; one that names a single field is passed
    // over.
    connect(dscAdresat, &fb::DataSource::dataChanged, this, [this](fb::Field *f) {
        if (!f)
            vPokazAdresata();
    });
    // The signal was connected after open(), so the first row has to be shown by a direct call.
    vPokazAdresata();
}

// Composes the five lines from the query's current row. With a closed query, no current row or a
// null ID it returns early and the labels keep the text they had.
void TfrmAdresatSelect::vPokazAdresata()
{
    if (!queAdresat->active() || queAdresat->eof() || queAdresat->fieldByName(QStringLiteral("ID")).isNull())
        return;
    auto pole = [this](const char *p) -> const fb::Field & { return queAdresat->fieldByName(QString::fromLatin1(p)); };
    lblNazwa->setText(pole("NAZWA").asString());
    lblNazwa2->setText(pole("NAZWA_2").asString());
    lblNazwa3->setText(pole("NAZWA_3").asString());
    QString poczta;
    if (!pole("KOD_POCZT").isNull())
        poczta = pole("KOD_POCZT").asString();
    if (!pole("POCZTA").isNull())
        poczta += QLatin1Char(' ') + pole("POCZTA").asString();
    QString adres;
    if (!pole("MIEJSCOWOSC").isNull())
        adres += pole("MIEJSCOWOSC").asString();
    if (!pole("ULICA").isNull())
        adres += QStringLiteral(" ul. ") + pole("ULICA").asString();
    // The flat is looked at only when there is a building. MIEJSCOWOSC "Kraków", ULICA "Długa",
    // BUDYNEK "12" and LOKAL "3" give "Kraków ul. Długa 12/3"; with a null BUDYNEK the 3 is left
    // out as well.
    if (!pole("BUDYNEK").isNull()) {
        adres += QLatin1Char(' ') + pole("BUDYNEK").asString();
        if (!pole("LOKAL").isNull())
            adres += QLatin1Char('/') + pole("LOKAL").asString();
    }
    lblPoczta->setText(poczta);
    lblAdres->setText(adres);
}

// Turns Enter on the grid, from the main keys or the number pad, into a choice. Returning true
// keeps the key from the grid itself; other events go on as usual.
bool TfrmAdresatSelect::eventFilter(QObject *o, QEvent *e)
{
    if (o == grdGrid && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            actWybierz->trigger();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

namespace {
// Initialising this constant is what runs the registration; the value true only gives it something
// to hold. The function creates a new dialog at each call, with the given widget as its parent.
const bool kZarejestrowany = [] {
    TdmRep::vRejestrujAdresata([](QWidget *parent) -> QDialog * { return new TfrmAdresatSelect(parent); });
    return true;
}();
} // namespace
