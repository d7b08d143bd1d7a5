/*
 * Collects a division code and a paragraph code and hands the outcome back through Tag and
 * bZapisana. A dictionary window opened from here leaves the chosen row's ID in Tag; when this
 * window becomes active again, FormActivate turns that ID into a code and puts it in the matching
 * field. A change of either field, typed or fetched, rebuilds the classification label through
 * vKlasyfikacja. Tag thus carries two meanings in turn, and iWyborSlownika tells FormActivate when
 * it is to be read as an ID.
 */
#include "tfrmsprawrbpoz.h"

#include "bases/qzbazy.h"
#include "corelib/session/sesja.h"
#include "dictionaries/tdmkartoteka.h"

#include <fb/sql.h>
#include <ui/actions.h>
#include <ui/imagelist.h>
#include <ui/dialogparts.h>

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

TfrmSprawRBPoz::TfrmSprawRBPoz(QWidget *wlasciciel) : ui::MdiChild(QStringLiteral("TfrmSprawRBPoz"))
{
    ui::helpAction(this, QStringLiteral("HTML/J_V/SprawRB.html"));
    Q_UNUSED(wlasciciel);
    setCaption(QStringLiteral("Nowa pozycja sprawozdania."));
    lblKlasyfikacja = ui::named(new QLabel(this), QStringLiteral("lblKlasyfikacja"));
    QFont gruba = lblKlasyfikacja->font();
    gruba.setBold(true);
    lblKlasyfikacja->setFont(gruba);
    edtDzial = ui::named(new QLineEdit(this), QStringLiteral("edtDzial"));
    edtDzial->setMaxLength(5);
    edtParagraf = ui::named(new QLineEdit(this), QStringLiteral("edtParagraf"));
    // The session decides how long a paragraph code may be; with no session, or a length of zero
    // or less, the limit is 10 characters.
    const int iDlugosc = dmMain ? sesjaMain()->PobierzJV_ParagrafKodDlugosc() : 0;
    edtParagraf->setMaxLength(iDlugosc > 0 ? iDlugosc : 10);

    actZapisz = ui::namedAction(this, QStringLiteral("actZapisz"), QStringLiteral("Zapisz"), QKeySequence(Qt::CTRL | Qt::Key_S),
                                QStringLiteral("Ctrl+S - Zapisz zmiany i zamknij"));
    actAnuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Anuluj"), QKeySequence(Qt::Key_Escape),
                                QStringLiteral("Esc - Anuluj zmiany / wyjście"));
    actDzial = ui::namedAction(this, QStringLiteral("actDzial"), QStringLiteral("Dział"), QKeySequence(Qt::CTRL | Qt::Key_D));
    actParagraf = ui::namedAction(this, QStringLiteral("actParagraf"), QStringLiteral("Paragraf"), QKeySequence(Qt::CTRL | Qt::Key_P));
    // Saving writes 1 over whatever ID a dictionary window left in Tag. Both results are set
    // before close(), so they are already in place when the closing runs.
    connect(actZapisz, &QAction::triggered, this, [this] {
        Tag = 1;
        bZapisana = true;
        close();
    });
    connect(actAnuluj, &QAction::triggered, this, [this] {
        Tag = 0;
        close();
    });
    // Shared by both dictionary actions. The shortcuts do nothing while the window is hidden or
    // the dictionary module is absent.
    auto wybor = [this](int iSlownik, QLineEdit *pole) {
        if (!isVisible() || !dmKartoteka)
            return;
        // Noted before the dictionary opens, because FormActivate needs it to choose both the
        // table to read and the field to fill.
        iWyborSlownika = iSlownik;
        pole->setFocus();
        if (iSlownik == 11)
            dmKartoteka->DzialModalne(this);
        else
            dmKartoteka->ParagrafModalne(this);
    };
    connect(actDzial, &QAction::triggered, this, [wybor, this] { wybor(11, edtDzial); });
    connect(actParagraf, &QAction::triggered, this, [wybor, this] { wybor(12, edtParagraf); });
    connect(edtDzial, &QLineEdit::textChanged, this, [this] { vKlasyfikacja(); });
    connect(edtParagraf, &QLineEdit::textChanged, this, [this] { vKlasyfikacja(); });

    ui::ImageList *srednie = dmMain ? sesjaMain()->PobierzSrednie() : nullptr;
    auto przyciskSlownika = [&](QAction *a, const QString &nazwa) {
        auto *b = ui::named(new QToolButton(this), nazwa);
        b->setDefaultAction(a);
        // The icon is set after setDefaultAction, which copies the action's own icon and text to
        // the button. Without a picture in the list the button keeps showing the action's text.
        if (srednie && !srednie->icon(0).isNull()) {
            b->setIcon(srednie->icon(0));
            b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        }
        return b;
    };
    btnDzial = przyciskSlownika(actDzial, QStringLiteral("btnDzial"));
    btnParagraf = przyciskSlownika(actParagraf, QStringLiteral("btnParagraf"));

    auto *grupa = new QGroupBox(QStringLiteral(" Dział-Paragraf "), this);
    auto *formularz = new QFormLayout(grupa);
    auto wiersz = [&](QLineEdit *pole, QToolButton *b) {
        auto *w = new QHBoxLayout;
        w->addWidget(pole);
        w->addWidget(b);
        w->addStretch(1);
        return w;
    };
    formularz->addRow(QStringLiteral("Dział (Ctrl+D)"), wiersz(edtDzial, btnDzial));
    formularz->addRow(QStringLiteral("Paragraf (Ctrl+P)"), wiersz(edtParagraf, btnParagraf));
    formularz->addRow(QStringLiteral("Klasyfikacja"), lblKlasyfikacja);
    auto *przyciski = new QHBoxLayout;
    for (QAction *a : {actZapisz, actAnuluj}) {
        auto *b = new QToolButton(this);
        b->setDefaultAction(a);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        przyciski->addWidget(b);
    }
    przyciski->addStretch(1);
    auto *uklad = new QVBoxLayout(this);
    uklad->addWidget(grupa);
    uklad->addStretch(1);
    uklad->addLayout(przyciski);
    setMinimumSize(580, 289);
    edtDzial->setFocus();
}

// The hyphen appears only when both parts are present: "801" and "4210" give "801-4210", while
// "4210" alone stays "4210" and "801" alone stays "801".
void TfrmSprawRBPoz::vKlasyfikacja()
{
    QString s = edtDzial->text();
    if (!edtParagraf->text().isEmpty())
        s += (s.isEmpty() ? QString() : QStringLiteral("-")) + edtParagraf->text();
    lblKlasyfikacja->setText(s);
}

void TfrmSprawRBPoz::showEvent(QShowEvent *e)
{
    ui::MdiChild::showEvent(e);
    // The activation is hooked up once, at the first show that finds a main window; m_aktywacja
    // keeps later shows from connecting it again, which would run FormActivate several times per
    // activation.
    if (!m_aktywacja && mainWindow()) {
        m_aktywacja = true;
        qz::vPodlaczAktywacje(this, [this] { FormActivate(); });
    }
}

void TfrmSprawRBPoz::FormActivate()
{
    // An ordinary activation, with no dictionary opened before it, has iWyborSlownika at 0 and
    // skips the reading.
    if (Tag > 0 && (iWyborSlownika == 11 || iWyborSlownika == 12) && dmMain) {
        try {
            fb::Sql s(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna);
            s.setSql(iWyborSlownika == 11 ? QStringLiteral("SELECT KOD_JV FROM JV_DZIAL WHERE ID = ?")
                                          : QStringLiteral("SELECT KOD_JV FROM JV_PARAGRAFY WHERE ID = ?"));
            s.params()[0].setValue(Tag);
            s.execQuery();
            // An ID with no row leaves the field as it was. Setting the text fires textChanged, so
            // the label follows without a call from here.
            if (s.open() && !s.eof())
                (iWyborSlownika == 11 ? edtDzial : edtParagraf)->setText(s.field(0).asString());
            s.close();
        } catch (const std::exception &) {
            // A failed read leaves the code as it was.
        }
    }
    // Cleared after each activation, since Tag may still hold the ID and the next activation would
    // otherwise write the code over what the user has typed since.
    iWyborSlownika = 0;
}
