/*
 * Shows one stock document for reading: its header in labels and line edits, its positions in a
 * grid. The constructor builds the controls, gives the positions query its database and ends with
 * vWczytaj, which loads the document. The header comes from a short-lived query whose values are
 * copied into the controls, while queXQPoz stays open behind the grid until closing. The
 * correction, invoice and contractor panels appear or stay hidden according to flags read with the
 * header. Closing the window enables its owner again.
 */
#include "tfrmpodgladdokumentuxq.h"

#include "wspolne.h"

#include "corelib/session/sesja.h"

#include <fb/datasource.h>
#include <fb/error.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <sys/formats.h>
#include <ui/dialogparts.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/messagebox.h>
#include <ui/failures.h>

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Points to the window created last: the constructor sets it and the destructor clears it, so it
// is null when no such window exists.
TfrmPodgladDokumentuXQ *frmPodgladDokumentuXQ = nullptr;

namespace {

// Makes a line edit whose text can be selected and copied but not typed over. The parent owns it,
// so the caller adds it to a layout and never deletes it.
QLineEdit *tylkoDoOdczytu(QWidget *rodzic, const char *nazwa, int szerokosc)
{
    auto *e = ui::named(new QLineEdit(rodzic), QLatin1String(nazwa));
    e->setReadOnly(true);
    e->setMinimumWidth(szerokosc);
    return e;
}

} // namespace

// The controls, the query and the grid must exist before vWczytaj runs, because it writes straight
// into them; that is why the load is the last step. iIdDokumentu picks the document and iIdIndeksu
// just the row to stand on.
TfrmPodgladDokumentuXQ::TfrmPodgladDokumentuXQ(QWidget *owner, int iIdIndeksu, int iIdDokumentu)
    : ui::MdiChild(QStringLiteral("TfrmPodgladDokumentuXQ")), m_owner(owner)
{
    frmPodgladDokumentuXQ = this;
    // The owner may be a plain widget. It is registered as the owner form when it is an MdiChild,
    // while m_owner keeps it in both cases for closing.
    if (auto *o = qobject_cast<ui::MdiChild *>(owner))
        setOwnerForm(o);
    setCaption(QStringLiteral("   P O D G L Ą D    D O K U M E N T U"));
    ui::helpAction(this, QStringLiteral("HTML/Magazyn.html"));

    pnlRodzaj = ui::named(new QLabel(this), QStringLiteral("pnlRodzaj"));
    QFont gruba = pnlRodzaj->font();
    gruba.setBold(true);
    gruba.setPointSize(gruba.pointSize() + 2);
    pnlRodzaj->setFont(gruba);
    edtNrDokumentu = tylkoDoOdczytu(this, "edtNrDokumentu", 80);
    edtDataDokumentu = tylkoDoOdczytu(this, "edtDataDokumentu", 90);
    chbKorekta = ui::named(new QCheckBox(QStringLiteral("Korekta"), this), QStringLiteral("chbKorekta"));
    // Disabled so that the user can't toggle it; setChecked in vWczytaj still works on a disabled
    // box.
    chbKorekta->setEnabled(false);

    // The correction, invoice and contractor fields sit in widgets of their own, so vWczytaj can
    // show or hide a row together with its captions in one call.
    pnlKorekta = ui::named(new QWidget(this), QStringLiteral("pnlKorekta"));
    auto *korekta = new QHBoxLayout(pnlKorekta);
    korekta->setContentsMargins(0, 0, 0, 0);
    edtKorektaDoNr = tylkoDoOdczytu(pnlKorekta, "edtKorektaDoNr", 70);
    edtKorektaDoDaty = tylkoDoOdczytu(pnlKorekta, "edtKorektaDoDaty", 90);
    korekta->addWidget(new QLabel(QStringLiteral("Do dokumentu nr:"), pnlKorekta));
    korekta->addWidget(edtKorektaDoNr);
    korekta->addWidget(new QLabel(QStringLiteral("z dnia:"), pnlKorekta));
    korekta->addWidget(edtKorektaDoDaty);
    korekta->addStretch(1);

    pnlFaktura = ui::named(new QWidget(this), QStringLiteral("pnlFaktura"));
    auto *faktura = new QHBoxLayout(pnlFaktura);
    faktura->setContentsMargins(0, 0, 0, 0);
    edtNrFaktury = tylkoDoOdczytu(pnlFaktura, "edtNrFaktury", 160);
    faktura->addWidget(new QLabel(QStringLiteral("Nr faktury:"), pnlFaktura));
    faktura->addWidget(edtNrFaktury);
    faktura->addStretch(1);

    pnlKontrahent = ui::named(new QWidget(this), QStringLiteral("pnlKontrahent"));
    auto *kontrahent = new QHBoxLayout(pnlKontrahent);
    kontrahent->setContentsMargins(0, 0, 0, 0);
    labKTO = ui::named(new QLabel(pnlKontrahent), QStringLiteral("labKTO"));
    labKTO->setMinimumWidth(70);
    edtSymbol = tylkoDoOdczytu(pnlKontrahent, "edtSymbol", 80);
    edtKontrahent = tylkoDoOdczytu(pnlKontrahent, "edtKontrahent", 300);
    kontrahent->addWidget(labKTO);
    kontrahent->addWidget(edtSymbol);
    kontrahent->addWidget(edtKontrahent, 1);
    pnlDokumentMM = ui::named(new QWidget(this), QStringLiteral("pnlDokumentMM"));
    pnlDokumentMM->hide();

    queXQPoz = new fb::Query(this);
    queXQPoz->setObjectName(QStringLiteral("queXQPoz"));
    // Without dmMain the query gets no database. That stays harmless because vWczytaj tests the
    // same pointer and returns before opening it.
    if (dmMain)
        sesjaMain()->vPrzydzielDane(queXQPoz, sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, false);
    m_dscXQPoz = new fb::DataSource(this);
    m_dscXQPoz->setDataSet(queXQPoz);
    grdPozycje = ui::named(new ui::DBGrid(this), QStringLiteral("grdPozycje"));
    grdPozycje->setDataSource(m_dscXQPoz);
    // The names must match the result columns of the positions query in vWczytaj. Those ending in
    // _opis and KONTO_wyswietlane are aliases given there to joined columns; a renamed alias has
    // to be changed in both places.
    grdPozycje->setColumns({ui::GridColumn(QStringLiteral("KM_opis"), QStringLiteral("KM"), 35),
                            ui::GridColumn(QStringLiteral("INDEKS_opis"), QStringLiteral("Indeks"), 90),
                            ui::GridColumn(QStringLiteral("NAZWA_INDEKSU_opis"), QStringLiteral("Nazwa"), 200),
                            ui::GridColumn(QStringLiteral("JM_opis"), QStringLiteral("J.m"), 40),
                            ui::GridColumn(QStringLiteral("ILOSC"), QStringLiteral("Ilość"), 80),
                            ui::GridColumn(QStringLiteral("CENA"), QStringLiteral("Cena"), 75),
                            ui::GridColumn(QStringLiteral("WARTOSC"), QStringLiteral("Wartość"), 85),
                            ui::GridColumn(QStringLiteral("KONTO_wyswietlane"), QStringLiteral("Konto"), 80),
                            ui::GridColumn(QStringLiteral("SWW_opis"), QStringLiteral("SWW"), 60),
                            ui::GridColumn(QStringLiteral("DATA_PRZ"), QStringLiteral("Data przychodu"), 90),
                            ui::GridColumn(QStringLiteral("ID"), QStringLiteral("ID"), 50),
                            ui::GridColumn(QStringLiteral("ID_DOKUMENTU"), QStringLiteral("Id dokumentu"), 70),
                            ui::GridColumn(QStringLiteral("ID_INDEKSU"), QStringLiteral("Id asortymentu"), 70),
                            ui::GridColumn(QStringLiteral("ID_MIARY_WPROWADZ"), QStringLiteral("Id j.m. wprowadzonej"), 70),
                            ui::GridColumn(QStringLiteral("PRZELICZNIK"), QStringLiteral("Przelicznik"), 70),
                            ui::GridColumn(QStringLiteral("ILOSC_WPROWADZ"), QStringLiteral("Ilość wprowadzona"), 80),
                            ui::GridColumn(QStringLiteral("ID_MIARY"), QStringLiteral("Id j.m."), 60),
                            ui::GridColumn(QStringLiteral("DATA_WAZNOSCI"), QStringLiteral("Data ważności"), 90),
                            ui::GridColumn(QStringLiteral("DATA_ROZ"), QStringLiteral("Data rozchodu"), 90),
                            ui::GridColumn(QStringLiteral("SERIA"), QStringLiteral("Seria"), 90),
                            ui::GridColumn(QStringLiteral("ID_PRZYCHODU"), QStringLiteral("Id przychodu"), 70),
                            ui::GridColumn(QStringLiteral("ID_KONTA_JV"), QStringLiteral("Id konta JV"), 70),
                            ui::GridColumn(QStringLiteral("BLOKADA_POZ"), QStringLiteral("Blokada"), 60)});

    // Escape and the button share this action, so both leave through close() and the work in
    // closing.
    auto *actZamknij = ui::namedAction(this, QStringLiteral("actZamknij"), QStringLiteral("Zamknij"), QKeySequence(Qt::Key_Escape));
    connect(actZamknij, &QAction::triggered, this, [this] { close(); });
    addAction(actZamknij);
    auto *btnZamknij = ui::named(new QPushButton(QStringLiteral("Zamknij (Esc)"), this), QStringLiteral("btnZamknij"));
    connect(btnZamknij, &QPushButton::clicked, actZamknij, &QAction::trigger);

    auto *naglowek = new QGridLayout;
    naglowek->addWidget(pnlRodzaj, 0, 0);
    naglowek->addWidget(new QLabel(QStringLiteral("Nr dokumentu:"), this), 0, 1, Qt::AlignRight);
    naglowek->addWidget(edtNrDokumentu, 0, 2);
    naglowek->addWidget(new QLabel(QStringLiteral("Data:"), this), 0, 3, Qt::AlignRight);
    naglowek->addWidget(edtDataDokumentu, 0, 4);
    naglowek->addWidget(chbKorekta, 0, 5);
    naglowek->setColumnStretch(6, 1);
    auto *dol = new QHBoxLayout;
    dol->addStretch(1);
    dol->addWidget(btnZamknij);
    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(naglowek);
    uklad->addWidget(pnlKorekta);
    uklad->addWidget(pnlFaktura);
    uklad->addWidget(pnlKontrahent);
    uklad->addWidget(pnlDokumentMM);
    uklad->addWidget(grdPozycje, 1);
    uklad->addLayout(dol);
    move(0, 0);
    resize(750, 600);
    // Comes last: the layout is complete by now, and hiding panels here simply lets the grid take
    // their space.
    vWczytaj(iIdIndeksu, iIdDokumentu);
}

TfrmPodgladDokumentuXQ::~TfrmPodgladDokumentuXQ()
{
    // The test matters when a second window was created before this one was destroyed: the pointer
    // then belongs to the newer window and must stay.
    if (frmPodgladDokumentuXQ == this)
        frmPodgladDokumentuXQ = nullptr;
}

// Fills the header, then the positions. The two reads are independent: when the header query finds
// no row, the header fields stay empty and the positions are still asked for.
void TfrmPodgladDokumentuXQ::vWczytaj(int iIdIndeksu, int iIdDokumentu)
{
    if (!dmMain)
        return;
    // The session's own date format wins; when it is empty the system's short date format is used
    // for both dates in the header.
    const QString sFormat = sesjaMain()->PobierzFormatDaty().isEmpty() ? sys::shortDateFormat() : sesjaMain()->PobierzFormatDaty();
    // The optional panels start hidden, so a missing header row or a null flag leaves them out of
    // the window.
    pnlFaktura->hide();
    pnlDokumentMM->hide();
    pnlKontrahent->hide();
    pnlKorekta->hide();
    // The left joins keep the document even when its kind or its contractor has no matching row;
    // the joined columns are null then. The contractor's name is PELNA, with NAZWA_JV taken when
    // PELNA is null, though not when it is merely an empty text. The warehouse condition makes a
    // document with an ID_MAGAZYNU of zero or below count as not found.
    auto q = CSesja::sqlOtworz(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                                QStringLiteral("SELECT a.NR_DOKUMENTU, a.DATA_DOKUMENTU, a.NR_FAKTURY, a.KOREKTA, a.KOREKTA_DO_NR, "
                                               "a.KOREKTA_DO_DATY, a.ZNAK, k.KOD, k.CZY_FAKTURA, k.CZY_DOSTAWCA_ODBIORCA, c.KOD_JV, COALESCE(c.PELNA, c.NAZWA_JV) "
                                               "FROM XQ_DOKUMENTY a LEFT JOIN XQ_KODY_DOK k ON k.ID = a.ID_KODU_DOK "
                                               "LEFT JOIN KL_KONTAKT c ON c.ID = a.ID_KONTRAHENTA WHERE a.ID_MAGAZYNU > 0 AND a.ID = ?"),
                                {iIdDokumentu}, true);
    if (q && !q->eof()) {
        // Reads a flag by its position in the select list, with null as 0. A null KOREKTA, for
        // instance, gives 0, so the box stays unchecked and the correction panel hidden. The
        // numbers used below follow the order of the columns in the query, so a column inserted in
        // the middle shifts them.
        const auto calk = [&](int i) { return q->field(i).isNull() ? 0 : q->field(i).asInteger(); };
        edtNrDokumentu->setText(q->field(0).asString());
        // A null date gives an empty field and is never passed to the formatter.
        edtDataDokumentu->setText(q->field(1).isNull() ? QString() : sys::formatDate(sFormat, q->field(1).asDate()));
        edtNrFaktury->setText(q->field(2).asString());
        chbKorekta->setChecked(calk(3) == 1);
        pnlKorekta->setVisible(calk(3) == 1);
        edtKorektaDoNr->setText(q->field(4).asString());
        edtKorektaDoDaty->setText(q->field(5).isNull() ? QString() : sys::formatDate(sFormat, q->field(5).asDate()));
        pnlRodzaj->setText(q->field(7).asString());
        pnlFaktura->setVisible(calk(8) == 1);
        // CZY_DOSTAWCA_ODBIORCA comes from the document's kind, not from the contractor, so the
        // panel can appear with empty fields when the document has no contractor row.
        if (calk(9) != 0) {
            pnlKontrahent->show();
            // The caption follows ZNAK: 1 or more names the supplier, anything lower the
            // recipient. ZNAK 1 gives "Dostawca:", while -1, 0 and null give "Odbiorca:".
            labKTO->setText(calk(6) < 1 ? QStringLiteral("Odbiorca:") : QStringLiteral("Dostawca:"));
            edtSymbol->setText(q->field(10).asString());
            edtKontrahent->setText(q->field(11).asString());
        }
    }
    // The header's query is let go before the positions are opened, as its values are already
    // copied into the controls.
    q.reset();
    try {
        // The inner joins drop a position whose item or unit has no row, while a missing KM or
        // account just leaves its column empty. The order by a.ID keeps the rows in a fixed
        // sequence from one opening to the next.
        queXQPoz->setSql({QStringLiteral("SELECT a.*, b.INDEKS AS INDEKS_opis, b.NAZWA AS NAZWA_INDEKSU_opis, b.SWW AS SWW_opis, "
                                         "c.SYMBOL AS JM_opis, d.KM AS KM_opis, p.NAZWA_WYSWIETLANA AS KONTO_wyswietlane "
                                         "FROM XQ_DOK_POZ a JOIN KL_INDEKSY b ON b.ID = a.ID_INDEKSU "
                                         "JOIN KL_JEDNOSTKI c ON c.ID = a.ID_MIARY LEFT JOIN KL_KONTA_MATERIALOWE d ON d.ID = b.ID_KM "
                                         "LEFT JOIN JV_PLANKONT p ON p.ID = a.ID_KONTA_JV WHERE a.ID_DOKUMENTU = :DOK ORDER BY a.ID")});
        queXQPoz->paramByName(QStringLiteral("DOK")).setValue(iIdDokumentu);
        queXQPoz->open();
        vMaskiMagazynu(queXQPoz);
        // Puts the cursor on the item the window was opened for; if the document has no position
        // of that item, the first row is taken instead.
        if (!queXQPoz->locate(QStringLiteral("ID_INDEKSU"), iIdIndeksu))
            queXQPoz->first();
    } catch (const std::exception &e) {
        // A failed read of the positions is reported here and goes no further, so the constructor
        // still finishes and the window opens with the header already filled.
        ui::showMessage(this, QStringLiteral("frmPodgladDokumentuXQ->FormCreate() \n\n") + ui::failureText(e));
    }
}

void TfrmPodgladDokumentuXQ::showEvent(QShowEvent *e)
{
    // The base class handles the event first; the focus then goes to the grid, so the arrow keys
    // move through the positions at once.
    ui::MdiChild::showEvent(e);
    grdPozycje->setFocus();
}

void TfrmPodgladDokumentuXQ::closing()
{
    // m_owner is a QPointer and turns null if the owner is destroyed first, so this test also
    // covers an owner that no longer exists.
    if (m_owner)
        m_owner->setEnabled(true);
    // The query may never have been opened, without dmMain or after a failed read, hence the test.
    if (queXQPoz->active())
        queXQPoz->close();
}
