/*
 * Edits one aggregation scheme: its number, name, character range, ticked synthetic accounts and
 * five exclusions. Plain edits reach the dataset through field links, while the account ticks are
 * turned into a comma-joined text by chlSyntClickCheck and read back by vWypelnijSynt.
 * vZerujZapisano prepares the form for a new or an existing record and refills the account list.
 * Leaving an exclusion bound runs actStartEndExecute through the event filter, and bSprawdzDane
 * makes the final check of the whole form.
 */
#include "tfrmschematagrdane.h"

#include "schematy.h"
#include "tchecklista.h"

#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"

#include <fb/dataset.h>
#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/updatesql.h>
#include <ui/fieldlink.h>
#include <ui/messagebox.h>
#include <ui/dialogparts.h>

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTabWidget>
#include <QVBoxLayout>

TfrmSchematAgrDane *frmSchematAgrDane = nullptr;

namespace schematagr {

// Splits at the commas and keeps the pieces that parse as whole numbers, in their stored order.
// Blank or non-numeric pieces are dropped without an error: "12,, 15,x" gives 12 and 15, and an
// empty text gives an empty list.
QList<int> lstIdentyfikatory(const QString &sKontoSynt)
{
    QList<int> wynik;
    for (const QString &k : sKontoSynt.split(QLatin1Char(','))) {
        bool ok = false;
        const int id = k.trimmed().toInt(&ok);
        if (ok)
            wynik << id;
    }
    return wynik;
}

} // namespace schematagr

namespace {

// Column names handed to the update table in the constructor. The loop adds START_n, END_n and
// WARTOSC_n for n from 1 to 5, which makes 7 + 15 + 4 = 26 names. A new bound field needs its
// column added here as well as a field link.
QStringList kolumny()
{
    QStringList k{QStringLiteral("ID"),         QStringLiteral("NUMER"),    QStringLiteral("NAZWA"),
                  QStringLiteral("OPIS"),       QStringLiteral("ZNAK_START"), QStringLiteral("ZNAK_END"),
                  QStringLiteral("KONTO_SYNT")};
    for (int n = 1; n <= 5; ++n)
        k << QStringLiteral("START_%1").arg(n) << QStringLiteral("END_%1").arg(n) << QStringLiteral("WARTOSC_%1").arg(n);
    k << QStringLiteral("DODAL") << QStringLiteral("DATA_DODANIA") << QStringLiteral("ZMIENIL")
      << QStringLiteral("DATA_ZMIANY");
    return k;
}

// The statement's longest list of synthetic accounts.
constexpr int kDlugoscListy = 255;

} // namespace

TfrmSchematAgrDane::TfrmSchematAgrDane(QWidget *owner)
    : TfrmQZDane(owner, QStringLiteral("TfrmSchematAgrDane"), QStringLiteral("GEN_JV_SCHEMAT_AGR_ID"))
{
    ui::helpAction(this, QStringLiteral("Html/Kartoteki.html"));
    setFixedSize(600, 400);
    queDane->setSql({QStringLiteral("SELECT * FROM JV_SCHEMAT_AGR"), QString(), QStringLiteral("ORDER BY NUMER")});
    updDane->setTable(CSesja::tabelaID(QStringLiteral("JV_SCHEMAT_AGR"), kolumny(), true));
    // Without the main data module there is no session to take a database and transaction from, so
    // the dataset stays unassigned; vWypelnijSynt makes the same test.
    if (dmMain) {
        sesjaMain()->vPrzydzielDane(queDane, sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, false);
        sesjaMain()->vPodstawMaskaDouble(queDane, QString());
        sesjaMain()->vPodstawMaskaTime(queDane);
    }

    auto *uklad = new QVBoxLayout(pnlDane);
    uklad->setContentsMargins(0, 0, 0, 0);
    pgcStrony = ui::named(new QTabWidget(pnlDane), QStringLiteral("pgcStrony"));
    uklad->addWidget(pgcStrony);

    auto *tsWybor = ui::named(new QWidget(pgcStrony), QStringLiteral("tsWybor"));
    auto *ukladWybor = new QVBoxLayout(tsWybor);
    auto *pola = new QFormLayout;
    pola->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    // Adds one labelled row to the form. A length or width of 0 means that no limit is set, as
    // with the width of the name and description.
    auto pole = [&](const char *nazwa, const QString &etykieta, int dlugosc, int szerokosc) {
        auto *e = ui::named(new QLineEdit(tsWybor), QLatin1String(nazwa));
        if (dlugosc > 0)
            e->setMaxLength(dlugosc);
        if (szerokosc > 0)
            e->setMaximumWidth(szerokosc);
        pola->addRow(etykieta, e);
        return e;
    };
    edtNumer = pole("edtNumer", QStringLiteral("Numer"), 5, 80);
    edtNazwa = pole("edtNazwa", QStringLiteral("Nazwa"), 60, 0);
    edtOpis = pole("edtOpis", QStringLiteral("Opis"), 255, 0);
    auto *zakres = new QHBoxLayout;
    edtZnakOd = ui::named(new QLineEdit(tsWybor), QStringLiteral("edtZnakOd"));
    edtZnakDo = ui::named(new QLineEdit(tsWybor), QStringLiteral("edtZnakDo"));
    edtZnakOd->setMaximumWidth(60);
    edtZnakDo->setMaximumWidth(60);
    zakres->addWidget(edtZnakOd);
    zakres->addSpacing(12);
    zakres->addWidget(new QLabel(QStringLiteral("Znak do"), tsWybor));
    zakres->addWidget(edtZnakDo);
    zakres->addStretch(1);
    pola->addRow(QStringLiteral("Znak od"), zakres);
    ukladWybor->addLayout(pola);
    ukladWybor->addWidget(new QLabel(QStringLiteral("Wybór kont syntetycznych : "), tsWybor));
    // Has no field link: its ticks travel to and from KONTO_SYNT through chlSyntClickCheck and
    // vWypelnijSynt.
    chlSynt = ui::named(new TCheckLista(8, tsWybor), QStringLiteral("chlSynt"));
    ukladWybor->addWidget(chlSynt, 1);
    pgcStrony->addTab(tsWybor, QStringLiteral("Wybór &agregacji"));

    auto *tsWykluczenia = ui::named(new QWidget(pgcStrony), QStringLiteral("tsWykluczenia"));
    auto *ukladWykl = new QVBoxLayout(tsWykluczenia);
    const QString tytuly[5] = {QStringLiteral(" Wykluczenie 1 "), QStringLiteral(" Wykluczenie 2 "),
                               QStringLiteral(" Wykluczenie 3 "), QStringLiteral(" Wyklucznie 4 "),
                               QStringLiteral(" Wyklucznie 5 ")};
    for (int n = 0; n < 5; ++n) {
        auto *g = new QGroupBox(tytuly[n], tsWykluczenia);
        auto *w = new QHBoxLayout(g);
        w->setContentsMargins(8, 2, 8, 2);
        // The arrays count from 0, but object names and columns count from 1, so n = 0 gives
        // edtStart1 and START_1. actStartEndExecute recognises the edits by these names and takes
        // the column number from their last digit, so neither the prefixes nor the single digit
        // can change here alone.
        edtStart[n] = ui::named(new QLineEdit(g), QStringLiteral("edtStart%1").arg(n + 1));
        edtEnd[n] = ui::named(new QLineEdit(g), QStringLiteral("edtEnd%1").arg(n + 1));
        edtWartosc[n] = ui::named(new QLineEdit(g), QStringLiteral("edtWartosc%1").arg(n + 1));
        edtStart[n]->setMaximumWidth(50);
        edtEnd[n]->setMaximumWidth(50);
        edtWartosc[n]->setMaxLength(30);
        w->addWidget(new QLabel(QStringLiteral("Konto od znaku "), g));
        w->addWidget(edtStart[n]);
        w->addWidget(new QLabel(QStringLiteral("do znaku "), g));
        w->addWidget(edtEnd[n]);
        w->addWidget(new QLabel(QStringLiteral("Wartość"), g));
        w->addWidget(edtWartosc[n], 1);
        ukladWykl->addWidget(g);
        new ui::FieldLink(edtStart[n], dscDane, QStringLiteral("START_%1").arg(n + 1));
        new ui::FieldLink(edtEnd[n], dscDane, QStringLiteral("END_%1").arg(n + 1));
        new ui::FieldLink(edtWartosc[n], dscDane, QStringLiteral("WARTOSC_%1").arg(n + 1));
        // Installed after the field links, so it runs before they write the text back.
        edtStart[n]->installEventFilter(this);
        edtEnd[n]->installEventFilter(this);
    }
    ukladWykl->addStretch(1);
    // Must stay the second tab: bSprawdzDane asks for widget(1) to decide which page holds the
    // faulty field, and vZerujZapisano returns to index 0 for the first page.
    pgcStrony->addTab(tsWykluczenia, QStringLiteral("&Wykluczenia"));

    new ui::FieldLink(edtNumer, dscDane, QStringLiteral("NUMER"));
    new ui::FieldLink(edtNazwa, dscDane, QStringLiteral("NAZWA"));
    new ui::FieldLink(edtOpis, dscDane, QStringLiteral("OPIS"));
    new ui::FieldLink(edtZnakOd, dscDane, QStringLiteral("ZNAK_START"));
    new ui::FieldLink(edtZnakDo, dscDane, QStringLiteral("ZNAK_END"));
    connect(chlSynt, &TCheckLista::klikniecieZaznaczenia, this, [this](int i) { chlSyntClickCheck(i); });

    // Comes last because vZerujZapisano uses pgcStrony and chlSynt; nothing that may call it can
    // run before those controls exist.
    kartoteka::vOtworzEdytor(this);
}

TfrmSchematAgrDane::~TfrmSchematAgrDane()
{
    // Another editor may have taken over the global pointer, so it is reset only if it still
    // refers to this one.
    if (frmSchematAgrDane == this)
        frmSchematAgrDane = nullptr;
}

bool TfrmSchematAgrDane::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    // The check only looks at the event and does not consume it: the base filter decides the
    // result, so the edit still handles its loss of focus. The filter is installed on the
    // exclusion bounds, not on the values.
    if (zdarzenie->type() == QEvent::FocusOut)
        actStartEndExecute(obiekt);
    return TfrmQZDane::eventFilter(obiekt, zdarzenie);
}

void TfrmSchematAgrDane::vZerujZapisano()
{
    iZapisano = 0;
    if (queDane->state() == fb::DataSetState::Insert) {
        bEdycja = false;
        setCaption(QStringLiteral("Nowy schemat agregacji."));
        // A new record has no identifier yet; -1 stands in for it when bSprawdzDane passes
        // iIDRekordu to the number and name check.
        iIDRekordu = -1;
    } else {
        bEdycja = true;
        setCaption(QStringLiteral("Edycja schematu agregacji ") + queDane->fieldByName(QStringLiteral("NUMER")).asString()
                   + QLatin1Char('(') + queDane->fieldByName(QStringLiteral("NAZWA")).asString()
                   + QStringLiteral(")."));
        iIDRekordu = iPobierzID();
    }
    // Ticks depend on the current record, so the list is rebuilt on each preparation of the form
    // and not only when the window is created.
    vWypelnijSynt();
    pgcStrony->setCurrentIndex(0);
}

// Rebuilds the list of synthetic accounts from the chart and ticks those stored in the current
// record. The old rows go first, so with no data module or an inactive dataset the list ends up
// empty. A null KONTO_SYNT leaves every row unticked, which is how "all accounts" is shown.
void TfrmSchematAgrDane::vWypelnijSynt()
{
    chlSynt->vWyczysc();
    if (!dmMain || !queDane->active())
        return;
    QSet<int> wybrane;
    if (fb::Field *f = queDane->findField(QStringLiteral("KONTO_SYNT")); f && !f->isNull()) {
        const QList<int> l = schematagr::lstIdentyfikatory(f->asString());
        // A set makes the lookup per account cheap and lets a repeated identifier in the stored
        // text count once.
        wybrane = QSet<int>(l.begin(), l.end());
    }
    try {
        auto sql = CSesja::sqlOtworz(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                                      QStringLiteral("SELECT ID,NUMER FROM JV_PLANKONT WHERE SYNTETYCZNE=1 AND ID>0 "
                                                     "ORDER BY NUMER"),
                                      {}, false);
        while (sql && !sql->eof()) {
            const int id = sql->fieldByName(QStringLiteral("ID")).asInteger();
            chlSynt->vDodaj(sql->fieldByName(QStringLiteral("NUMER")).asString(), wybrane.contains(id));
            // The row shows the account number, but the scheme stores the ID, so the ID is kept in
            // the item's user data. Taking the last item relies on vDodaj appending at the end.
            chlSynt->item(chlSynt->count() - 1)->setData(Qt::UserRole, id);
            sql->next();
        }
    } catch (...) {
        // Without the chart the list stays as far as it was filled.
    }
}

// Rebuilds the whole KONTO_SYNT text from the ticked rows rather than adding or removing one
// entry, so its order follows the list. iPozycja is needed only to undo the last tick. Nothing is
// written while the form is hidden.
void TfrmSchematAgrDane::chlSyntClickCheck(int iPozycja)
{
    if (!isVisible())
        return;
    QString sTekst;
    // Each entry brings its own leading comma, removed later by mid(1): IDs 12 and 15 give
    // ",12,15", stored as "12,15".
    for (int i = 0; i < chlSynt->count(); ++i)
        if (chlSynt->bZaznaczony(i))
            sTekst += QLatin1Char(',') + QString::number(chlSynt->item(i)->data(Qt::UserRole).toInt());
    try {
        // The leading comma is not stored, hence the minus one: a stored length of 255 passes and
        // 256 is refused. The return below leaves the field with its previous value.
        if (sTekst.size() - 1 > kDlugoscListy) {
            // The list would not fit its column: the tick is taken back.
            QSignalBlocker blokada(chlSynt);
            chlSynt->item(iPozycja)->setCheckState(Qt::Unchecked);
            ui::MessageBox::show(this, QStringLiteral("Błąd danych"),
                                 QStringLiteral("Lista wybranych kont syntetycznych nie może być dłuższa niż %1 znaków.")
                                     .arg(kDlugoscListy),
                                 ui::MessageBox::Icon::Error);
            return;
        }
        if (queDane->state() != fb::DataSetState::Edit && queDane->state() != fb::DataSetState::Insert)
            queDane->edit();
        // No account ticked: the scheme takes every synthetic account.
        queDane->fieldByName(QStringLiteral("KONTO_SYNT")).setValue(sTekst.isEmpty() ? QVariant() : QVariant(sTekst.mid(1)));
    } catch (const std::exception &e) {
        ui::showMessage(this, CTeksty::sOpisBledu(e));
    }
}

// Finds the pair the left edit belongs to and parses both of its bounds. Text that is not a whole
// number gives a message and, on a visible form, takes the focus back to that edit. Objects that
// are not line edits, or whose names do not fit the pattern, are ignored.
void TfrmSchematAgrDane::actStartEndExecute(QObject *sender)
{
    auto *edit = qobject_cast<QLineEdit *>(sender);
    if (!edit)
        return;
    try {
        const QString sNazwa = edit->objectName();
        QLineEdit *start = nullptr, *end = nullptr;
        // The lengths count the prefix plus one digit: "edtEnd1" has 7 characters and "edtStart1"
        // has 9. The partner is then looked up by the same digit.
        if (sNazwa.size() == 7 && sNazwa.startsWith(QLatin1String("edtEnd"))) {
            end = edit;
            start = findChild<QLineEdit *>(QStringLiteral("edtStart") + sNazwa.right(1));
        } else if (sNazwa.size() == 9 && sNazwa.startsWith(QLatin1String("edtStart"))) {
            start = edit;
            end = findChild<QLineEdit *>(QStringLiteral("edtEnd") + sNazwa.right(1));
        }
        if (!start || !end)
            return;
        const QString sCyfra = sNazwa.right(1);
        QString sKomunikat;
        // Number of bounds that parsed: 0, 1 or 2. An empty edit does not count and gives no
        // message.
        int iGranice = 0;
        bool bStart = false, bEnd = false;
        int iStart = 0, iEnd = 0;
        if (!start->text().trimmed().isEmpty()) {
            iStart = start->text().trimmed().toInt(&bStart);
            if (!bStart) {
                if (isVisible())
                    start->setFocus();
                sKomunikat += QStringLiteral("Niepoprawna wartość pola, dozwolone tylko cyfry");
            } else {
                iGranice = 1;
            }
        }
        if (!end->text().trimmed().isEmpty()) {
            iEnd = end->text().trimmed().toInt(&bEnd);
            if (!bEnd) {
                if (isVisible())
                    end->setFocus();
                sKomunikat += QStringLiteral("Niepoprawna wartość pola, dozwolone tylko cyfry");
            } else {
                // An end without a parsed start still counts as a single bound, so it gives 1 and
                // not 2.
                iGranice = bStart ? 2 : 1;
            }
        }
        if (bStart && bEnd && iStart < 1 && iEnd < 1) {
            if (isVisible())
                start->setFocus();
            sKomunikat += QStringLiteral("Wartości powinny być większe od 0.");
        }
        // With one usable bound the exclusion is incomplete and its value is cleared: "3" and an
        // empty end give 1, so WARTOSC_n goes, while "3" and "5" give 2 and keep it. With both
        // edits empty the count is 0 and the value is left alone.
        if (iGranice == 1) {
            if (queDane->state() != fb::DataSetState::Edit && queDane->state() != fb::DataSetState::Insert)
                queDane->edit();
            queDane->fieldByName(QStringLiteral("WARTOSC_") + sCyfra).clear();
        }
        if (!sKomunikat.isEmpty())
            ui::MessageBox::show(this, QStringLiteral("Błąd danych"), sKomunikat, ui::MessageBox::Icon::Error);
    } catch (const std::exception &e) {
        ui::showMessage(this, QStringLiteral("actStartEndExecute : ") + CTeksty::sOpisBledu(e));
    }
}

// Collects all messages before showing them, so the user sees every problem at once. The field
// checks run on a visible form only; a hidden one passes through with no message added.
bool TfrmSchematAgrDane::bSprawdzDane()
{
    QString sBledy = sNaglowekBledow() + QLatin1Char('\n');
    int iIlosc = 1;
    QWidget *pierwszy = nullptr;
    auto blad = [&](const QString &s, QWidget *w) {
        // Messages are numbered from 1, and the first control reported is remembered for the
        // focus.
        sBledy += QString::number(iIlosc++) + s;
        if (!pierwszy)
            pierwszy = w;
    };
    if (isVisible()) {
        // Pushes the links' pending texts before the checks, since the edit being typed in may not
        // have lost focus yet.
        ui::FieldLink::updateAll(queDane);
        kartoteka::vSprawdzNumerINazwe(QStringLiteral("JV_SCHEMAT_AGR"), iIDRekordu, edtNumer, edtNazwa, blad);
        if (edtZnakOd->text().trimmed().isEmpty())
            blad(QStringLiteral(".Pole znak od nie może być puste!\n"), edtZnakOd);
        if (edtZnakDo->text().trimmed().isEmpty())
            blad(QStringLiteral(".Pole znak do nie może być puste!\n"), edtZnakDo);
        for (int n = 0; n < 5; ++n) {
            const QString sStart = edtStart[n]->text().trimmed();
            const QString sEnd = edtEnd[n]->text().trimmed();
            // An exclusion missing either bound is treated as unused, so its value is not
            // required.
            if (sStart.isEmpty() || sEnd.isEmpty())
                continue;
            // Equal bounds are accepted, so 3 to 3 passes and 5 to 3 is refused. The value is
            // examined only once the bounds are in order, which gives at most one message per
            // exclusion.
            if (sEnd.toInt() < sStart.toInt())
                blad(QStringLiteral(".Wartość początkowa nie może być większa od końcowej!\n"), edtEnd[n]);
            else if (edtWartosc[n]->text().trimmed().isEmpty())
                blad(QStringLiteral(".Pole wartość wykluczenia %1 nie może być puste!\n").arg(n + 1), edtWartosc[n]);
        }
    }
    if (pierwszy) {
        // The page has to be switched before the focus is set, because a control on a hidden tab
        // cannot take it.
        pgcStrony->setCurrentIndex(pgcStrony->widget(1)->isAncestorOf(pierwszy) ? 1 : 0);
        pierwszy->setFocus();
    }
    // iIlosc is the next free message number, so 1 here means that nothing was reported and 3
    // means two messages.
    return bPokazBledy(iIlosc, sBledy);
}
