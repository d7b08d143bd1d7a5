#include "tfrmuprawnieniadane.h"

#include "grupawyboru.h"
#include "miejscaokien.h"
#include "tdmsql.h"

#include <fb/datasource.h>
#include <fb/error.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/actions.h>
#include <ui/dialogparts.h>
#include <ui/fieldlink.h>
#include <ui/messagebox.h>
#include <ui/mdi.h>
#include <ui/failures.h>

#include <QAction>
#include <algorithm>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

QPointer<TfrmUprawnieniaDane> frmUprawnieniaDane;

namespace {

const QString kOstrzezenie = QStringLiteral("Ostrzeżenie");
const QStringList kTakNie{QStringLiteral("Tak"), QStringLiteral("Nie")};

// The window class of a catalogue row.
QString sKlasaOkna(const QVariant &idFormy)
{
    fb::Sql sql(dmSql->dbAdmin, dmSql->tsnTransakcja);
    sql.setSql(QStringLiteral("SELECT FORM FROM AD_FORM WHERE ID = :ID"));
    sql.paramByName(QStringLiteral("ID")).setValue(idFormy);
    sql.execQuery();
    const QString klasa = sql.eof() || sql.field(0).isNull() ? QString() : sql.field(0).asString().trimmed();
    sql.close();
    return klasa;
}

// Radio index of a flag value: "Tak" (0) for 1, "Nie" (1) otherwise.
int indeks(const fb::Field &f)
{
    return f.asInteger() > 0 ? 0 : 1;
}

const char *const kFlagi[] = {"PODGLAD", "EDYCJA", "DOPIS", "USUWANIE"};

// The four flags of a row as "1100" (view, change, add, delete).
QString sFlagi(fb::Query &q)
{
    QString s;
    for (const char *pole : kFlagi)
        s += q[QLatin1String(pole)].asInteger() > 0 ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

} // namespace

TfrmUprawnieniaDane::TfrmUprawnieniaDane(QWidget *owner, int iUzytkownikId, bool bDopis)
    : QDialog(owner), m_iUzytkownik(iUzytkownikId), m_bDopis(bDopis)
{
    vZbuduj();
    vInicjacja();
}

TfrmUprawnieniaDane::~TfrmUprawnieniaDane()
{
    fb::Query *q = dmSql->queFormWork;
    if (!m_bZapisany && q->active() && q->isEditing())
        q->cancel();
    if (frmUprawnieniaDane == this)
        frmUprawnieniaDane = nullptr;
}

int TfrmUprawnieniaDane::iPokaz(QWidget *owner, int iUzytkownikId, bool bDopis)
{
    if (frmUprawnieniaDane)
        return QDialog::Rejected;
    auto *w = new TfrmUprawnieniaDane(owner, iUzytkownikId, bDopis);
    frmUprawnieniaDane = w;
    const int wynik = w->bGotowy() ? w->exec() : QDialog::Rejected;
    delete w;
    return wynik;
}

void TfrmUprawnieniaDane::vZbuduj()
{
    setObjectName(QStringLiteral("frmUprawnieniaDane"));
    setWindowTitle(m_bDopis ? QStringLiteral("Uprawnienie dopis") : QStringLiteral("Uprawnienie edycja : "));
    cmbForm = ui::named(new QComboBox, QStringLiteral("cmbForm"));
    cmbForm->setMinimumWidth(480);
    // The list drops below the box and stays there, instead of placing the current entry under
    // the mouse; long enough to read a good part of the catalogue at once.
    cmbForm->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    cmbForm->setMaxVisibleItems(20);
    gbxPodglad = new GrupaWyboru(QStringLiteral("gbxPodglad"), QStringLiteral("Przeglądanie"), kTakNie, 2);
    gbxEdycja = new GrupaWyboru(QStringLiteral("gbxEdycja"), QStringLiteral("Edycja"), kTakNie, 2);
    gbxDopis = new GrupaWyboru(QStringLiteral("gbxDopis"), QStringLiteral(" Dopisanie "), kTakNie, 2);
    gbxUsun = new GrupaWyboru(QStringLiteral("gbxUsun"), QStringLiteral(" Usuwanie "), kTakNie, 2);
    edtUwagi = ui::named(new QLineEdit, QStringLiteral("edtUwagi"));
    edtUwagi->setMaxLength(100);
    new ui::FieldLink(edtUwagi, dmSql->dscFormWork, QStringLiteral("UWAGI"));
    edtSpecjalne = ui::named(new QLineEdit, QStringLiteral("edtSpecjalne"));
    edtSpecjalne->setMaxLength(100);
    new ui::FieldLink(edtSpecjalne, dmSql->dscFormWork, QStringLiteral("SPECJALNE"));
    for (GrupaWyboru *g : {gbxPodglad, gbxEdycja, gbxDopis, gbxUsun})
        connect(g, &GrupaWyboru::zmiana, this, [this, g](int i) { vFlaga(g, i); });

    const ui::ActionButton zapisz = ui::saveButton(this, nullptr);
    actZapisz = zapisz.action;
    btnZapisz = zapisz.button;
    connect(actZapisz, &QAction::triggered, this, &TfrmUprawnieniaDane::actZapiszExecute);
    const ui::ActionButton anuluj = ui::cancelButton(this, nullptr);
    actAnuluj = anuluj.action;
    btnAnuluj = anuluj.button;
    connect(actAnuluj, &QAction::triggered, this, &TfrmUprawnieniaDane::actAnulujExecute);
    for (QToolButton *b : {btnZapisz, btnAnuluj})
        b->setMinimumSize(96, 24);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Okno")), 0, 0);
    grid->addWidget(cmbForm, 0, 1, 1, 3);
    grid->addWidget(gbxPodglad, 1, 0, 1, 2);
    grid->addWidget(gbxEdycja, 1, 2, 1, 2);
    grid->addWidget(gbxDopis, 2, 0, 1, 2);
    grid->addWidget(gbxUsun, 2, 2, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Uwagi")), 3, 0);
    grid->addWidget(edtUwagi, 3, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Specjalne")), 4, 0);
    grid->addWidget(edtSpecjalne, 4, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(ui::keyedButtonRow({{btnAnuluj, "Esc"}, {btnZapisz, "Ctrl+S"}}));
    uklad->addLayout(grid);
    uklad->addStretch();
    // Never narrower than its fields: the window's box stays inside it.
    uklad->setSizeConstraint(QLayout::SetMinimumSize);
    setMinimumSize(420, 260);
}

void TfrmUprawnieniaDane::vInicjacja()
{
    fb::Query *q = dmSql->queFormWork;
    try {
        fb::Sql sql(dmSql->dbAdmin, dmSql->tsnTransakcja);
        // One entry per window class, which is what a right restricts: the catalogue's row
        // stands for the users' copies of it (their stored layouts). A class the user already has
        // a row for, by any of its rows, is not offered again.
        sql.setSql(QStringLiteral("SELECT F.ID, F.NAZWA, F.FORM FROM AD_FORM F WHERE F.FORM NOT IN (SELECT G.FORM FROM "
                                  "AD_FORM_WORK W JOIN AD_FORM G ON G.ID = W.ID_FORMY WHERE W.ID_UZYTKOWNIKA = :UZYTKOWNIK "
                                  "AND G.FORM IS NOT NULL) ORDER BY F.UZYTKOWNIK_ID, F.ID"));
        sql.paramByName(QStringLiteral("UZYTKOWNIK")).setValue(m_iUzytkownik);
        QSet<QString> klasy;
        QList<std::pair<QString, int>> okna;
        for (sql.execQuery(); !sql.eof(); sql.next()) {
            const QString klasa = sql.field(2).isNull() ? QString() : sql.field(2).asString().trimmed();
            if (klasa.isEmpty() || klasy.contains(klasa))
                continue;
            klasy.insert(klasa);
            okna.append({sOpisOkna(sql.field(1).asString(), klasa), sql.field(0).asInteger()});
        }
        sql.close();
        std::sort(okna.begin(), okna.end(), [](const auto &a, const auto &b) {
            return QString::localeAwareCompare(a.first, b.first) < 0;
        });
        for (const auto &[opis, id] : okna)
            cmbForm->addItem(opis, id);
        if (m_bDopis) {
            q->append();
            for (const char *pole : kFlagi)
                (*q)[QLatin1String(pole)].setAsInteger(1);
            (*q)[QStringLiteral("ID_UZYTKOWNIKA")].setAsInteger(m_iUzytkownik);
            cmbForm->setCurrentIndex(-1);
        } else {
            q->edit();
            // The window of a row never changes.
            cmbForm->insertItem(0, sOpisOkna((*q)[QStringLiteral("NAZWA")].asString(), sKlasaOkna((*q)[QStringLiteral("ID_FORMY")].value())),
                                (*q)[QStringLiteral("ID_FORMY")].value());
            cmbForm->setCurrentIndex(0);
            cmbForm->setEnabled(false);
            QPalette p = cmbForm->palette();
            p.setColor(QPalette::Button, p.color(QPalette::ToolTipBase));
            p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));
            cmbForm->setPalette(p);
        }
        // Every window's name shows whole once chosen, and the dialog is as wide as the box.
        cmbForm->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        cmbForm->setMinimumWidth(std::max(480, cmbForm->sizeHint().width()));
        resize(size().expandedTo(sizeHint()));
        vPokazFlagi();
        // The keyboard starts in the first field that may change: the window of a new row,
        // the first flag of a row whose window stays.
        if (m_bDopis) {
            cmbForm->setFocus();
        } else if (QRadioButton *b = gbxPodglad->przycisk(std::max(gbxPodglad->itemIndex(), 0))) {
            b->setFocus();
        }
        m_bGotowy = true;
    } catch (const std::exception &e) {
        if (q->isEditing())
            q->cancel();
        ui::error(this, kOstrzezenie, QStringLiteral("frmUprawnieniaDane->vInicjacja()\n\n") + ui::failureText(e));
    }
}

void TfrmUprawnieniaDane::vPokazFlagi()
{
    fb::Query *q = dmSql->queFormWork;
    m_sOdczytaneFlagi = sFlagi(*q);
    ++m_iRegula; // showing the row is no change by the rule
    gbxPodglad->setItemIndex(indeks((*q)[QStringLiteral("PODGLAD")]));
    gbxEdycja->setItemIndex(indeks((*q)[QStringLiteral("EDYCJA")]));
    gbxDopis->setItemIndex(indeks((*q)[QStringLiteral("DOPIS")]));
    gbxUsun->setItemIndex(indeks((*q)[QStringLiteral("USUWANIE")]));
    --m_iRegula;
}

void TfrmUprawnieniaDane::vFlaga(GrupaWyboru *grupa, int i)
{
    fb::Query *q = dmSql->queFormWork;
    const QString pole = grupa == gbxPodglad ? QStringLiteral("PODGLAD")
                         : grupa == gbxEdycja ? QStringLiteral("EDYCJA")
                         : grupa == gbxDopis  ? QStringLiteral("DOPIS")
                                              : QStringLiteral("USUWANIE");
    if (q->isEditing() && i >= 0)
        (*q)[pole].setAsInteger(i == 0 ? 1 : 0);
    if (m_iRegula > 0)
        return; // the row being shown, not a change
    // Chain order view, change, add, delete: a flag set sets those before it, a flag
    // cleared clears those after it; each change made here runs this rule in turn.
    const QList<GrupaWyboru *> lancuch{gbxPodglad, gbxEdycja, gbxDopis, gbxUsun};
    const int pozycja = int(lancuch.indexOf(grupa));
    if (i == 0) {
        for (int k = 0; k < pozycja; ++k)
            lancuch[k]->setItemIndex(0);
    } else if (i == 1) {
        for (int k = pozycja + 1; k < lancuch.size(); ++k)
            lancuch[k]->setItemIndex(1);
    }
}

void TfrmUprawnieniaDane::vZapisz()
{
    fb::Query *q = dmSql->queFormWork;
    m_bZmienionyPrzezInnego = false;
    if (m_bDopis) {
        (*q)[QStringLiteral("ID_FORMY")].setValue(cmbForm->currentIndex() >= 0 ? cmbForm->currentData() : QVariant());
        int id = -1;
        try {
            fb::Sql sql(dmSql->dbAdmin, dmSql->tsnTransakcja);
            sql.setSql(QStringLiteral("SELECT GEN_ID(GEN_AD_FORM_WORK_ID,1) AS ILE FROM RDB$DATABASE"));
            sql.execQuery();
            id = sql.field(0).asInteger();
            sql.close();
        } catch (const std::exception &e) {
            ui::error(this, kOstrzezenie, QStringLiteral("Error getting generator dmMain->vZapis(...) \n\n") + ui::failureText(e));
        }
        (*q)[QStringLiteral("ID")].setAsInteger(id);
    }
    m_bZapisany = true;
    try {
        ui::FieldLink::updateAll(q);
        dmSql->vZapiszPrawaOkna(q, m_bDopis ? QString() : m_sOdczytaneFlagi);
    } catch (const fb::RowChangedError &) {
        // Another user's save since the row was read stays: the stored row is shown, still
        // open for changes, and nothing of this edit is written.
        m_bZapisany = false;
        m_bZmienionyPrzezInnego = true;
        if (q->isEditing())
            q->cancel();
        try {
            if (q->active() && q->refreshRecord())
                q->edit();
            vPokazFlagi();
        } catch (const std::exception &) {
            // The old values stay on screen; the message below still holds.
        }
        ui::warning(this, kOstrzezenie,
                    QStringLiteral("Uprawnienie zostało zmienione przez innego użytkownika. Zmiany nie zostały zapisane; "
                                   "pokazano zapisane dane."));
        return;
    } catch (const std::exception &e) {
        if (q->isEditing())
            q->cancel();
        ui::error(this, kOstrzezenie, QStringLiteral("Nie udało się zapisać uprawnienia.\n\n") + ui::failureText(e));
    }
}

void TfrmUprawnieniaDane::actZapiszExecute()
{
    vZapisz();
    if (m_bZmienionyPrzezInnego)
        return;
    m_bZamykanie = true;
    done(QDialog::Accepted);
    m_bZamykanie = false;
}

void TfrmUprawnieniaDane::actAnulujExecute()
{
    close();
}

void TfrmUprawnieniaDane::reject()
{
    close();
}

void TfrmUprawnieniaDane::closeEvent(QCloseEvent *event)
{
    fb::Query *q = dmSql->queFormWork;
    if (!m_bZamykanie && !m_bZapisany && q->active() && q->isEditing()) {
        const auto odp = ui::question(this, kOstrzezenie, QStringLiteral("Zapisać wprowadzone zmiany ?"),
                                      ui::MessageBox::Buttons::YesNoCancel);
        if (odp == ui::MessageBox::Button::Cancel) {
            event->ignore();
            return;
        }
        if (odp == ui::MessageBox::Button::Yes) {
            vZapisz();
            if (m_bZmienionyPrzezInnego) {
                event->ignore();
                return;
            }
            event->accept();
            QDialog::done(QDialog::Accepted);
            return;
        }
    }
    if (!m_bZapisany && q->active() && q->isEditing())
        q->cancel();
    event->accept();
    QDialog::done(m_bZapisany ? QDialog::Accepted : QDialog::Rejected);
}
