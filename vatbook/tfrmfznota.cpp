/*
 * Shows the editor for one invoice's correction note and lays out its printed form. The
 * constructor reads the invoice from the current row of DM->queFZ, gathers seller and buyer texts,
 * binds the edits to DM->queFZNota, and then opens the linked note or starts a new one. Both
 * datasets are shared through DM, so the methods work on whatever row those hold. Saving goes from
 * bZapisz() through bSprawdzDane() to edycjafaktury; closing passes canClose(), then closing(),
 * which wakes the invoice list. Printing builds its report from the fields, after typed text has
 * been moved into them.
 */
#include "tfrmfznota.h"
#include "listyvat.h"
#include "edycjafaktury.h"

#include "bases/qzbazy.h"
#include "tdm.h"
#include "tfrmfaktury.h"

#include "corelib/session/generatory.h"
#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"
#include "corelib/printing/wydrukraportu.h"

#include <fb/database.h>
#include <fb/dataset.h>
#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <report/report.h>
#include <sys/formats.h>
#include <ui/fieldlink.h>
#include <ui/messagebox.h>

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

// Set by the constructor to the window opened last and cleared by that window's destructor; it
// does not own the window.
TfrmFZNota *frmFZNota = nullptr;

namespace {

using B = ui::MessageBox::Button;

// The columns wartosci() copies and bZapisz() puts back after a failed insert. A column newly made
// editable has to be added here too, or its typed value is lost on that path. ID is left out on
// purpose: a retried note must not bring one along.
const char *const kPola[] = {"NR_NOTY",    "DATA_WYSTAWIENIA", "MIESIAC",    "TRESC_KOR1", "TRESC_KOR2", "TRESC_KOR3",
                             "TRESC_KOR4", "TRESC_KOR5",       "TRESC1",     "TRESC2",     "TRESC3",     "TRESC4",
                             "TRESC5",     "DODAL_IMIE",       "DODAL_NAZWISKO"};

// An invalid date gives an empty text, so a missing invoice or note date shows as blank. The
// session's date format needs dmMain; without it the day is written as dd-MM-yyyy.
QString sData(const QDateTime &t)
{
    if (!t.isValid())
        return {};
    return dmMain ? sys::formatDateTime(sesjaMain()->PobierzFormatDaty(), t) : t.date().toString(QStringLiteral("dd-MM-yyyy"));
}

// Letter-spaced words are set with double gaps: with single ones, text readers of the PDF run
// the letters together.
QString rozstaw(const QString &t)
{
    // Each space is doubled, so "K O P I A" becomes "K  O  P  I  A". The three spaces between two
    // spaced-out words become six, which keeps word gaps wider than letter gaps.
    return QString(t).replace(QLatin1Char(' '), QStringLiteral("  "));
}

// Street, building and flat ("Długa 5 / 2"); a part not stored leaves out its separator.
QString sAdres(const QString &ulica, const QString &budynek, const QString &lokal, const QString &odstep)
{
    // odstep goes only between a street and a building. "Długa", "5", "2" with a one-space odstep
    // gives "Długa 5 / 2"; with no street the same call gives "5 / 2".
    QString a = ulica;
    if (!budynek.isEmpty())
        a += (a.isEmpty() ? QString() : odstep) + budynek;
    if (!lokal.isEmpty())
        a += QStringLiteral(" / ") + lokal;
    return a.trimmed();
}

// DOK_FZ_NOTA.MIESIAC holds 15 characters.
constexpr int kDlugoscMiesiaca = 15;

} // namespace

// Lists what the company row lacks, joined by commas; an empty result means it is complete, and
// vDrukuj() prints only then. A row still named "nazwa firmy", with an address but no tax number,
// gives "nazwa, NIP". A missing building or flat number is not reported.
QString TfrmFZNota::sBrakiDanychFirmy(const DaneFirmy &firma)
{
    QStringList braki;
    const QString nazwa = firma.sNazwa.trimmed();
    // A new installation's company row holds a placeholder name until it is filled in.
    if (nazwa.isEmpty() || nazwa.compare(QStringLiteral("Nazwa firmy"), Qt::CaseInsensitive) == 0)
        braki << QStringLiteral("nazwa");
    // Street, town and post code count as one item, so the address is named once however many of
    // the three are blank.
    if (firma.sUlica.trimmed().isEmpty() || firma.sMiejscowosc.trimmed().isEmpty() || firma.sKodPoczt.trimmed().isEmpty())
        braki << QStringLiteral("adres (ulica, kod pocztowy, miejscowość)");
    if (firma.sNip.trimmed().isEmpty())
        braki << QStringLiteral("NIP");
    return braki.join(QStringLiteral(", "));
}

// The order matters: the invoice is read first because the labels and the seller lookup use it,
// and the note is opened last, once the edits are bound. bEdycja asks for the invoice's existing
// note, and iPowiazanie equal to 1 makes closing() hand control back to the list.
TfrmFZNota::TfrmFZNota(TfrmFaktury *lista, bool bEdycja, int iPowiazanie)
    : ui::MdiChild(QStringLiteral("TfrmFZNota")), m_lista(lista), m_iPowiazanie(iPowiazanie)
{
    setObjectName(QStringLiteral("frmFZNota"));
    setOwnerForm(lista);
    resize(830, 600);
    frmFZNota = this;
    fb::Query *n = DM->queFZNota;
    fb::Query *f = DM->queFZ;

    // The invoice, its seller and the buyer.
    int iKontrahent = 0;
    // With no current invoice the ID, number and date keep their initial values and the seller is
    // looked up with 0. A null issue date becomes an invalid QDateTime, which sData() shows as
    // blank and bSprawdzDane() leaves out of its comparison.
    if (f->active() && !f->isEmpty()) {
        m_iIdFaktury = f->fieldByName(QStringLiteral("ID")).asInteger();
        sNrFaktury = f->fieldByName(QStringLiteral("NR_FAKTURY")).asString();
        const fb::Field &d = f->fieldByName(QStringLiteral("DATA_WYSTAWIENIA"));
        tDataFaktury = d.isNull() ? QDateTime() : d.asDateTime();
        const fb::Field &k = f->fieldByName(QStringLiteral("ID_KONTRAHENTA"));
        iKontrahent = k.isNull() ? 0 : k.asInteger();
    }
    // A failed lookup is reported but does not stop the window from opening; the seller's lines
    // just stay blank.
    try {
        const QList<QStringList> w = listyvat::adresKontrahenta(iKontrahent);
        if (!w.isEmpty()) {
            // value(i) gives an empty string for a column the row does not have, so a short row
            // leaves blanks instead of reading past its end. Columns 1 to 3 make the first address
            // line, 4 and 5 the second, and 6 is shown as the Nip.
            auto t = [&w](int i) { return w.first().value(i).trimmed(); };
            sSprzedawca[0] = t(0);
            sSprzedawca[1] = sAdres(t(1), t(2), t(3), QStringLiteral(" "));
            sSprzedawca[2] = (t(4) + QLatin1Char(' ') + t(5)).trimmed();
            sSprzedawca[3] = t(6);
        }
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd !"), CTeksty::sOpisBledu(e));
    }
    // The buyer is the company itself. These texts are taken once, when the window opens, and both
    // the label and the printed note use them.
    if (dmMain) {
        const DaneFirmy firma = sesjaMain()->PobierzDaneFirmowe();
        sNabywca[0] = firma.sNazwa.trimmed();
        sNabywca[1] = sAdres(firma.sUlica.trimmed(), firma.sBudynek.trimmed(), firma.sLokal.trimmed(), QStringLiteral("  "));
        sNabywca[2] = (firma.sKodPoczt.trimmed() + QStringLiteral("  ") + firma.sMiejscowosc.trimmed()).trimmed();
        sNabywca[3] = firma.sNip.trimmed();
    }

    auto *uklad = new QVBoxLayout(this);
    // The label text is rich text, so each stored value is escaped; a company name with "&" or "<"
    // would otherwise be read as markup. Passing all the values in one arg() call fills the places
    // in a single pass, so a "%2" inside a name is not replaced by the next value.
    auto strona = [](const QString &tytul, const QString (&t)[4]) {
        return QStringLiteral("<b>%1</b> %2<br>Adres: %3, %4<br>Nip: %5")
            .arg(tytul, t[0].toHtmlEscaped(), t[1].toHtmlEscaped(), t[2].toHtmlEscaped(), t[3].toHtmlEscaped());
    };
    auto *dane = new QHBoxLayout;
    lblSprzedawca = ui::named(new QLabel(strona(QStringLiteral("Sprzedawca:"), sSprzedawca), this), QStringLiteral("lblSprzedawca"));
    lblNabywca = ui::named(new QLabel(strona(QStringLiteral("Nabywca:"), sNabywca), this), QStringLiteral("lblNabywca"));
    dane->addWidget(lblSprzedawca, 1);
    dane->addWidget(lblNabywca, 1);
    uklad->addLayout(dane);
    lblFaktura = ui::named(new QLabel(QStringLiteral("<b>DANE FAKTURY KTÓREJ DOTYCZY NOTA KORYGUJĄCA</b><br>Nr faktury: %1 &nbsp;&nbsp; "
                                                     "D-ta wystawienia %2")
                                          .arg(sNrFaktury.toHtmlEscaped(), sData(tDataFaktury)),
                                      this),
                           QStringLiteral("lblFaktura"));
    uklad->addWidget(lblFaktura);

    auto *pola = new QGridLayout;
    auto linia = [this](const char *nazwa) { return ui::named(new QLineEdit(this), QString::fromLatin1(nazwa)); };
    edtNrNoty = linia("edtNrNoty");
    edtData = linia("edtData");
    edtMiesiac = linia("edtMiesiac");
    // As long as the column: a month's name with its year ("grudzień 2026") is stored whole.
    edtMiesiac->setMaxLength(kDlugoscMiesiaca);
    pola->addWidget(new QLabel(QStringLiteral("NOTA   KORYGUJĄCA   Nr"), this), 0, 0);
    pola->addWidget(edtNrNoty, 0, 1);
    pola->addWidget(new QLabel(QStringLiteral("Data wystawienia"), this), 0, 2);
    pola->addWidget(edtData, 0, 3);
    pola->addWidget(new QLabel(QStringLiteral("M-c sprzedaży "), this), 1, 0);
    pola->addWidget(edtMiesiac, 1, 1);
    pola->addWidget(new QLabel(QStringLiteral("T R E Ś Ć   K O R Y G O W A N A"), this), 2, 0, 1, 2);
    pola->addWidget(new QLabel(QStringLiteral("T R E Ś Ć   P R A W I D Ł O W A"), this), 2, 2, 1, 2);
    // Five pairs of lines, wrong text on the left and correct text on the right. They take grid
    // rows 3 to 7, which is why the issuer's heading starts at row 8.
    for (int i = 0; i < 5; ++i) {
        // The byte array made here lives until the end of the statement, and linia() copies the
        // name into a QString before that, so no pointer to it is kept.
        edtTrescKor[i] = linia(QStringLiteral("edtTrescKor%1").arg(i + 1).toLatin1().constData());
        edtTresc[i] = linia(QStringLiteral("edtTresc%1").arg(i + 1).toLatin1().constData());
        edtTrescKor[i]->setMaxLength(50);
        edtTresc[i]->setMaxLength(50);
        pola->addWidget(edtTrescKor[i], 3 + i, 0, 1, 2);
        pola->addWidget(edtTresc[i], 3 + i, 2, 1, 2);
    }
    pola->addWidget(new QLabel(QStringLiteral("Osoba uprawniona do wystawienia noty korygującej:"), this), 8, 0, 1, 4);
    edtImie = linia("edtImie");
    edtNazwisko = linia("edtNazwisko");
    pola->addWidget(new QLabel(QStringLiteral("Imię"), this), 9, 0);
    pola->addWidget(edtImie, 9, 1);
    pola->addWidget(new QLabel(QStringLiteral("Nazwisko"), this), 9, 2);
    pola->addWidget(edtNazwisko, 9, 3);
    pola->setColumnStretch(1, 1);
    pola->setColumnStretch(3, 1);
    uklad->addLayout(pola);
    uklad->addStretch();

    auto *przyciski = new QHBoxLayout;
    auto przycisk = [this, przyciski](const char *nazwa, const QString &t, const QString &podpowiedz) {
        auto *b = ui::named(new QPushButton(t, this), QString::fromLatin1(nazwa));
        b->setToolTip(podpowiedz);
        b->setAutoDefault(false);
        przyciski->addWidget(b);
        return b;
    };
    btnZapisz = przycisk("btnZapisz", QStringLiteral("Zapisz"), QStringLiteral("Zapisz zmiany i zamknij okno"));
    btnAnuluj = przycisk("btnAnuluj", QStringLiteral("Anuluj"), QStringLiteral("Anuluj zmiany i zamknij okno"));
    btnDrukuj = przycisk("btnDrukuj", QStringLiteral("Drukuj"), QStringLiteral("Drukuj notę"));
    btnUsun = przycisk("btnUsun", QStringLiteral("Usuń"), QStringLiteral("Usuń notę z faktury"));
    przyciski->addStretch();
    uklad->addLayout(przyciski);
    connect(btnZapisz, &QPushButton::clicked, this, [this] { bZapisz(); });
    // Cancelling before close() leaves canClose() with no edit to ask about, so this way out drops
    // the changes without a question. Escape clicks the same button and behaves alike.
    connect(btnAnuluj, &QPushButton::clicked, this, [this] {
        if (DM->queFZNota->isEditing())
            DM->queFZNota->cancel();
        close();
    });
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, btnAnuluj, &QPushButton::click);
    connect(btnDrukuj, &QPushButton::clicked, this, &TfrmFZNota::vDrukuj);
    connect(btnUsun, &QPushButton::clicked, this, &TfrmFZNota::vUsun);

    // The field names must match the note query's columns. Text typed in these edits reaches the
    // fields at the latest through FieldLink::updateAll(), which the check and the report both
    // call before they read anything.
    ui::FieldLink::attach(edtNrNoty, DM->dscFZNota, QStringLiteral("NR_NOTY"));
    ui::FieldLink::attach(edtData, DM->dscFZNota, QStringLiteral("DATA_WYSTAWIENIA"));
    ui::FieldLink::attach(edtMiesiac, DM->dscFZNota, QStringLiteral("MIESIAC"));
    for (int i = 0; i < 5; ++i) {
        ui::FieldLink::attach(edtTrescKor[i], DM->dscFZNota, QStringLiteral("TRESC_KOR%1").arg(i + 1));
        ui::FieldLink::attach(edtTresc[i], DM->dscFZNota, QStringLiteral("TRESC%1").arg(i + 1));
    }
    ui::FieldLink::attach(edtImie, DM->dscFZNota, QStringLiteral("DODAL_IMIE"));
    ui::FieldLink::attach(edtNazwisko, DM->dscFZNota, QStringLiteral("DODAL_NAZWISKO"));

    // The invoice's note; a link naming no note row opens a new note rather than whatever row
    // the dataset happens to hold.
    try {
        // An invoice whose ID_NOTY is 37 opens note 37 when bEdycja is set. A null link, or a call
        // for a new note, asks for ID 0 and so goes on to vNowa().
        const fb::Field &idNoty = f->fieldByName(QStringLiteral("ID_NOTY"));
        n->close();
        n->paramByName(QStringLiteral("ID")).setValue(bEdycja && !idNoty.isNull() ? idNoty.asInteger() : 0);
        n->open();
        if (dmMain)
            sesjaMain()->vPodstawMaskaTime(n);
        if (bEdycja && !n->isEmpty()) {
            setCaption(QStringLiteral("Zmiana Noty"));
        } else {
            // An existing note was asked for but none was found: the user is told so, and the
            // window carries on with a new one.
            if (bEdycja)
                ui::information(this, QString(), QStringLiteral(" Brak noty"));
            vNowa();
        }
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd !"), CTeksty::sOpisBledu(e));
    }
    // closing() removes this tab again, under the same dmMain condition.
    if (dmMain)
        oknaMain()->vAddWindowTab(this);
}

TfrmFZNota::~TfrmFZNota()
{
    // Another window may have taken over the pointer since this one was built; clearing it
    // unconditionally would lose that window.
    if (frmFZNota == this)
        frmFZNota = nullptr;
}

// Puts the already open note dataset into insert state, which later sends bZapisz() down its
// insert path. The note starts with today's date at midnight and, when there is a session, the
// logged-in user as the issuer; the user can change all of these.
void TfrmFZNota::vNowa()
{
    fb::Query *n = DM->queFZNota;
    setCaption(QStringLiteral("Dopis Noty"));
    n->append();
    n->fieldByName(QStringLiteral("DATA_WYSTAWIENIA")).setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
    if (dmMain) {
        n->fieldByName(QStringLiteral("DODAL_IMIE")).setValue(sesjaMain()->PobierzUzytkownikImie());
        n->fieldByName(QStringLiteral("DODAL_NAZWISKO")).setValue(sesjaMain()->PobierzUzytkownikNazwisko());
    }
}

// The field as text, or an empty string when the dataset is closed, the column is unknown or the
// value is null. The checks can therefore test for blanks, and raport() can read its fields,
// without handling these cases themselves.
QString TfrmFZNota::sPole(const char *pole) const
{
    const fb::Query *n = DM->queFZNota;
    if (!n->active())
        return {};
    const fb::Field *f = n->findField(QString::fromLatin1(pole));
    return f && !f->isNull() ? f->asString() : QString();
}

// A copy of the typed columns that no longer depends on the dataset, so it outlasts a close or a
// reopen. It covers the names in kPola only.
QVariantMap TfrmFZNota::wartosci() const
{
    QVariantMap m;
    for (const char *p : kPola)
        m.insert(QString::fromLatin1(p), DM->queFZNota->fieldByName(QString::fromLatin1(p)).value());
    return m;
}

// Moves the typed text into the fields first, because everything after reads the fields and not
// the edits; text that cannot be converted ends the check there. The remaining errors are
// collected and shown together. The question about the year comes last, so it is asked only for a
// note that is otherwise complete.
bool TfrmFZNota::bSprawdzDane()
{
    fb::Query *n = DM->queFZNota;
    try {
        ui::FieldLink::updateAll(n);
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Znaleziono błędy !! "), CTeksty::sOpisBledu(e));
        return false;
    }
    QString sBledy = QStringLiteral(" Znaleziono następujące błędy w formularzu : \n");
    int i = 0;
    // Numbers the messages as they are found: with the note number and the month missing, the list
    // reads "1.Pole NUMER NOTY..." and "2.Pole Miesiąc...". The counter also tells below whether
    // there was any error.
    auto blad = [&](const char *t) { sBledy += QString::number(++i) + QString::fromUtf8(t); };
    if (sPole("NR_NOTY").trimmed().isEmpty())
        blad(".Pole NUMER NOTY nie może być puste !\n");
    const fb::Field &d = n->fieldByName(QStringLiteral("DATA_WYSTAWIENIA"));
    // Only the days are compared, so a note issued on the same day as the invoice passes whatever
    // the times are. An invoice without a date sets no lower limit.
    if (d.isNull())
        blad(".Pole DATA WYSTAWIENIA nie może być puste !\n");
    else if (tDataFaktury.isValid() && tDataFaktury.date() > d.asDateTime().date())
        blad(".Pole DATA WYSTAWIENIA nie może być mniejsze od daty z faktury !\n");
    if (sPole("MIESIAC").trimmed().isEmpty())
        blad(".Pole Miesiąc sprzedaży nie może być puste !\n");
    if (sPole("TRESC_KOR1").trimmed().isEmpty())
        blad(".Pole TRESC KORYGOWANA nie może być puste !\n");
    if (sPole("TRESC1").trimmed().isEmpty())
        blad(".Pole TRESC PRAWIDŁOWA nie może być puste !\n");
    if (i > 0) {
        ui::error(this, QStringLiteral("Znaleziono błędy !! "), sBledy);
        return false;
    }
    // A note dated in another year than the database's is kept only when the user says so.
    const QVariant stara = d.oldValue();
    // The question comes for a new note, a note that had no date before, or a changed day.
    // Correcting another field of an old note, with its date untouched, does not ask again. A
    // refusal puts the cursor in the date and stops the save.
    if ((n->state() == fb::DataSetState::Insert || stara.isNull() || stara.toDateTime().date() != d.asDateTime().date()) &&
        !TDM::bDataWRokuLubPotwierdzona(this, QStringLiteral("Data wystawienia noty"), d.asDateTime().date(), QStringLiteral("notę"))) {
        edtData->setFocus();
        return false;
    }
    return true;
}

// Returns true also when nothing is being edited, as there is then nothing to save. An existing
// note is written on its own; a new one also has to be linked to its invoice, so it takes a
// separate path with its own recovery.
bool TfrmFZNota::bZapisz()
{
    fb::Query *n = DM->queFZNota;
    fb::Query *f = DM->queFZ;
    if (!n->isEditing())
        return true;
    if (!bSprawdzDane())
        return false;
    if (n->state() == fb::DataSetState::Edit) {
        try {
            edycjafaktury::vZapiszNote(n);
            return true;
        } catch (const std::exception &e) {
            ui::error(this, QString(), QStringLiteral("Błąd zapisu noty ") + CTeksty::sOpisBledu(e));
            return false;
        }
    }
    // A new note and the invoice's link to it go down together or not at all.
    const QVariantMap typed = wartosci();
    // Taken before the insert, since a failure may leave the dataset outside its insert state with
    // the typed row gone.
    try {
        const int id = edycjafaktury::iDopiszNote(n, f, m_iIdFaktury);
        // Reopening under the new ID puts the stored row in the window, so the next save takes the
        // edit path and does not insert a second note.
        n->close();
        n->paramByName(QStringLiteral("ID")).setValue(id);
        n->open();
        setCaption(QStringLiteral("Zmiana Noty"));
        return true;
    } catch (const std::exception &e) {
        ui::error(this, QString(), QStringLiteral("Błąd zapisu noty ") + CTeksty::sOpisBledu(e));
        // The typed note stays in the window for another attempt.
        try {
            // If the insert state is gone, the dataset is reopened on ID 0 and a row appended, so
            // that the values below have a row to go into. If it is still in that state, the
            // existing row is filled again.
            if (!n->isEditing()) {
                n->close();
                n->paramByName(QStringLiteral("ID")).setValue(0);
                n->open();
                n->append();
            }
            for (auto it = typed.begin(); it != typed.end(); ++it)
                n->fieldByName(it.key()).setValue(it.value());
            // The ID column is emptied whatever the failed attempt left in it, so the retry starts
            // from a row without a number.
            n->fieldByName(QStringLiteral("ID")).clear();
        } catch (const std::exception &) {
        }
        return false;
    }
}

void TfrmFZNota::vUsun()
{
    fb::Query *f = DM->queFZ;
    // Removing the note deletes: the purchase invoice list's delete right.
    if (!qz::bMaPrawo(this, QStringLiteral("TfrmFZ"), qz::Prawo::Usuwanie))
        return;
    if (ui::MessageBox::show(this, QString(), QStringLiteral("Czy zlikwidować NOTE ?"), ui::MessageBox::Icon::Question,
                             ui::MessageBox::Buttons::YesNo) != B::Yes)
        return;
    try {
        // The note is removed by way of its invoice: the call gets the invoice dataset and the ID
        // read when the window opened, not the note dataset.
        edycjafaktury::vOdlaczNote(f, m_iIdFaktury);
    } catch (const std::exception &e) {
        ui::error(this, QString(), CTeksty::sOpisBledu(e));
    }
}

// Decides from the dataset's state, not from the value bZapisz() returns. "Tak" with a failed
// check or save leaves the note in editing, and so does "Anuluj" in the question; either way the
// window stays open. "Nie" cancels the edit and lets it close.
bool TfrmFZNota::canClose()
{
    fb::Query *n = DM->queFZNota;
    if (n->active() && n->isEditing()) {
        const B b = ui::MessageBox::show(this, QString(), QStringLiteral("Czy Zapisać zmiany w Nocie Korygującej ?"),
                                         ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNoCancel);
        if (b == B::Yes)
            bZapisz();
        else if (b == B::No)
            n->cancel();
        if (n->isEditing())
            return false;
    }
    return true;
}

void TfrmFZNota::closing()
{
    DM->queFZNota->close();
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
    // The list is touched only if it is still open and this window was started with the link value
    // 1. It is enabled first and then told to read itself again, standing on the invoice this note
    // belongs to.
    if (m_lista && !m_lista->isClosed() && m_iPowiazanie == 1) {
        m_lista->setEnabled(true);
        m_lista->vPoEdytorze(m_iIdFaktury);
    }
}

// Builds the printed note and returns it to the caller, who owns it; vDrukuj() wraps it in a
// unique_ptr. Text still being typed is moved into the fields first, so the print shows the note
// as it stands in the window, saved or not.
report::Report *TfrmFZNota::raport() const
{
    try {
        ui::FieldLink::updateAll(DM->queFZNota);
    } catch (const std::exception &) {
        // What does not read as a value prints as stored.
    }
    auto *r = new report::Report;
    r->title = QStringLiteral("Nota korygująca");
    r->marginLeftMm = r->marginTopMm = r->marginRightMm = r->marginBottomMm = 10;
    r->printIfEmpty = true;
    // No rows: the detail band (the note) prints once, at every layout.

    const qreal szer = r->printableWidth();
    // Pixels in one millimetre. Positions below are written in millimetres and multiplied by it,
    // while font sizes and the label heights made from them are pixels already.
    const qreal mm = report::mmToPixels(1);
    const QString nr = sPole("NR_NOTY"), miesiac = sPole("MIESIAC");
    const fb::Field *d = DM->queFZNota->active() ? DM->queFZNota->findField(QStringLiteral("DATA_WYSTAWIENIA")) : nullptr;
    const QString dataNoty = d && !d->isNull() ? sData(d->asDateTime()) : QString();
    QStringList kor, praw;
    // Columns count from 1 and the lists from 0: TRESC_KOR1 ends up at kor.at(0), which is how the
    // drawing loop reads them.
    for (int i = 1; i <= 5; ++i) {
        kor << sPole(QStringLiteral("TRESC_KOR%1").arg(i).toLatin1().constData());
        praw << sPole(QStringLiteral("TRESC%1").arg(i).toLatin1().constData());
    }
    const QString imie = sPole("DODAL_IMIE"), nazwisko = sPole("DODAL_NAZWISKO");
    const QString miejscowosc = dmMain ? sesjaMain()->PobierzDaneFirmowe().sMiejscowosc.trimmed() : QString();
    const QString sprzedawca[4] = {sSprzedawca[0], sSprzedawca[1], sSprzedawca[2], sSprzedawca[3]};
    const QString nabywca[4] = {sNabywca[0], sNabywca[1], sNabywca[2], sNabywca[3]};
    const QString nrFaktury = sNrFaktury, dataFaktury = sData(tDataFaktury);

    // One half of the page: the note with its mark (original or copy).
    auto polowa = [&](report::Band *b, const QString &znak) {
        // Returns the label so that a caller can adjust it further, as is done for the company
        // name.
        auto tekst = [b](qreal x, qreal y, const QString &t, int px = 12, bool gruby = false, bool kursywa = false) {
            auto *l = b->add<report::Label>(t);
            l->font = report::printFont(px, gruby, kursywa);
            l->left = x;
            l->top = y;
            l->height = px + 4;
            return l;
        };
        auto ramka = [b](qreal x, qreal y, qreal w, qreal h) {
            auto *s = b->add<report::Shape>(report::Shape::Kind::Rectangle);
            s->setGeometry(x, y, w, h);
        };
        const qreal k = szer / 3;
        tekst(0, 0, QStringLiteral("NOTA   KORYGUJĄCA  VAT"), 18, true);
        tekst(80 * mm, 0, QStringLiteral("Nr"), 14);
        tekst(88 * mm, 0, nr, 16, true);
        tekst(szer - 50 * mm, 0, rozstaw(znak), 18, false, true);
        tekst(0, 8 * mm, QStringLiteral("Miejscowość"), 11);
        tekst(25 * mm, 8 * mm, miejscowosc, 11, true);
        tekst(80 * mm, 8 * mm, QStringLiteral("Data wystawienia noty korygującej"), 11);
        tekst(140 * mm, 8 * mm, dataNoty, 11, true);
        // The third box, the addressee, repeats the seller, since the buyer issues the note to the
        // seller.
        const struct {
            const char *tytul;
            const QString *t;
        } strony[] = {{"S P R Z E D A W C A", sprzedawca}, {"N A B Y W C A", nabywca}, {"A D R E S A T:", sprzedawca}};
        for (int i = 0; i < 3; ++i) {
            const qreal x = i * k;
            // Three columns of a third of the width each, less a 2 mm gap. On a printable width of
            // 190 mm the third starts at 126.7 mm, is 61.3 mm wide and ends at 188 mm.
            ramka(x, 14 * mm, k - 2 * mm, 27 * mm);
            tekst(x + 2 * mm, 15 * mm, rozstaw(QString::fromUtf8(strony[i].tytul)), 12);
            tekst(x + 2 * mm, 20 * mm, QStringLiteral("Firma :"), 10);
            // A long company name wraps in a fixed area instead of running into the next box. It
            // starts 15 mm into the column and is k - 18 mm wide, so it ends 1 mm inside the
            // frame; its 9 mm height reaches from 20 mm to 29 mm, where the address begins.
            auto *nazwa = tekst(x + 15 * mm, 20 * mm, strony[i].t[0], 10, true);
            nazwa->autoSize = false;
            nazwa->wordWrap = true;
            nazwa->width = k - 18 * mm;
            nazwa->height = 9 * mm;
            tekst(x + 2 * mm, 29 * mm, QStringLiteral("Adres :"), 10);
            tekst(x + 15 * mm, 29 * mm, strony[i].t[1], 10);
            tekst(x + 15 * mm, 33 * mm, strony[i].t[2], 10);
            tekst(x + 2 * mm, 37 * mm, QStringLiteral("NIP"), 10);
            tekst(x + 15 * mm, 37 * mm, strony[i].t[3], 10, true);
        }
        // Every box ends where the third party box does.
        ramka(0, 43 * mm, szer - 2 * mm, 14 * mm);
        tekst(2 * mm, 43.5 * mm, QStringLiteral("DANE FAKTURY KTOREJ DOTYCZY NOTA KORYGUJACA"), 11, true);
        tekst(2 * mm, 48.3 * mm, QStringLiteral("Numer faktury lub fakt.korygującej"), 10);
        tekst(58 * mm, 48.3 * mm, nrFaktury, 10, true);
        tekst(100 * mm, 48.3 * mm, QStringLiteral("Data wystawienia"), 10);
        tekst(125 * mm, 48.3 * mm, dataFaktury, 10, true);
        // The month (up to 15 characters, "październik 2026") under the date: beside it, it would
        // run past the frame's right edge.
        tekst(100 * mm, 52.4 * mm, QStringLiteral("Miesiąc sprzedaży"), 10);
        tekst(125 * mm, 52.4 * mm, miesiac, 10, true);
        const qreal p = szer / 2;
        ramka(0, 58 * mm, p - 1 * mm, 34 * mm);
        ramka(p + 1 * mm, 58 * mm, p - 3 * mm, 34 * mm);
        tekst(2 * mm, 59 * mm, rozstaw(QStringLiteral("T R E Ś Ć   K O R Y G O W A N A")), 12);
        tekst(p + 3 * mm, 59 * mm, rozstaw(QStringLiteral("T R E Ś Ć    P R A W I D Ł O W A")), 12);
        // The lines start at 65, 70, 75, 80 and 85 mm, inside frames that run from 58 to 92 mm.
        for (int i = 0; i < 5; ++i) {
            tekst(2 * mm, (65 + 5 * i) * mm, kor.at(i), 11);
            tekst(p + 3 * mm, (65 + 5 * i) * mm, praw.at(i), 11);
        }
        // The issuer signs on the left; the right half is left dotted for the other side to accept
        // the note by hand. The last line, at 125 mm, has to stay within the band's 131 mm.
        tekst(0, 95 * mm, QStringLiteral("Osoba uprawniona (upoważniona) do wystawienia noty korygującej "), 10);
        tekst(0, 101 * mm, QStringLiteral("Imię :"), 10);
        tekst(18 * mm, 101 * mm, imie, 10, true);
        tekst(0, 106 * mm, QStringLiteral("Nazwisko :"), 10);
        tekst(18 * mm, 106 * mm, nazwisko, 10, true);
        tekst(0, 112 * mm, QStringLiteral("Podpis:  ..............................."), 10);
        tekst(p + 3 * mm, 95 * mm, QStringLiteral("Akceptuję treści zawarte w nocie korygującej"), 10);
        tekst(p + 3 * mm, 101 * mm, QStringLiteral("Imię :  ..............................."), 10);
        tekst(p + 3 * mm, 106 * mm, QStringLiteral("Nazwisko :  ..............................."), 10);
        tekst(p + 3 * mm, 112 * mm, QStringLiteral("Podpis:  ..............................."), 10);
        tekst(p + 3 * mm, 117 * mm, QStringLiteral("Firma :  ..............................."), 10);
        tekst(p + 3 * mm, 121 * mm, QStringLiteral("Adres :  ..............................."), 10);
        tekst(p + 3 * mm, 125 * mm, QStringLiteral("NIP :  ..............................."), 10);
    };
    // The copy, a gap to cut along, and the original below it.
    auto *kopia = r->addBand(report::BandType::Detail, 131 * mm);
    polowa(kopia, QStringLiteral("K O P I A"));
    auto *odstep = r->addBand(report::BandType::Child, 12 * mm);
    auto *linia = odstep->add<report::Shape>(report::Shape::Kind::HorizontalLine);
    // Halfway down the 12 mm gap, across the full printable width.
    linia->setGeometry(0, 6 * mm, szer, 1);
    kopia->child = odstep;
    auto *oryginal = r->addBand(report::BandType::Child, 131 * mm);
    polowa(oryginal, QStringLiteral("O R Y G I N A Ł"));
    odstep->child = oryginal;
    return r;
}

// Without a session there is no company data to check, so nothing is printed and no message
// appears.
void TfrmFZNota::vDrukuj()
{
    if (!dmMain)
        return;
    // The buyer on the note is the company: a note naming a placeholder company is not printed.
    if (const QString braki = sBrakiDanychFirmy(sesjaMain()->PobierzDaneFirmowe()); !braki.isEmpty()) {
        ui::error(this, QStringLiteral("Brak danych firmy"),
                  QStringLiteral("Nota nie została wydrukowana: dane firmy (nabywcy) nie są uzupełnione - brak: %1.\n"
                                 "Uzupełnij dane firmy w programie Administrator i zaloguj się ponownie.")
                      .arg(braki));
        return;
    }
    QString blad;
    // The preview gets a function that builds the report, not a finished one, so the note's fields
    // are read when that function is called. The unique_ptr takes over the pointer raport()
    // returns.
    if (!wydrukraportu::bPodglad(this, [this] { return std::unique_ptr<report::Report>(raport()); }, &blad))
        ui::showMessage(this, QStringLiteral("Błąd druku noty : ") + blad);
}
