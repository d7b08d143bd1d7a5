/*
 * Supplies the free functions that the window bases are built from: storing or deleting one row,
 * asking for rights, sorting a list by a title click, building the tool and search bars, and
 * calling back when a window becomes active. Callers pass in the window, dataset or list to work
 * on, and little is remembered between calls. The session object dmMain may be null; each use of
 * it is guarded, so the functions then fall back to plain behaviour or, for rights, to a refusal.
 * Row functions throw their failures to the caller, which can offer a failed save to
 * bZmienionyPrzezInnego before showing its own message.
 */
#include "qzbazy.h"

#include "corelib/cdane.h"
#include "corelib/lists/cobslugalisty.h"
#include "corelib/lists/cstanlisty.h"

#include <fb/dataset.h>
#include <fb/error.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/transaction.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/gridcolumn.h>
#include <ui/imagelist.h>
#include <ui/mdi.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QToolButton>
#include <QVariant>
#include <QWidget>

namespace qz {

// A null object, a Tag never set and a Tag that is no number all read as 0, so 0 has to mean "no
// result" to whoever reads it.
int iTag(const QObject *okno)
{
    return okno ? okno->property("Tag").toInt() : 0;
}

void vUstawTag(QObject *okno, int wartosc)
{
    if (okno)
        okno->setProperty("Tag", wartosc);
}

bool bPoleTekstowe(const fb::Field *pole)
{
    return CStanListy::bPoleTekstowe(pole);
}

bool bIdentyfikator(const QString &sNazwa)
{
    // One letter and up to 62 further characters make at most 63. RDB$DATABASE passes; 2ABC, a
    // name with a space and an empty name do not. Names need this check because SQL takes values
    // as parameters but not table or column names, which are joined into the statement text.
    static const QRegularExpression wzor(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    return wzor.match(sNazwa).hasMatch();
}

void vZapiszWiersz(fb::Query *zbior)
{
    // Without a transaction there is nothing to commit here, so the row is only posted, and a
    // dataset that is not editing is left alone.
    if (fb::Transaction *t = zbior->transaction())
        TdmMain::vZapiszWiersz(zbior, t);
    else if (zbior->isEditing())
        zbior->post();
}

void vUsunWiersz(fb::Query *zbior)
{
    if (fb::Transaction *t = zbior->transaction())
        t->deleteRetained(*zbior);
    else
        zbior->deleteRecord();
}

bool bZmienionyPrzezInnego(QWidget *okno, fb::DataSet *zbior, const std::exception &blad, Zapis co)
{
    // Casting the address gives null for another kind of error instead of throwing, so false comes
    // back before the dataset is touched.
    if (!dynamic_cast<const fb::RowChangedError *>(&blad))
        return false;
    if (zbior && zbior->active()) {
        try {
            // The refresh comes before edit(), so that the next attempt starts from the values now
            // stored and not from the outdated ones that caused the refusal.
            zbior->refreshRecord();
            if (zbior->canModify())
                zbior->edit();
        } catch (const std::exception &) {
            // The old values stay on screen; the message below still holds.
        }
    }
    const QString sCo = co == Zapis::Dokument ? QStringLiteral("Dokument został zmieniony")
                                              : QStringLiteral("Rekord został zmieniony");
    ui::MessageBox::show(okno, QStringLiteral("Ostrzeżenie"),
                         sCo + QStringLiteral(" przez innego użytkownika. Zmiany nie zostały zapisane; pokazano zapisane "
                                              "dane."),
                         ui::MessageBox::Icon::Warning);
    return true;
}

bool bMaPrawo(QWidget *okno, const QString &sKlasa, Prawo prawo)
{
    // With no session there is no level to ask for, so the answer is a refusal, given without a
    // box.
    if (!dmMain)
        return false;
    const int iPoziom = dmMain->iPobierzUprawnienieOkna(sKlasa);
    // A level of 2 therefore allows adding and changing (2 >= 1) but refuses deleting (2 < 3).
    const int iMinimum = prawo == Prawo::Usuwanie ? 3 : 1;
    if (iPoziom >= iMinimum)
        return true;
    ui::MessageBox::show(okno, QStringLiteral("Brak uprawnień"),
                         prawo == Prawo::Usuwanie ? dmMain->sBrakUsuwania : dmMain->sBrakDopisuEdycji,
                         ui::MessageBox::Icon::Error);
    return false;
}

void vOtworzZMaskami(fb::Query *q, bool bMaskaCzasu)
{
    if (dmMain)
        dmMain->vUruchomDane(q, true, true);
    else
        q->open();
    // The masks are put on after the opening; with no session the fields keep the display they
    // already have.
    if (dmMain) {
        dmMain->vPodstawMaskaDouble(q, QString());
        if (bMaskaCzasu)
            dmMain->vPodstawMaskaTime(q);
    }
}

void vKwotyDoPrawej(fb::Query *q)
{
    // Goes by the field's type, not its name, and reaches just the fields the query has at the
    // time of the call.
    for (int i = 0; i < q->fieldCount(); ++i)
        if (q->field(i)->type() == fb::FieldType::Decimal)
            q->field(i)->alignment = Qt::AlignRight | Qt::AlignVCenter;
}

bool bKliknietoTytul(ui::ListCore &lista, QWidget *okno, fb::Query *zbior, int iLinia, const ui::GridColumn &kolumna,
                     const ui::ListCore::Linia &linia, const std::function<void()> &odswiez)
{
    lista.okno = okno;
    lista.vLiniaSortowania(iLinia >= 0 ? zbior : nullptr, iLinia, 3);
    // The function handed over holds references to this call's arguments, so it may run only while
    // bSortuj is running and must not be kept for later.
    return lista.bSortuj(
        kolumna.fieldName, lista.sSzukana, linia,
        [&] {
            // The count of boxes shown tells whether the re-read has already reported its failure.
            // If it was 4 before and is 5 after, the user has been told and the query is not
            // opened a second time, which would repeat the message.
            const int iKomunikatow = ui::MessageBox::shownCount();
            odswiez();
            // The bases' re-reads keep a failure to themselves; opening again gives its words.
            if (zbior && okno->isVisible() && !zbior->active() && ui::MessageBox::shownCount() == iKomunikatow)
                zbior->open();
            // A window hidden during the re-read counts as success, as does a list without a
            // dataset; otherwise the dataset has to be open.
            return !zbior || !okno->isVisible() || zbior->active();
        },
        kolumna.title);
}

QString sLiniaKolumny(const ui::ListCore &lista, const fb::DataSet *zbior, const ui::GridColumn &kolumna)
{
    // A closed dataset is not asked for the field; the clause is then built from the column's name
    // with a null field.
    const fb::Field *pole = zbior && zbior->active() ? zbior->findField(kolumna.fieldName) : nullptr;
    return ui::ListCore::sKlauzula(pole, kolumna.fieldName, lista.bRosnaco);
}

PrzyciskKlawisza przycisk(QWidget *rodzic, QAction *akcja, const QString &sNazwa, const QString &sNazwaEtykiety,
                          const QString &sKlawisz, const ui::ImageList *obrazy, int iObraz)
{
    PrzyciskKlawisza p;
    // The face is the button's own, whatever picture the pop-up menu gives the same action.
    p.przycisk = ui::pictureButton(sNazwa, akcja, obrazy, iObraz, rodzic);
    // Without focus of its own, a clicked button leaves the cursor in the field being edited.
    p.przycisk->setFocusPolicy(Qt::NoFocus);
    p.przycisk->setMinimumSize(0, 0);
    p.przycisk->setFixedSize(103, 28);
    p.etykieta = ui::named(new QLabel(sKlawisz, rodzic), sNazwaEtykiety);
    QFont f = p.etykieta->font();
    f.setPointSize(7);
    p.etykieta->setFont(f);
    return p;
}

QWidget *pasekPrzyciskow(const QString &sNazwa, const QList<PrzyciskKlawisza> &przyciski)
{
    // Made without a parent: the caller has to place it in a layout, which then owns it. The
    // buttons and labels move under this bar as they are added to its grid.
    auto *pasek = ui::named(new QWidget, sNazwa);
    auto *siatka = new QGridLayout(pasek);
    siatka->setContentsMargins(2, 0, 2, 2);
    siatka->setHorizontalSpacing(0);
    siatka->setVerticalSpacing(0);
    int k = 0;
    for (const PrzyciskKlawisza &p : przyciski) {
        siatka->addWidget(p.etykieta, 0, k, Qt::AlignLeft | Qt::AlignBottom);
        siatka->addWidget(p.przycisk, 1, k);
        ++k;
    }
    // After the loop k is the first unused column. With three buttons in columns 0 to 2, column 3
    // takes all the spare width and keeps the buttons together at the left.
    siatka->setColumnStretch(k, 1);
    return pasek;
}

namespace {

QToolButton *przyciskFiltra(QWidget *rodzic, const QString &sNazwa, QAction *akcja, const ui::ImageList *obrazy,
                            int iObraz, const QString &sPodpowiedz)
{
    auto *b = ui::named(new QToolButton(rodzic), sNazwa);
    // Setting the default action copies its text, icon and tooltip to the button, so the button's
    // own tooltip and picture have to come after it.
    b->setDefaultAction(akcja);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolTip(sPodpowiedz);
    const QIcon ikona = obrazy ? obrazy->icon(iObraz) : QIcon();
    // Icon-only style is set just when a picture exists; otherwise the button keeps the look its
    // action gave it and does not turn blank.
    if (!ikona.isNull()) {
        b->setIcon(ikona);
        b->setIconSize(obrazy->pixmap(iObraz).size());
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    return b;
}

} // namespace

PasekSzukania pasekSzukania(QWidget *okno, QAction *czysc, QAction *filtr, QAction *filtrOn, QAction *pokazFiltr,
                            QAction *pomoc)
{
    ui::ImageList *filtry = dmMain ? dmMain->PobierzFiltry() : nullptr;
    ui::ImageList *srednie = dmMain ? dmMain->PobierzSrednie() : nullptr;
    PasekSzukania p;
    p.pnlTop = ui::named(new QWidget(okno), QStringLiteral("pnlTop"));
    p.pnlTop->setFixedHeight(35);
    p.lblSzukaj = ui::named(new QLabel(QStringLiteral("Szybkie wyszukiwanie : "), p.pnlTop), QStringLiteral("lblSzukaj"));
    p.edtTekst = ui::named(new QLineEdit(p.pnlTop), QStringLiteral("edtTekst"));
    p.edtTekst->setFixedWidth(260);
    if (dmMain)
        p.edtTekst->setStyleSheet(QStringLiteral("QLineEdit { background: %1; }").arg(dmMain->clPobierzParzysty().name()));
    p.btnCzysc = przyciskFiltra(p.pnlTop, QStringLiteral("btnCzysc"), czysc, srednie, 1,
                                QStringLiteral("Wyczyść kryterium szybkiego wyszukiwania"));
    p.btnFiltr = przyciskFiltra(p.pnlTop, QStringLiteral("btnFiltr"), filtr, filtry, 2, QStringLiteral("Ctrl+G - wybierz filtr"));
    p.btnFiltrOn = przyciskFiltra(p.pnlTop, QStringLiteral("btnFiltrOn"), filtrOn, filtry, 0,
                                  QStringLiteral("Ctrl+Shift+F - włącz / wyłącz filtr"));
    // Records the number of the glyph drawn just above; the two have to agree from the start.
    p.btnFiltrOn->setProperty("obraz", 0);
    p.btnShowFilter = przyciskFiltra(p.pnlTop, QStringLiteral("btnShowFilter"), pokazFiltr, filtry, 4,
                                     QStringLiteral("Pokaż zastosowany filtr"));
    p.btnHelp = przyciskFiltra(p.pnlTop, QStringLiteral("btnHelp"), pomoc, filtry, 5, QStringLiteral("F1 - pomoc"));
    auto *gora = new QHBoxLayout(p.pnlTop);
    gora->setContentsMargins(4, 2, 8, 2);
    gora->addWidget(p.lblSzukaj);
    gora->addWidget(p.edtTekst);
    gora->addWidget(p.btnCzysc);
    gora->addSpacing(12);
    gora->addWidget(p.btnFiltr);
    gora->addWidget(p.btnFiltrOn);
    gora->addWidget(p.btnShowFilter);
    gora->addStretch(1);
    gora->addWidget(p.btnHelp);
    return p;
}

void vIkonaFiltra(QToolButton *btnFiltrOn, int iObraz)
{
    CObslugaListy::vIkonaFiltra(btnFiltrOn, iObraz);
}

namespace {

void vPodlaczDoGlownego(ui::MdiChild *okno, ui::MdiMainWindow *glowne, const std::function<void()> &aktywacja)
{
    QPointer<ui::MdiChild> straz(okno);
    // The signal reports whichever child became active, hence the comparison with this window.
    // Passing okno as the context ends the connection when the window is destroyed, and a closed
    // window is not called back.
    QObject::connect(glowne, &ui::MdiMainWindow::activeChildChanged, okno, [straz, aktywacja](ui::MdiChild *c) {
        if (straz && c == straz && !straz->isClosed())
            aktywacja();
    });
}

// Waits for the window's first showing inside a main window: a window made in its
// constructor belongs to no main window until it is shown.
class CzekaNaPokazanie : public QObject {
public:
    CzekaNaPokazanie(ui::MdiChild *okno, std::function<void()> aktywacja)
        : QObject(okno), m_okno(okno), m_aktywacja(std::move(aktywacja))
    {
        // As a child of the window, this object goes with it even if the window is never shown.
        okno->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *obj, QEvent *e) override
    {
        // A showing outside a main window is passed over and the filter stays for the next one.
        if (obj == m_okno && e->type() == QEvent::Show && m_okno->mainWindow()) {
            m_okno->removeEventFilter(this);
            vPodlaczDoGlownego(m_okno, m_okno->mainWindow(), m_aktywacja);
            // Deletion is put off because the object is still inside its own event handler. The
            // false returned below lets the window handle its Show event as usual.
            deleteLater();
        }
        return false;
    }

private:
    ui::MdiChild *m_okno;
    std::function<void()> m_aktywacja;
};

} // namespace

void vPodlaczAktywacje(ui::MdiChild *okno, const std::function<void()> &aktywacja)
{
    if (!okno)
        return;
    // Each call adds a connection, so calling this twice for one window would run aktywacja twice
    // per activation.
    if (ui::MdiMainWindow *glowne = okno->mainWindow())
        vPodlaczDoGlownego(okno, glowne, aktywacja);
    else
        new CzekaNaPokazanie(okno, aktywacja);
}

void vPowielRekord(fb::DataSet *zbior)
{
    if (!zbior || !zbior->active())
        return;
    QList<QPair<QString, QVariant>> wartosci;
    for (int i = 0; i < zbior->fieldCount(); ++i) {
        fb::Field *f = zbior->field(i);
        // Fields that are not stored data are left out, and so is ID: the copy needs an identifier
        // of its own, which the editor's save draws.
        if (f->kind() == fb::FieldKind::Data && f->fieldName().compare(QLatin1String("ID"), Qt::CaseInsensitive) != 0)
            wartosci.append({f->fieldName(), f->value()});
    }
    // The values are gathered before this line because append() moves to the new row, from where
    // the old one can no longer be read.
    zbior->append();
    for (const auto &w : wartosci) {
        if (fb::Field *f = zbior->findField(w.first))
            f->setValue(w.second);
    }
}

int iIDBiezacy(const fb::DataSet *zbior, int brak)
{
    fb::Field *f = zbior && zbior->active() ? zbior->findField(QStringLiteral("ID")) : nullptr;
    if (!f)
        return brak;
    // An empty ID gives 0 whatever brak is, so with the default a caller can tell a row without a
    // number (0) from no row to ask (-1).
    return f->isNull() ? 0 : f->asInteger();
}

void vPokazOpisFiltra(QWidget *okno, int iFiltr)
{
    CObslugaListy::vPokazOpisFiltra(okno, iFiltr);
}

} // namespace qz
