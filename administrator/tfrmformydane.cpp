/*
 * Edits the name, size and grid reset of one window class through the current row of
 * dmSql->queFormy. The edits are linked to that query's columns, but the query's edit state serves
 * only as the sign that something changed: saving cancels it and writes through dmSql->vZapiszOkno
 * instead. bZapisz runs bSprawdz and then vZapis, and a false from either means that nothing was
 * stored. After a good save the query is reopened and put back on its row.
 */
#include "tfrmformydane.h"

#include "tdmsql.h"

#include <fb/error.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <ui/fieldlink.h>
#include <ui/messagebox.h>
#include <ui/mdi.h>
#include <ui/failures.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>

QPointer<TfrmFormyDane> frmFormyDane;

// The bEdycja argument is ignored, since this window only changes the existing current row.
// queFormy has to be open before the links and the title read it.
TfrmFormyDane::TfrmFormyDane(QWidget *owner, bool) : OknoEdycji(owner, QStringLiteral("frmFormyDane"))
{
    frmFormyDane = this;
    fb::Query *q = dmSql->queFormy;
    if (!q->active())
        q->open();
    fb::DataSource *dsc = dmSql->dscFormy;
    auto *siatka = new QGridLayout;
    auto pole = [&](const QString &nazwa, const QString &kolumna) {
        auto *e = ui::named(new QLineEdit, nazwa);
        new ui::FieldLink(e, dsc, kolumna);
        return e;
    };
    edtNazwa = pole(QStringLiteral("edtNazwa"), QStringLiteral("NAZWA"));
    edtNazwa->setMaxLength(40);
    edtForm = pole(QStringLiteral("edtForm"), QStringLiteral("FORM"));
    // FORM is the key by which vZapis picks the rows to write, so it is shown but cannot be typed
    // over.
    edtForm->setReadOnly(true);
    QPalette p = edtForm->palette();
    p.setColor(QPalette::Base, QColor(255, 255, 225));
    edtForm->setPalette(p);
    edtSzerokosc = pole(QStringLiteral("edtSzerokosc"), QStringLiteral("SZEROKOSC"));
    edtWysokosc = pole(QStringLiteral("edtWysokosc"), QStringLiteral("WYSOKOSC"));
    // The validator still lets an edit be left empty, and vZapis turns an empty size into a null
    // value.
    for (QLineEdit *e : {edtSzerokosc, edtWysokosc})
        e->setValidator(new QIntValidator(0, 10000, e));
    auto *lblNazwa = new QLabel(QStringLiteral("Nazwa "));
    QFont f = lblNazwa->font();
    f.setUnderline(true);
    lblNazwa->setFont(f);
    siatka->addWidget(lblNazwa, 0, 0);
    siatka->addWidget(edtNazwa, 0, 1, 1, 3);
    siatka->addWidget(new QLabel(QStringLiteral("Nazwa formatki")), 1, 0);
    siatka->addWidget(edtForm, 1, 1, 1, 3);
    siatka->addWidget(new QLabel(QStringLiteral("Szerokość")), 2, 0);
    siatka->addWidget(edtSzerokosc, 2, 1);
    siatka->addWidget(new QLabel(QStringLiteral("Wysokość")), 2, 2);
    siatka->addWidget(edtWysokosc, 2, 3);
    chbGridSettings = ui::named(new QCheckBox(QStringLiteral("Wyczyść ustawienia gridu")), QStringLiteral("chbGridSettings"));
    siatka->addWidget(chbGridSettings, 3, 1, 1, 3);
    tresc()->addLayout(siatka);
    // The box is not linked to a column, so clicking it has to put the query into edit state by
    // hand. Otherwise vZapis would find no edit in progress and return without clearing the grid
    // settings.
    connect(chbGridSettings, &QCheckBox::clicked, this, [this] {
        if (isVisible() && !dmSql->queFormy->isEditing())
            dmSql->queFormy->edit();
    });
    vDodajPrzyciski();
    setWindowTitle(QStringLiteral(" Modyfikacja formy") + q->fieldByName(QStringLiteral("NAZWA")).asString());
    // Taken once here; bUnikalnaNazwa uses it to leave the edited row out of its count.
    iId = q->fieldByName(QStringLiteral("ID")).asInteger();
    setMinimumWidth(460);
}

// The global pointer is cleared only if it still refers to this window, because a newer one may
// have replaced it.
TfrmFormyDane::~TfrmFormyDane()
{
    if (frmFormyDane == this)
        frmFormyDane = nullptr;
    if (parentWidget())
        parentWidget()->setEnabled(true);
}

void TfrmFormyDane::showEvent(QShowEvent *event)
{
    if (!dmSql->queFormy->active())
        dmSql->queFormy->open();
    OknoEdycji::showEvent(event);
}

// IS DISTINCT FROM also counts rows whose FORM is NULL, which a plain <> would drop. With row 5 of
// class A being edited, the same name in row 9 of class A is not counted, but in row 12 of class B
// it gives 1 and the answer is false.
bool TfrmFormyDane::bUnikalnaNazwa(const QString &sKolumna, const QString &sWartosc)
{
    try {
        fb::Sql q(dmSql->dbAdmin, dmSql->tsnTransakcja);
        // The column is one of two fixed names, never what was typed.
        // Rows of other window classes only: the users' own rows of this class repeat its name.
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM AD_FORM WHERE ID <> :ID AND FORM IS DISTINCT FROM :KLASA AND ")
                 + (sKolumna == QLatin1String("FORM") ? QStringLiteral("FORM") : QStringLiteral("NAZWA"))
                 + QStringLiteral(" = :WARTOSC"));
        q.paramByName(QStringLiteral("ID")).setAsInteger(iId);
        q.paramByName(QStringLiteral("KLASA")).setAsString(edtForm->text());
        q.paramByName(QStringLiteral("WARTOSC")).setAsString(sWartosc);
        q.execQuery();
        const int ile = q.field(0).asInteger();
        q.close();
        return ile == 0;
    } catch (const std::exception &e) {
        ui::MessageBox::show(this, ui::applicationCaption(),
                             QStringLiteral(" ERROR EXECUTING frmFormyDane->bUnikalnaNazwa(...) \n\n") + ui::failureText(e),
                             ui::MessageBox::Icon::Error);
        return false;
    }
}

// Gathers the messages of both fields so that they appear in one box. An empty field is reported
// as empty and not looked up in the database.
bool TfrmFormyDane::bSprawdz()
{
    QStringList bledy;
    const QString nazwa = edtNazwa->text();
    if (nazwa.isEmpty())
        bledy << QStringLiteral(". Pole nazwa nie może być puste!\n");
    else if (!bUnikalnaNazwa(QStringLiteral("NAZWA"), nazwa))
        bledy << QStringLiteral(". Pole nazwa musi być unikalne!\n");
    if (edtForm->text().isEmpty())
        bledy << QStringLiteral(". Pole nazwa formatki nie może być puste!\n");
    else if (!bUnikalnaNazwa(QStringLiteral("FORM"), nazwa))
        bledy << QStringLiteral(". Pole nazwa formy musi być unikalne!\n");
    return bPokazBledy(this, bledy);
}

bool TfrmFormyDane::vZapis()
{
    fb::Query *q = dmSql->queFormy;
    // No edit in progress means nothing to write, which counts as a successful save.
    if (!q->isEditing())
        return true;
    // The position, the class and the typed texts are copied before cancel() ends the edit; the
    // failure branch puts these copies back into the edits.
    const int nr = q->recNo();
    const QString forma = q->fieldByName(QStringLiteral("FORM")).asString();
    const QString nazwa = edtNazwa->text();
    const QString szer = edtSzerokosc->text().trimmed(), wys = edtWysokosc->text().trimmed();
    q->cancel();
    try {
        dmSql->vZapiszOkno(forma, nazwa, wys.isEmpty() ? QVariant() : QVariant(wys.toInt()),
                           szer.isEmpty() ? QVariant() : QVariant(szer.toInt()), chbGridSettings->isChecked());
        // The write bypassed the query, so it is reopened to show the new values, and recNo brings
        // back the same position.
        q->close();
        q->open();
        if (nr > 0)
            q->setRecNo(nr);
        return true;
    } catch (const std::exception &e) {
        ui::MessageBox::show(this, ui::applicationCaption(),
                             QStringLiteral(" ERROR ON POST ERROR frmFormyDane->vZapis() \n\n") + ui::failureText(e),
                             ui::MessageBox::Icon::Error);
        // Nothing was stored: the window stays, edited as typed, so that saving tries again.
        try {
            // Back in edit state, bZmiany reports unsaved changes again and the next vZapis gets
            // past its first test.
            if (q->active() && !q->isEditing())
                q->edit();
            edtNazwa->setText(nazwa);
            edtSzerokosc->setText(szer);
            edtWysokosc->setText(wys);
            ui::FieldLink::updateAll(q);
        } catch (const std::exception &) {
            // The edits keep what was typed all the same.
        }
        return false;
    }
}

// The order matters: vZapis does no checking of its own and relies on bSprawdz having passed.
bool TfrmFormyDane::bZapisz()
{
    try {
        ui::FieldLink::updateAll(dmSql->queFormy);
    } catch (const std::exception &) {
        // The typed values are read from the edits themselves.
    }
    if (!bSprawdz())
        return false;
    return vZapis();
}

// The check box is asked separately because it has no column in the query.
bool TfrmFormyDane::bZmiany() const
{
    return dmSql->queFormy->isEditing() || chbGridSettings->isChecked();
}

void TfrmFormyDane::vPorzuc()
{
    try {
        if (dmSql->queFormy->isEditing())
            dmSql->queFormy->cancel();
    } catch (const std::exception &) {
    }
}
