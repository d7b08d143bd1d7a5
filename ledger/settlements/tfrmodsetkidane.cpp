/*
 * Edits one row of the rate table through field links and saves it only if the whole table still
 * forms an unbroken chain of periods. The constructor sets up and opens the query that the list
 * window also uses. vZerujZapisano prepares the captions and the proposed values of a new row.
 * vZapisz first has bSprawdzDane move the typed text into the fields and check it, then leaves the
 * writing and the chain test to odsetki::bZapiszStawke and acts on its result.
 */
#include "tfrmodsetkidane.h"
#include "zapisodsetek.h"

#include "corelib/cdane.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/savepoint.h>
#include <fb/sql.h>
#include <fb/updatesql.h>
#include <ui/fieldlink.h>
#include <ui/imagelist.h>
#include <ui/messagebox.h>
#include <ui/dialogparts.h>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

TfrmOdsetkiDane::TfrmOdsetkiDane(QWidget *owner)
    : TfrmQZDane(owner, QStringLiteral("TfrmOdsetkiDane"), QStringLiteral("GEN_JV_ODSETKI_ID"))
{
    ui::helpAction(this, QStringLiteral("Html/Kartoteki.html"));
    if (dmMain)
        dmMain->vPrzydzielDane(queDane, dmMain->dbGlowna, dmMain->tsnGlowna, false);
    // TfrmOdsetki::vUstawOkno reads the third line as its starting sort order, so ORDER BY has to
    // stay at index 2 and the empty middle line has to stay in place.
    queDane->setSql(QStringList{QStringLiteral("SELECT * FROM JV_ODSETKI"), QString(), QStringLiteral("ORDER BY DATA_OD")});
    // The same nine columns are set up in the grid of TfrmOdsetki. SELECT * picks up a new table
    // column by itself, but this list does not.
    updDane->setTable(TdmMain::tabelaID(
        QStringLiteral("JV_ODSETKI"),
        QStringLiteral("ID,DATA_OD,DATA_DO,STAWKA,OPIS,DODAL,DATA_DODANIA,ZMIENIL,DATA_ZMIANY").split(QLatin1Char(',')), true));
    vPokazNowy(false);

    auto *uklad = new QGridLayout(pnlDane);
    auto edycja = [this](const char *nazwa, int szerokosc) {
        auto *e = ui::named(new QLineEdit(pnlDane), QString::fromLatin1(nazwa));
        e->setMinimumWidth(szerokosc);
        return e;
    };
    edtDataOd = edycja("edtDataOd", 100);
    edtDataOd->setMaxLength(10);
    edtDataDo = edycja("edtDataDo", 100);
    edtDataDo->setMaxLength(10);
    edtStawka = edycja("edtStawka", 100);
    edtStawka->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edtOpis = edycja("edtOpis", 300);
    edtOpis->setMaxLength(60);
    ui::ImageList *srednie = dmMain ? dmMain->PobierzSrednie() : nullptr;
    // The outer lambda may capture by reference because it runs only inside the constructor. The
    // click handler outlives it and so copies edit and pole; pole points to a string literal,
    // which stays valid.
    auto kalendarz = [&](const char *nazwa, QLineEdit *edit, const char *pole) {
        auto *b = ui::named(new QToolButton(pnlDane), QString::fromLatin1(nazwa));
        if (srednie && srednie->count() > 5)
            b->setIcon(srednie->icon(5));
        // The button takes no focus, so a click on it leaves the focus in the field being edited.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, edit, pole] {
            // The field is looked up at each click, as the query may have been closed or reopened
            // since the button was made.
            if (dmMain && queDane->active())
                dmMain->vPokazKalendarz(edit, queDane->findField(QString::fromLatin1(pole)));
        });
        return b;
    };
    btnDataOd = kalendarz("btnDataOd", edtDataOd, "DATA_OD");
    btnDataDo = kalendarz("btnDataDo", edtDataDo, "DATA_DO");
    uklad->addWidget(new QLabel(QStringLiteral("Data od"), pnlDane), 0, 0);
    uklad->addWidget(edtDataOd, 0, 1);
    uklad->addWidget(btnDataOd, 0, 2);
    uklad->addWidget(new QLabel(QStringLiteral("Data do"), pnlDane), 0, 3);
    uklad->addWidget(edtDataDo, 0, 4);
    uklad->addWidget(btnDataDo, 0, 5);
    uklad->addWidget(new QLabel(QStringLiteral("Stawka"), pnlDane), 1, 0);
    uklad->addWidget(edtStawka, 1, 1);
    uklad->addWidget(new QLabel(QStringLiteral("Opis"), pnlDane), 1, 3);
    uklad->addWidget(edtOpis, 1, 4, 1, 2);
    uklad->setColumnStretch(4, 1);
    // The links carry values between the editors and the current row; bSprawdzDane later pushes
    // their text into the fields through updateAll.
    new ui::FieldLink(edtDataOd, dscDane, QStringLiteral("DATA_OD"));
    new ui::FieldLink(edtDataDo, dscDane, QStringLiteral("DATA_DO"));
    new ui::FieldLink(edtStawka, dscDane, QStringLiteral("STAWKA"));
    new ui::FieldLink(edtOpis, dscDane, QStringLiteral("OPIS"));
    // A failed opening is only reported: the constructor still finishes, and the window exists
    // with its query closed. The masks are set after the opening, when the result's fields are
    // there.
    try {
        if (!queDane->active())
            queDane->open();
        if (dmMain) {
            dmMain->vPodstawMaskaTime(queDane);
            dmMain->vPodstawMaskaDouble(queDane, QStringLiteral("#0.00"));
        }
    } catch (const std::exception &e) {
        ui::showMessage(this, TdmMain::sOpisBledu(e));
    }
    iZapisano = 0;
}

TfrmOdsetkiDane::~TfrmOdsetkiDane() = default;

// Tells a new row from an existing one by the state of the query, so it has to run after the
// insert has begun.
void TfrmOdsetkiDane::vZerujZapisano()
{
    TfrmQZDane::vZerujZapisano();
    if (queDane->state() == fb::DataSetState::Insert) {
        bEdycja = false;
        // A new row has no ID to show yet; vZapisz fills this in once the save has succeeded.
        iIDRekordu = -1;
        setCaption(QStringLiteral("Tabela odsetek nowa wartość w nowym okresie"));
        // The starting rate of 0.00 is one that bSprawdzDane refuses, so a real rate has to be
        // typed.
        queDane->fieldByName(QStringLiteral("STAWKA")).setValue(QVariant::fromValue(sys::Decimal(0, 2)));
        // The new entry is proposed to continue the chain.
        auto koniec = dmMain ? TdmMain::sqlOtworz(queDane->database(), queDane->transaction(),
                                                  QStringLiteral("SELECT MAX(DATA_DO) FROM JV_ODSETKI"), {}, false)
                             : nullptr;
        // If the latest end is 2024-12-31, the start proposed is 2025-01-01 at midnight. MAX over
        // an empty table is null, and the first entry then gets no proposal.
        if (koniec && !koniec->eof() && !koniec->field(0).isNull())
            queDane->fieldByName(QStringLiteral("DATA_OD"))
                .setValue(QDateTime(koniec->field(0).asDateTime().date().addDays(1), QTime(0, 0)));
    } else {
        bEdycja = true;
        iIDRekordu = iPobierzID();
        setCaption(QStringLiteral("Tabela odsetek edycja wartości za okres : ")
                   + queDane->fieldByName(QStringLiteral("DATA_OD")).text() + QStringLiteral("-")
                   + queDane->fieldByName(QStringLiteral("DATA_DO")).text());
    }
}

void TfrmOdsetkiDane::showEvent(QShowEvent *event)
{
    TfrmQZDane::showEvent(event);
    // The tab is added only when a main window is there.
    if (dmMain && mainWindow())
        dmMain->vAddWindowTab(this);
    edtDataOd->setFocus();
}

bool TfrmOdsetkiDane::bSprawdzDane()
{
    if (!isVisible())
        return true;
    // Moving the focus to the button ends the editing of the field being typed in before its text
    // is collected.
    btnZapisz->setFocus();
    try {
        ui::FieldLink::updateAll(queDane);
    } catch (const std::exception &) {
        // A text that is no date or number leaves its field empty, which the checks name.
    }
    QString sTekst = sNaglowekBledow() + QLatin1Char('\n');
    int iBledy = 0;
    QWidget *pierwszy = nullptr;
    // The counter is raised before it is printed, so the messages, which begin with a full stop,
    // read "1. ...", "2. ..." in the order found. The first faulty editor is remembered to receive
    // the focus.
    auto blad = [&](const QString &s, QWidget *w) {
        sTekst += QString::number(++iBledy) + s;
        if (!pierwszy)
            pierwszy = w;
    };
    const fb::Field &od = queDane->fieldByName(QStringLiteral("DATA_OD"));
    const fb::Field &doDnia = queDane->fieldByName(QStringLiteral("DATA_DO"));
    const fb::Field &stawka = queDane->fieldByName(QStringLiteral("STAWKA"));
    if (od.isNull())
        blad(QStringLiteral(". Data początku nie może być pusta!\n"), edtDataOd);
    // The dates are compared only when both are present, so an empty one is reported once. Equal
    // dates are refused too: a period from 2024-01-01 to 2024-01-01 does not pass.
    if (doDnia.isNull())
        blad(QStringLiteral(". Data końca nie może być pusta!\n"), edtDataDo);
    else if (!od.isNull() && od.asDateTime() >= doDnia.asDateTime())
        blad(QStringLiteral(". Data końca okresu musi być większa od daty początku !\n"), edtDataDo);
    // A rate of 0.00 is refused together with the negative ones.
    if (stawka.isNull())
        blad(QStringLiteral(". STAWKA odsetek nie może być pusta!\n"), edtStawka);
    else if (stawka.asDecimal() <= sys::Decimal(0, 2))
        blad(QStringLiteral(". STAWKA odsetek nie może być mniejsza od zera!\n"), edtStawka);
    if (pierwszy)
        pierwszy->setFocus();
    // The count handed over is one more than the errors found: 1 when there are none, 3 when there
    // are two.
    return bPokazBledy(iBledy + 1, sTekst);
}

bool TfrmOdsetkiDane::bLancuchCiagly(fb::Database *db, fb::Transaction *tr)
{
    // Being static, the test can be run without an open editor; the work is done in odsetki, where
    // the save also goes.
    return odsetki::bLancuchCiagly(db, tr);
}

void TfrmOdsetkiDane::vZapisz(bool zamknij)
{
    if (!bSprawdzDane())
        return;
    // From here only two states lead to writing: Insert for a new row and Edit for a changed one.
    const bool bNowy = queDane->state() == fb::DataSetState::Insert;
    if (!bNowy && queDane->state() != fb::DataSetState::Edit) {
        // A change without edits writes nothing.
        if (zamknij)
            close();
        return;
    }
    fb::Transaction *tr = queDane->transaction();
    fb::Database *db = queDane->database();
    if (!tr || !db)
        return;
    const QString sUzytkownik = dmMain ? dmMain->PobierzUzytkownik() : QString();
    iZapisano = 0;
    // Two flags tell the outcomes apart. bZapisany, filled in by bZapiszStawke through the
    // pointer, says whether the row had been written; bLancuch says whether the chain held.
    bool bZapisany = false;
    bool bLancuch = true;
    try {
        bLancuch = odsetki::bZapiszStawke(queDane, sUzytkownik, &bZapisany);
        if (bLancuch) {
            // Success is recorded, and the row's ID read, only once the chain has held.
            iZapisano = 1;
            iIDRekordu = iPobierzID();
        }
    } catch (const std::exception &e) {
        // A failure before the row was written keeps the window open. The check for a change made
        // by another user comes first and, if it applies, replaces the general message.
        if (!bZapisany) {
            // The row stays in the editor as typed, to be mended or abandoned.
            if (!qz::bZmienionyPrzezInnego(this, queDane, e))
                ui::showMessage(this, TdmMain::sOpisBledu(e));
            return;
        }
        // A failure after the row was written is shown and then takes the same way out as a broken
        // chain.
        ui::showMessage(this, TdmMain::sOpisBledu(e));
        bLancuch = false;
    }
    if (!bLancuch) {
        if (bZapisany)
            ui::MessageBox::show(this, QStringLiteral("Błąd zakresu dat."),
                                 QStringLiteral("Podczas kontroli danych nastąpiła niezgodność w zakresach sprawdzanych "
                                                "dat. Dane nie zostały zapisane!"),
                                 ui::MessageBox::Icon::Error);
        // The list shows the table as it is again.
        vOdswiez();
        // The window closes here even when zamknij is false, since the list has just been reread
        // and the typed entry was not kept.
        close();
        return;
    }
    if (zamknij)
        close();
}
