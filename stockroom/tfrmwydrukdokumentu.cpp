/*
 * Prints one stock document in a layout chosen by button. The constructor ties each button to a
 * layout version, and vDrukuj takes that version through reading the document, building the report
 * and showing it in the preview, stopping with a message at the first step that fails. The
 * document is read afresh on every print. The window enables its owner again when it closes, and
 * frmWydrukDokumentu lets the chooser see that one is already there.
 */
#include "tfrmwydrukdokumentu.h"

#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"
#include "corelib/printing/tfrmpreview.h"

#include <report/report.h>
#include <ui/dialogparts.h>
#include <ui/actions.h>
#include <ui/messagebox.h>
#include <ui/windowkeys.h>
#include <ui/radiogroup.h>

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

TfrmWydrukDokumentu *frmWydrukDokumentu = nullptr;

TfrmWydrukDokumentu::TfrmWydrukDokumentu(QWidget *owner, int iIdDokumentu, int)
    : ui::MdiChild(QStringLiteral("TfrmWydrukDokumentu")), m_owner(owner), m_iIdDokumentu(iIdDokumentu)
{
    frmWydrukDokumentu = this;
    if (auto *o = qobject_cast<ui::MdiChild *>(owner))
        setOwnerForm(o);
    setCaption(QStringLiteral("Wydruk dokumentu"));
    ui::helpAction(this, QStringLiteral("HTML/Magazyn.html"));
    using wydrukdokumentu::Wersja;
    // One row per version. The row holds the address of the member pointer, so the loop below can
    // both create the button and store it in the class.
    struct Przycisk {
        QPushButton **b;
        const char *nazwa;
        QString tekst, opis;
        Wersja wersja;
    };
    const Przycisk przyciski[] = {
        {&btnWersja1, "btnWersja1", QStringLiteral("Wydruk wersja 1."), QStringLiteral("Wersja 1 - wydruk dokumentu  w pionie "),
         Wersja::Pierwsza},
        {&btnWersja2, "btnWersja2", QStringLiteral("Wydruk wesja 2."),
         QStringLiteral("Wersja 2 - wydruk dokumentu ( 2 egz. w poziomie) "), Wersja::Druga},
        {&btnWersja3, "btnWersja3", QStringLiteral("Wydruk wersja 3."),
         QStringLiteral("Wersja 3 - wydruk dokumentu (bez rozbicia na Datę Przychodu) "), Wersja::Trzecia},
        {&btnAneks, "btnAneks", QStringLiteral("Aneks"), QString(), Wersja::Aneks},
    };
    auto *siatka = new QGridLayout;
    int i = 0;
    for (const Przycisk &p : przyciski) {
        *p.b = ui::named(new QPushButton(p.tekst, this), QLatin1String(p.nazwa));
        (*p.b)->setMinimumWidth(120);
        // Copied so that the lambda holds the value itself: the table is local to the constructor
        // and is gone by the time a button is clicked.
        const Wersja w = p.wersja;
        connect(*p.b, &QPushButton::clicked, this, [this, w] { vDrukuj(w); });
        siatka->addWidget(*p.b, i, 0);
        auto *opis = new QLabel(p.opis, this);
        opis->setWordWrap(true);
        siatka->addWidget(opis, i, 1);
        ++i;
    }
    siatka->setColumnStretch(1, 1);
    rgOryginal = ui::named(new ui::RadioGroup(QString(), {QStringLiteral("ORYGINAŁ"), QStringLiteral("KOPIA")}, 0, this),
                           QStringLiteral("rgOryginal"));
    rgOryginal->setItemIndex(0);
    // Escape has this one route; installWindowKeys below is told not to close the window on it as
    // well.
    auto *actAnuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Zamknij"), QKeySequence(Qt::Key_Escape));
    connect(actAnuluj, &QAction::triggered, this, [this] { close(); });
    btnAnuluj = ui::named(new QPushButton(QStringLiteral("Zamknij (Esc)"), this), QStringLiteral("btnAnuluj"));
    connect(btnAnuluj, &QPushButton::clicked, actAnuluj, &QAction::trigger);
    auto *dol = new QHBoxLayout;
    dol->addWidget(rgOryginal, 1);
    dol->addWidget(btnAnuluj);
    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(siatka);
    uklad->addStretch(1);
    uklad->addLayout(dol);
    move(250, 200);
    resize(400, 270);
    // Enter presses the version's button the cursor stands on, as Space does.
    ui::installWindowKeys(this, {.escapeCloses = false, .enterMovesOn = false});
    if (dmMain)
        oknaMain()->vAddWindowTab(this);
}

TfrmWydrukDokumentu::~TfrmWydrukDokumentu()
{
    // Left alone if a newer window has already put itself there.
    if (frmWydrukDokumentu == this)
        frmWydrukDokumentu = nullptr;
}

void TfrmWydrukDokumentu::vDrukuj(wydrukdokumentu::Wersja wersja)
{
    if (!dmMain)
        return;
    wydrukdokumentu::Dokument d;
    QString blad;
    // The version goes into the reading too, so a document read for one layout is not reused for
    // another. On failure the window stays open for another try.
    if (!wydrukdokumentu::bCzytaj(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, m_iIdDokumentu, wersja, d, &blad)) {
        ui::MessageBox::show(this, QStringLiteral("Błąd druku"), QStringLiteral("Nie wydrukowano dokumentu: ") + blad,
                             ui::MessageBox::Icon::Error);
        return;
    }
    // Can be decided only after the reading, since the refusal depends on the document's data. An
    // empty text means the annex may be printed.
    if (wersja == wydrukdokumentu::Wersja::Aneks) {
        if (const QString odmowa = wydrukdokumentu::sOdmowaAneksu(d); !odmowa.isEmpty()) {
            ui::showMessage(this, odmowa);
            return;
        }
    }
    // Only index 1, KOPIA, makes a copy; 0 and a group with nothing selected (-1) both print the
    // original.
    const bool bOryginal = rgOryginal->itemIndex() != 1;
    try {
        std::unique_ptr<report::Report> r = wydrukdokumentu::raport(d, wersja, bOryginal, wydrukdokumentu::ustawienia());
        auto *podglad = new TfrmPreview(this);
        frmPreview = podglad;
        // The code's copy count goes to the printer; a count of 0 or none still prints one.
        if (wersja == wydrukdokumentu::Wersja::Pierwsza)
            podglad->printer()->setCopyCount(wydrukdokumentu::iKopieDruku(d));
        // Locked while the preview is up, so that no second print starts from here. The catch
        // below enables the window again, otherwise an exception would leave it dead.
        setEnabled(false);
        // release() gives the report up to the preview; r must not be used after this line.
        podglad->vUstawRaport(r.release());
        podglad->showMaximized();
        podglad->vPokazRaport();
        // vPokazRaport returns when the preview has been closed, so it can be deleted at once.
        delete podglad;
        setEnabled(true);
    } catch (const std::exception &e) {
        setEnabled(true);
        ui::MessageBox::show(this, QStringLiteral("Błąd druku"), QStringLiteral("Nie wydrukowano dokumentu: ") + CTeksty::sOpisBledu(e),
                             ui::MessageBox::Icon::Error);
    }
}

void TfrmWydrukDokumentu::closing()
{
    // Counterpart of the setEnabled(false) with which the chooser opens this window; without it
    // the chooser would stay locked.
    if (m_owner)
        m_owner->setEnabled(true);
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
}
