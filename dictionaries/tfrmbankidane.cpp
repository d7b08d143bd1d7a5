/*
 * Edits one bank: its account, code, name, address and description, and the settings for transfer
 * files. Most edits are tied straight to the list's record through field links, while the scheme
 * name is looked up in KL_BANK_SCHEMAT and shown by vPokazSchemat, which also opens or closes the
 * transfer settings. Choosing a scheme is a round trip: vWybierzSchemat raises a flag and launches
 * the picker, and the activation handler set up in showEvent takes the result from the window's
 * Tag when this window becomes active again. vSprawdz checks the record for required and unique
 * values.
 */
#include "tfrmbankidane.h"

#include "bases/qzbazy.h"
#include "sprawdzanie.h"
#include "tdmkartoteka.h"

#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <ui/filedialog.h>
#include <ui/actions.h>
#include <ui/fieldlink.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

TfrmBankiDane *frmBankiDane = nullptr;

namespace {

// Background of fields the user can't type into: edtProcedura, edtSchemat and, while the procedure
// is 0, edtSciezka.
const QColor kInfo(255, 255, 225);

// The label is created without a parent and gets one when it is added to a layout, so a label left
// out of the layouts would belong to nobody.
QLabel *etykieta(const QString &tekst, QWidget *dla, bool bPodkreslona)
{
    auto *l = new QLabel(tekst);
    l->setBuddy(dla);
    QFont f = l->font();
    f.setUnderline(bPodkreslona);
    l->setFont(f);
    return l;
}

// Works on a copy of the palette, which takes effect only through setPalette. The disabled group
// matters because edtSciezka gets kInfo exactly when it is disabled.
void vTlo(QWidget *w, const QColor &kolor)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, kolor);
    pal.setColor(QPalette::Disabled, QPalette::Base, kolor);
    w->setPalette(pal);
}

// A small button with its key under it.
QWidget *przyciskKlawisza(QToolButton *przycisk, QLabel *klawisz)
{
    auto *w = new QWidget;
    auto *uklad = new QVBoxLayout(w);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(0);
    uklad->addWidget(przycisk, 0, Qt::AlignHCenter);
    QFont f = klawisz->font();
    // The key caption is scaled to four fifths of the label's font: 10 points become 8.
    f.setPointSizeF(f.pointSizeF() * 0.8);
    klawisz->setFont(f);
    uklad->addWidget(klawisz, 0, Qt::AlignHCenter);
    return w;
}

} // namespace

TfrmBankiDane::TfrmBankiDane(TfrmKartotekaLista *owner, bool edycja, fb::Query *query, fb::DataSource *source)
    : TfrmKartotekaDane(owner, edycja, query, source,
                        Opis{QStringLiteral("TfrmBankiDane"), QStringLiteral("Banki : "), QStringLiteral("Nowy Bank"),
                             QStringLiteral("NAZWA"), QStringLiteral("GEN_KL_BANKI_ID")})
{
    // Creates an edit with a length limit and a link to a column of the record. The link isn't
    // kept in a member; FieldLink::of finds it again from the edit, as done for edtProcedura
    // below.
    auto edycjaPola = [this](const char *nazwa, const char *pole, int dlugosc) {
        auto *e = ui::named(new QLineEdit(pnlDane), QString::fromLatin1(nazwa));
        e->setMaxLength(dlugosc);
        new ui::FieldLink(e, dscData, QString::fromLatin1(pole));
        return e;
    };
    edtKonto = edycjaPola("edtKonto", "KONTO", 60);
    // The code length comes from the session settings; without dmMain it falls back to 5.
    edtKod = edycjaPola("edtKod", "KOD_JV", dmMain ? sesjaMain()->PobierzJV_BankKodDlugosc() : 5);
    edtKod->setFixedWidth(120);
    edtNazwa = edycjaPola("edtNazwa", "NAZWA", 30);
    edtAdres = edycjaPola("edtAdres", "ADRES", 128);
    edtOpis = ui::named(new QPlainTextEdit(pnlDane), QStringLiteral("edtOpis"));
    // QPlainTextEdit has no maximum length of its own, unlike QLineEdit, so the limit of 255 needs
    // this helper.
    kartoteka::vOgraniczDlugosc(edtOpis, 255);
    edtOpis->setFixedHeight(54);
    new ui::FieldLink(edtOpis, dscData, QStringLiteral("OPIS"));

    edtProcedura = edycjaPola("edtProcedura", "PROCEDURA", 10);
    edtProcedura->setReadOnly(true);
    edtProcedura->setFixedWidth(60);
    // The edit and its link each have their own read-only state, so both are set. The number is
    // meant to change through vPokazSchemat, which keeps it in step with the scheme name, not by
    // typing.
    if (auto *l = ui::FieldLink::of(edtProcedura))
        l->setReadOnly(true);
    QFont pogrubiona = edtProcedura->font();
    pogrubiona.setBold(true);
    edtProcedura->setFont(pogrubiona);
    vTlo(edtProcedura, kInfo);
    // Has no field link: the name belongs to the scheme's table and not to the bank's record, so
    // vPokazSchemat fills it in.
    edtSchemat = ui::named(new QLineEdit(pnlDane), QStringLiteral("edtSchemat"));
    edtSchemat->setReadOnly(true);
    vTlo(edtSchemat, kInfo);

    actSchemat = ui::namedAction(this, QStringLiteral("actSchemat"), QStringLiteral("Procedura"),
                                 QKeySequence(Qt::CTRL | Qt::Key_P), QStringLiteral("Ctrl+P - Wybierz procedurę"));
    actSciezka = ui::namedAction(this, QStringLiteral("actSciezka"), QStringLiteral("Ścieżka"),
                                 QKeySequence(Qt::CTRL | Qt::Key_O), QStringLiteral("Ctrl+O - Wybierz katalog"));
    connect(actSchemat, &QAction::triggered, this, [this] { vWybierzSchemat(); });
    connect(actSciezka, &QAction::triggered, this, [this] { vWybierzSciezke(); });
    btnSchemat = ui::named(new QToolButton(pnlDane), QStringLiteral("btnSchemat"));
    btnSchemat->setText(QStringLiteral("..."));
    // The button goes through the action, so a click and Ctrl+P reach vWybierzSchemat by the same
    // path.
    connect(btnSchemat, &QToolButton::clicked, actSchemat, &QAction::trigger);

    pnlPrzelewy = ui::named(new QWidget(pnlDane), QStringLiteral("pnlPrzelewy"));
    chbGrupowanie = ui::named(new QCheckBox(QStringLiteral("Grupowanie"), pnlPrzelewy), QStringLiteral("chbGrupowanie"));
    if (auto *l = new ui::FieldLink(chbGrupowanie, dscData, QStringLiteral("GRUPOWANIE")))
        l->setCheckValues(1, 0);
    edtSciezka = ui::named(new QLineEdit(pnlPrzelewy), QStringLiteral("edtSciezka"));
    edtSciezka->setMaxLength(60);
    new ui::FieldLink(edtSciezka, dscData, QStringLiteral("SCIEZKA_PRZELEWOW"));
    lblSciezka = etykieta(QStringLiteral("Ścieżka przelewów"), edtSciezka, true);
    btnSciezka = ui::named(new QToolButton(pnlPrzelewy), QStringLiteral("btnSciezka"));
    btnSciezka->setText(QStringLiteral("..."));
    connect(btnSciezka, &QToolButton::clicked, actSciezka, &QAction::trigger);
    lblCtrlO = new QLabel(QStringLiteral("Ctrl+O"));

    auto *przelewy = new QGridLayout(pnlPrzelewy);
    przelewy->setContentsMargins(6, 6, 6, 6);
    przelewy->addWidget(chbGrupowanie, 0, 0, 1, 3);
    przelewy->addWidget(lblSciezka, 1, 0);
    przelewy->addWidget(edtSciezka, 1, 1);
    przelewy->addWidget(przyciskKlawisza(btnSciezka, lblCtrlO), 1, 2);
    przelewy->setColumnStretch(1, 1);
    pnlPrzelewy->setAutoFillBackground(true);

    auto *procedura = new QHBoxLayout;
    procedura->addWidget(edtProcedura);
    procedura->addWidget(edtSchemat, 1);
    procedura->addWidget(przyciskKlawisza(btnSchemat, new QLabel(QStringLiteral("Ctrl+P"))));

    auto *siatka = new QGridLayout(pnlDane);
    siatka->setContentsMargins(12, 10, 12, 4);
    siatka->setVerticalSpacing(5);
    siatka->addWidget(etykieta(QStringLiteral("Numer Konta : "), edtKonto, true), 0, 0);
    siatka->addWidget(edtKonto, 0, 1);
    siatka->addWidget(etykieta(QStringLiteral("Kod JV : "), edtKod, true), 1, 0);
    siatka->addWidget(edtKod, 1, 1, Qt::AlignLeft);
    siatka->addWidget(etykieta(QStringLiteral("Nazwa : "), edtNazwa, true), 2, 0);
    siatka->addWidget(edtNazwa, 2, 1);
    siatka->addWidget(etykieta(QStringLiteral("Adres : "), edtAdres, false), 3, 0);
    siatka->addWidget(edtAdres, 3, 1);
    siatka->addWidget(etykieta(QStringLiteral("Opis "), edtOpis, false), 4, 0, Qt::AlignTop);
    siatka->addWidget(edtOpis, 4, 1);
    siatka->addWidget(etykieta(QStringLiteral("Procedura"), edtSchemat, false), 5, 0);
    siatka->addLayout(procedura, 5, 1);
    siatka->addWidget(pnlPrzelewy, 6, 0, 1, 2);
    siatka->setColumnStretch(1, 1);
    resize(580, 330);

    // A new bank starts ungrouped and with procedure 0, which means no scheme. If setting the
    // fields fails, the message is shown and the editor still opens.
    if (!bEdycja) {
        try {
            queData->fieldByName(QStringLiteral("GRUPOWANIE")).setValue(0);
            queData->fieldByName(QStringLiteral("PROCEDURA")).setValue(0);
        } catch (const std::exception &e) {
            ui::showMessage(this, CTeksty::sOpisBledu(e));
        }
    }
    // Runs last because it touches the panel, edits and action created above. A closed query
    // counts as procedure 0, and false keeps this first display from writing to the record.
    vPokazSchemat(queData->active() ? queData->fieldByName(QStringLiteral("PROCEDURA")).asInteger() : 0, false);
}

TfrmBankiDane::~TfrmBankiDane()
{
    if (frmBankiDane == this)
        frmBankiDane = nullptr;
}

// Fills in only what is still NULL, so a procedure already in the record survives.
void TfrmBankiDane::vUstawDomyslne()
{
    if (queData->fieldByName(QStringLiteral("GRUPOWANIE")).isNull())
        queData->fieldByName(QStringLiteral("GRUPOWANIE")).setValue(0);
    if (queData->fieldByName(QStringLiteral("PROCEDURA")).isNull())
        queData->fieldByName(QStringLiteral("PROCEDURA")).setValue(0);
    chbGrupowanie->setChecked(false);
}

void TfrmBankiDane::showEvent(QShowEvent *event)
{
    TfrmKartotekaDane::showEvent(event);
    // The window can be shown repeatedly, but the handler must be connected once, or one choice
    // would be handled several times. Without a main window the flag stays false and the next show
    // tries again.
    if (!m_aktywacja && mainWindow()) {
        m_aktywacja = true;
        // The scheme picker leaves its choice in this window's Tag.
        qz::vPodlaczAktywacje(this, [this] {
            if (!bWybieranieSchematu)
                return;
            // Lowered before the scheme is shown: an error message from vPokazSchemat can make the
            // window active again, and that second call must find nothing to do.
            bWybieranieSchematu = false;
            vPokazSchemat(qz::iTag(this), true);
        });
    }
}

// Looks the scheme up first, then writes, then updates the widgets, so a failed step leaves the
// display as it was. With iID 7 and an existing row, PROCEDURA becomes 7 if bZapisz is set, the
// name appears and the transfer settings open. With -3 the ID becomes 0 and the settings close.
void TfrmBankiDane::vPokazSchemat(int iID, bool bZapisz)
{
    iID = std::max(iID, 0);
    QString sNazwa;
    bool bJest = false;
    // A failed query is treated like a missing row: bJest stays false and the checks below decide.
    try {
        std::unique_ptr<fb::Sql> sql = dmMain ? CSesja::sqlOtworz(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                                                                   QStringLiteral("SELECT ID, NAZWA FROM KL_BANK_SCHEMAT WHERE ID = ?"),
                                                                   {iID}, false)
                                              : nullptr;
        if (sql && !sql->eof()) {
            bJest = true;
            sNazwa = sql->field(1).asString();
        }
    } catch (const std::exception &) {
    }
    // An unknown scheme other than 0 changes neither record nor display. ID 0 goes on even without
    // a row, since "BRAK" has to be shown for it.
    if (!bJest && iID != 0)
        return;
    // Writing needs a row that was found, so PROCEDURA never receives an ID the table didn't
    // return.
    if (bZapisz && bJest) {
        try {
            if (!queData->isEditing())
                queData->edit();
            queData->fieldByName(QStringLiteral("PROCEDURA")).setValue(iID);
        } catch (const std::exception &e) {
            ui::showMessage(this, CTeksty::sOpisBledu(e));
            return;
        }
    }
    edtSchemat->setText(bJest ? sNazwa : QStringLiteral("BRAK"));
    const bool bPrzelewy = iID != 0;
    pnlPrzelewy->setEnabled(bPrzelewy);
    for (QWidget *w : {static_cast<QWidget *>(chbGrupowanie), static_cast<QWidget *>(edtSciezka),
                       static_cast<QWidget *>(btnSciezka), static_cast<QWidget *>(lblSciezka),
                       static_cast<QWidget *>(lblCtrlO)})
        w->setEnabled(bPrzelewy);
    // The action isn't a widget inside pnlPrzelewy, so disabling the panel doesn't reach Ctrl+O;
    // it needs its own call.
    actSciezka->setEnabled(bPrzelewy);
    vTlo(edtSciezka, bPrzelewy ? QColor(Qt::white) : kInfo);
}

void TfrmBankiDane::vWybierzSchemat()
{
    if (!isVisible() || !dmKartoteka)
        return;
    // Raised before the launch, because the activation handler ignores the Tag while this flag is
    // down.
    bWybieranieSchematu = true;
    setEnabled(false);
    dmKartoteka->BankSchematModalneTekst(this, edtSchemat->text());
    // A picker the launcher refused to open leaves this editor enabled.
    if (isEnabled())
        bWybieranieSchematu = false;
}

// Repeats the enabled test of the action, so no folder is chosen while the procedure is 0. A
// cancelled dialog returns an empty path and leaves the record untouched.
void TfrmBankiDane::vWybierzSciezke()
{
    if (!isVisible() || !actSciezka->isEnabled())
        return;
    const QString sStart = dmMain ? sesjaMain()->sSciezkaInstalacji : QString();
    const QString sKatalog = ui::chooseFolder(this, QStringLiteral("Ścieżka przelewów"), sStart);
    if (sKatalog.isEmpty())
        return;
    try {
        // The record may still be in browse state, and a field can be set only once editing has
        // begun.
        if (!queData->isEditing())
            queData->edit();
        queData->fieldByName(QStringLiteral("SCIEZKA_PRZELEWOW")).setValue(sKatalog);
    } catch (const std::exception &e) {
        ui::showMessage(this, CTeksty::sOpisBledu(e));
    }
}

// True if no other bank has this code. The bank's own row is left out by its ID, so saving it
// unchanged doesn't clash with itself. A failed count gives false, and vSprawdz then rejects the
// code as not unique.
bool TfrmBankiDane::bSprawdzJV(const QString &sKod)
{
    try {
        return kartoteka::iPolicz(queData, QStringLiteral("SELECT COUNT(*) FROM KL_BANKI WHERE ID <> ? AND KOD_JV = ?"),
                                  {iIDWynik, sKod})
               == 0;
    } catch (const std::exception &e) {
        ui::showMessage(this, QStringLiteral(" TfrmBankiDane->bSprawdzJV(AnsiString sKod)\n") + CTeksty::sOpisBledu(e));
        return false;
    }
}

// Checks the values in the record, not the texts in the edits. Trimming serves only the tests for
// emptiness; the uniqueness counts get the text as entered. The checks don't return early, and
// uniqueness is tested only for a value that isn't empty.
void TfrmBankiDane::vSprawdz()
{
    auto tekst = [this](const char *pole) { return queData->fieldByName(QLatin1String(pole)).asString(); };
    if (tekst("NAZWA").trimmed().isEmpty())
        vBlad(QStringLiteral(". Nazwa banku nie może być pusta! "), edtNazwa);
    const QString sKonto = tekst("KONTO");
    if (sKonto.trimmed().isEmpty()) {
        vBlad(QStringLiteral(". Konto bankowe nie może być puste! "), edtKonto);
    } else {
        // Starts at 1 so that a failed count is treated as a duplicate: after the exception ile is
        // still 1 and the account is rejected.
        int ile = 1;
        try {
            ile = kartoteka::iPolicz(QStringLiteral("SELECT COUNT(*) FROM KL_BANKI WHERE ID <> ? AND UPPER(KONTO) = UPPER(?)"),
                                     {iIDWynik, sKonto});
        } catch (const std::exception &e) {
            ui::showMessage(this, CTeksty::sOpisBledu(e));
        }
        if (ile > 0)
            vBlad(QStringLiteral(". Numer konta bankowego musi być unikalny ! "), edtKonto);
    }
    const QString sKod = tekst("KOD_JV");
    if (sKod.trimmed().isEmpty())
        vBlad(QStringLiteral(". Nazwa JV nie może być pusta! "), edtKod);
    else if (!bSprawdzJV(sKod))
        vBlad(QStringLiteral(". Nazwa JV musi być unikalna ! "), edtKod);
}
