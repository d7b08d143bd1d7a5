/*
 * Runs a one-row edit form on a dataset handed in by its owner. A derived class supplies the
 * fields, checks and generator, and the code here takes the row from opening through validation,
 * post and commit to closing. Field links carry typed text into the row, bZapisz posts it and
 * bZatwierdz commits it. The outcome sits in m_zapisano, which canClose reads to decide whether to
 * ask and closing reads to decide whether to cancel the row. vZbuduj must run before a save, since
 * it creates the buttons and edits that bZapisz uses.
 */
#include "tedytorkontr.h"

#include "tdmkontr.h"

#include "bases/qzbazy.h"

#include "corelib/session/generatory.h"
#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"

#include <fb/dataset.h>
#include <fb/datasource.h>
#include <fb/query.h>
#include <fb/transaction.h>
#include <ui/dialogparts.h>
#include <ui/fieldlink.h>
#include <ui/imagelist.h>
#include <ui/masks.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QColor>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QColor kTlo(226, 226, 226);
}

TEdytorKontr::TEdytorKontr(QWidget *owner, const QString &sKlasa, fb::Query *zbior, fb::DataSource *zrodlo, bool bEdycja)
    : ui::MdiChild(sKlasa), m_owner(owner), m_zbior(zbior), m_zrodlo(zrodlo), m_edycja(bEdycja)
{
    ui::helpAction(this, QStringLiteral("HTML/Kartoteki/KontrDane.html"));
    if (auto *m = qobject_cast<ui::MdiChild *>(owner))
        setOwnerForm(m);
    // isAncestorOf is false for the owner itself, so only a widget inside it is remembered.
    if (QWidget *f = owner ? owner->focusWidget() : nullptr; f && owner->isAncestorOf(f))
        m_fokusWlasciciela = f;
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, kTlo);
    setPalette(p);
}

TEdytorKontr::~TEdytorKontr() = default;

void TEdytorKontr::vZbuduj(const QList<Pole> &pola, QWidget *dodatki)
{
    m_siatka = new QGridLayout;
    m_siatka->setContentsMargins(10, 10, 10, 4);
    m_siatka->setHorizontalSpacing(6);
    m_siatka->setVerticalSpacing(4);
    int i = 0;
    for (const Pole &p : pola) {
        auto *e = ui::named(new QLineEdit(this), QString::fromLatin1(p.sNazwa));
        e->setMaxLength(p.iDlugosc);
        if (QLatin1String(p.sKolumna) == QLatin1String("KOD_POCZT"))
            e->setInputMask(ui::editMask(kMaskaKoduPocztowego));
        new ui::FieldLink(e, m_zrodlo, QString::fromLatin1(p.sKolumna));
        auto *l = new QLabel(p.sEtykieta, this);
        l->setBuddy(e);
        // Two fields share a grid row, each a label and its edit: field 3 goes to row 1, with its
        // label in column 2 and its edit in column 3.
        m_siatka->addWidget(l, i / 2, (i % 2) * 2);
        m_siatka->addWidget(e, i / 2, (i % 2) * 2 + 1);
        edycje << e;
        ++i;
    }
    // Rounding up puts the extra widget below a half-filled last row: five fields occupy rows 0 to
    // 2, so it gets row 3 across all four columns.
    if (dodatki)
        m_siatka->addWidget(dodatki, (i + 1) / 2, 0, 1, 4);
    m_siatka->setColumnStretch(1, 2);
    m_siatka->setColumnStretch(3, 1);

    ui::ImageList *przyciski = dmMain ? sesjaMain()->PobierzPrzyciski() : nullptr;
    const ui::ActionButton zapisz = ui::saveButton(this, przyciski);
    const ui::ActionButton anuluj = ui::cancelButton(this, przyciski);
    actZapisz = zapisz.action;
    btnZapisz = zapisz.button;
    actAnuluj = anuluj.action;
    btnAnuluj = anuluj.button;
    // A refused save leaves the form open; after a successful one m_zapisano is set, so canClose
    // lets it go without a question.
    connect(actZapisz, &QAction::triggered, this, [this] {
        if (bZapisz())
            close();
    });
    connect(actAnuluj, &QAction::triggered, this, [this] { close(); });
    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->addLayout(m_siatka);
    uklad->addStretch(1);
    uklad->addLayout(ui::keyedButtonRow({{btnZapisz, "Ctrl+S"}, {btnAnuluj, "Esc"}}));
}

// Searches by object name, which vZbuduj takes from Pole::sNazwa; an unknown name gives nullptr.
QLineEdit *TEdytorKontr::edycja(const char *sNazwa) const
{
    for (QLineEdit *e : edycje)
        if (e->objectName() == QLatin1String(sNazwa))
            return e;
    return nullptr;
}

void TEdytorKontr::vOtworz()
{
    if (m_zbior && !m_zbior->active())
        m_zbior->open();
    fb::Field *id = m_zbior ? m_zbior->findField(QStringLiteral("ID")) : nullptr;
    // Read before append moves the cursor off the current row, so that closing can return there
    // after a cancelled entry. With no row or a null ID it stays invalid and closing skips that
    // search.
    m_idStartowe = id && !id->isNull() ? id->value() : QVariant();
    if (m_edycja) {
        m_id = m_idStartowe.toInt();
    } else {
        m_zbior->append();
        m_id = -1;
        vNowyWiersz();
    }
}

void TEdytorKontr::vPokaz()
{
    ui::MdiMainWindow *glowne = ui::MdiMainWindow::current();
    if (auto *m = qobject_cast<ui::MdiChild *>(m_owner.data()); m && m->mainWindow())
        glowne = m->mainWindow();
    showAsMdiChild(glowne);
    if (QMdiSubWindow *ramka = subWindow()) {
        ramka->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        // Frame size minus form size is the room taken by the border and title. With a 300x230
        // frame around a 290x200 form, a 419x160 client area needs a 429x190 frame, provided the
        // minimum size hint is no larger.
        ramka->resize(ramka->size() - size() + m_rozmiar.expandedTo(minimumSizeHint()));
        ramka->show();
    }
    if (dmMain)
        oknaMain()->vAddWindowTab(this);
    if (!edycje.isEmpty())
        edycje.first()->setFocus();
}

QString TEdytorKontr::sNaglowekBledow() const
{
    return QStringLiteral(" Znaleziono następujące błędy w formularzu : \n");
}

bool TEdytorKontr::bZatwierdz()
{
    try {
        if (dmKontr)
            dmKontr->vZatwierdz(m_zbior->transaction());
        return true;
    } catch (const std::exception &e) {
        // Rolled back there: told, and the editor stays on what was typed.
        const QString sPowod = CTeksty::sOpisBledu(e);
        ui::MessageBox::show(this, QStringLiteral("Błąd zapisu danych"),
                             sBladZapisu().isEmpty() ? sPowod : sBladZapisu() + QStringLiteral("\n\n") + sPowod,
                             ui::MessageBox::Icon::Warning);
        return false;
    }
}

bool TEdytorKontr::bZapisz()
{
    if (!m_zbior || !dmMain)
        return false;
    // Takes the focus out of the edit being typed in before the links are written to the row.
    btnZapisz->setFocus();
    try {
        ui::FieldLink::updateAll(m_zbior);
    } catch (const std::exception &e) {
        ui::MessageBox::show(this, QStringLiteral("Znaleziono błędy !! "), CTeksty::sOpisBledu(e),
                             ui::MessageBox::Icon::Warning);
        return false;
    }
    const QStringList linie = bledy();
    if (!linie.isEmpty()) {
        // Without a header the editor has one message, shown unnumbered.
        QString sTekst = sNaglowekBledow();
        // The lines are joined as they are, so each must bring its own punctuation and line break.
        // Starting from 0, the lines "a" and "b" come out as "0a" and "1b".
        int n = iPierwszyNumer();
        for (const QString &l : linie)
            sTekst += sNaglowekBledow().isEmpty() ? l : QString::number(n++) + l;
        ui::MessageBox::show(this, QStringLiteral("Znaleziono błędy !! "), sTekst, ui::MessageBox::Icon::Warning);
        return false;
    }
    // Without a row in edit or insert state there is nothing to post: the result is false, with no
    // message, and the form stays open.
    if (!m_zbior->isEditing())
        return false;
    const bool bNowy = m_zbior->state() == fb::DataSetState::Insert;
    if (bNowy) {
        // Fetched only after the checks pass, so a rejected form uses up no number. A generator
        // step is not undone by a rollback, so a save that fails later leaves a gap in the IDs.
        const int id = generatoryMain()->iPobierzGenerator(QStringLiteral("select gen_id(") + sGenerator()
                                                 + QStringLiteral(",1) as ile from rdb$database"));
        if (id <= 0)
            return false;
        m_zbior->fieldByName(QStringLiteral("ID")).setValue(id);
        m_id = id;
    }
    try {
        // Runs inside the try, so an exception from a derived class is reported like a failed
        // post.
        vPrzedZapisem(bNowy);
        if (!m_zbior->transaction()->inTransaction())
            m_zbior->transaction()->start();
        m_zbior->post();
    } catch (const std::exception &e) {
        if (bNowy)
            m_id = -1;
        // The general message appears only when this call returns false.
        if (!qz::bZmienionyPrzezInnego(this, m_zbior, e)) {
            const QString sPowod = CTeksty::sOpisBledu(e);
            ui::MessageBox::show(this, QStringLiteral("Błąd zapisu danych"),
                                 sBladZapisu().isEmpty() ? sPowod : sBladZapisu() + QStringLiteral("\n\n") + sPowod,
                                 ui::MessageBox::Icon::Warning);
        }
        return false;
    }
    // Set before the commit, so an override of bZatwierdz already sees it as true; a refusal takes
    // it back.
    m_zapisano = true;
    if (!bZatwierdz()) {
        // The commit was refused and nothing is stored: the row is edited again as typed.
        m_zapisano = false;
        m_zbior->resumeLastPost();
        if (bNowy)
            m_id = -1;
        return false;
    }
    // Unlinks the edits from the dataset before closing moves its cursor.
    for (QLineEdit *e : std::as_const(edycje))
        delete ui::FieldLink::of(e);
    return true;
}

// Answering Yes closes the form only if the save succeeds; any other answer lets it close, and
// closing then cancels the row.
bool TEdytorKontr::canClose()
{
    if (m_zapisano || !m_zbior || !m_zbior->isEditing())
        return true;
    if (ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Zapisać wprowadzone zmiany ?"),
                             ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo)
        == ui::MessageBox::Button::Yes)
        return bZapisz();
    return true;
}

void TEdytorKontr::closing()
{
    // Must come before the focus is restored at the end, which requires an enabled widget.
    if (m_owner)
        m_owner->setEnabled(true);
    if (m_zbior) {
        if (!m_zapisano) {
            // The links go first, so neither the cancel nor the cursor move below acts on the
            // edits.
            for (QLineEdit *e : std::as_const(edycje))
                delete ui::FieldLink::of(e);
            if (m_zbior->isEditing())
                m_zbior->cancel();
            if (m_idStartowe.isValid())
                m_zbior->locate(QStringLiteral("ID"), m_idStartowe);
        } else if (m_zbior->active()) {
            // Leaves the owner's dataset on the row just saved, new or changed.
            m_zbior->locate(QStringLiteral("ID"), m_id);
        }
    }
    if (m_owner)
        m_owner->setProperty("Tag", m_zapisano ? m_id : 0);
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
    if (auto *m = qobject_cast<ui::MdiChild *>(m_owner.data()))
        m->bringToFront();
    if (QWidget *f = m_fokusWlasciciela.data(); f && f->isVisible() && f->isEnabled())
        f->setFocus(Qt::OtherFocusReason);
}
