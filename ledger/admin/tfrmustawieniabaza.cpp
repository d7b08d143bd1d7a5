/*
 * Builds and runs a settings window for the classes derived from it. A derived constructor
 * describes its columns with vDodaj, has the controls made and stacked with vUmiesc, and ends with
 * vZakonczUklad, which installs the layout and the save and cancel actions. The field list pola is
 * the state these steps share. Saving, from the action or from the question on closing, goes
 * through bZapiszZPrawem, which checks the rights before the derived bZapisz writes; bZapisano
 * then tells canClose that there is nothing left to ask.
 */
#include "tfrmustawieniabaza.h"

#include "corelib/session/sesja.h"
#include "corelib/session/uprawnienia.h"

#include <ui/actions.h>
#include <ui/dialogparts.h>
#include <ui/filedialog.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QColor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>


// sKlasa is kept because the right to save is looked up by it later. The grid has no parent here;
// it joins the window only when vZakonczUklad puts it into the main layout.
TfrmUstawieniaBaza::TfrmUstawieniaBaza(QWidget *owner, const QString &sKlasa, const QString &sTytul)
    : ui::MdiChild(sKlasa), m_owner(owner), m_sKlasa(sKlasa)
{
    setCaption(sTytul);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xE2, 0xE2, 0xE2));
    setPalette(p);
    setAutoFillBackground(true);
    siatka = new QGridLayout;
}

// Only describes the field: no control exists until vUmiesc or pola.zbuduj makes it. Captions are
// read as UTF-8 for their Polish letters, column names as Latin-1.
void TfrmUstawieniaBaza::vDodaj(const char *sKolumna, const char *sPodpis, CPolaUstawien::Rodzaj rodzaj,
                                const QStringList &pozycje, int iDlugosc, bool bTylkoOdczyt)
{
    CPolaUstawien::Pole p;
    p.sKolumna = QLatin1String(sKolumna);
    p.sPodpis = QString::fromUtf8(sPodpis);
    p.rodzaj = rodzaj;
    p.pozycje = pozycje;
    p.iDlugosc = iDlugosc;
    p.bTylkoOdczyt = bTylkoOdczyt;
    pola.pola << p;
}

QHBoxLayout *TfrmUstawieniaBaza::vUmiesc(int iKolumna, QWidget *w, QWidget *etykieta)
{
    // A column of its own per stack: a tall group in one column does not stretch the rows of
    // the others, so the window stays as short as its longest column.
    while (m_kolumny.size() <= iKolumna) {
        // Skipped columns are made as well: a first call with iKolumna 2 makes 0, 1 and 2, so the
        // index used below exists.
        auto *k = new QVBoxLayout;
        siatka->addLayout(k, 0, int(m_kolumny.size()));
        m_kolumny << k;
    }
    if (etykieta) {
        auto *h = new QHBoxLayout;
        h->addWidget(etykieta);
        h->addWidget(w, 1);
        m_kolumny[iKolumna]->addLayout(h);
        return h;
    }
    m_kolumny[iKolumna]->addWidget(w);
    return nullptr;
}

void TfrmUstawieniaBaza::vPrzyciskPliku(const QString &sKolumna, QAction *akcja, const QString &sPodpowiedz)
{
    // Only rows placed with a label are in m_uklady, so the field must have gone through vUmiesc
    // first; otherwise no button appears.
    QHBoxLayout *h = m_uklady.value(sKolumna);
    if (!h || !akcja)
        return;
    akcja->setText(QStringLiteral("..."));
    akcja->setIconText(QStringLiteral("...")); // kept whole: a derived one loses its dots
    akcja->setToolTip(sPodpowiedz);
    auto *b = ui::named(new QToolButton(this), QStringLiteral("btn") + akcja->objectName().mid(3));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setDefaultAction(akcja);
    h->addWidget(b);
}

void TfrmUstawieniaBaza::vUmiesc(int iKolumna, CPolaUstawien::Pole &p)
{
    // The control first: making it makes the label too.
    QWidget *w = pola.zbuduj(p, this);
    if (QHBoxLayout *h = vUmiesc(iKolumna, w, p.etykieta))
        m_uklady.insert(p.sKolumna, h);
}

void TfrmUstawieniaBaza::vWlacz(std::initializer_list<const char *> kolumny, bool bWlacz)
{
    for (const char *k : kolumny) {
        // Each name must be a column declared with vDodaj, since the field found is used straight
        // away.
        CPolaUstawien::Pole *p = pola.pole(QLatin1String(k));
        for (QWidget *w : {p->kontrolka.data(), p->etykieta.data()})
            if (w)
                w->setEnabled(bWlacz);
    }
}

void TfrmUstawieniaBaza::vZakonczUklad(const QString &sKlawisze, QAction *pomoc)
{
    actZapisz = ui::namedAction(this, QStringLiteral("actZapisz"), QStringLiteral("Zapisz zmiany i zamknij"),
                                QKeySequence(Qt::CTRL | Qt::Key_S));
    actAnuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Anuluj zmiany / wyjście"),
                                QKeySequence(Qt::Key_Escape));
    connect(actZapisz, &QAction::triggered, this, [this] {
        if (bZapiszZPrawem())
            close();
    });
    connect(actAnuluj, &QAction::triggered, this, &QWidget::close);
    auto *btnZapisz = ui::named(new QPushButton(QStringLiteral("Zapisz"), this), QStringLiteral("btnZapisz"));
    auto *btnAnuluj = ui::named(new QPushButton(QStringLiteral("Anuluj"), this), QStringLiteral("btnAnuluj"));
    connect(btnZapisz, &QPushButton::clicked, actZapisz, &QAction::trigger);
    connect(btnAnuluj, &QPushButton::clicked, actAnuluj, &QAction::trigger);
    auto *przyciski = new QHBoxLayout;
    // The window's own keys on a line of their own, so the keys never widen the window past
    // the working area.
    QString sTekst = QStringLiteral("Ctrl+S - Zapisz zmiany i zamknij    Esc - Anuluj zmiany / wyjście");
    if (!sKlawisze.trimmed().isEmpty())
        sTekst += QLatin1Char('\n') + sKlawisze.trimmed();
    przyciski->addWidget(ui::named(new QLabel(sTekst, this), QStringLiteral("lblKlawisze")), 1);
    if (pomoc) {
        auto *btnPomoc = ui::named(new QPushButton(QStringLiteral("Pomoc"), this), QStringLiteral("btnPomoc"));
        connect(btnPomoc, &QPushButton::clicked, pomoc, &QAction::trigger);
        przyciski->addWidget(btnPomoc);
    }
    przyciski->addWidget(btnZapisz);
    przyciski->addWidget(btnAnuluj);
    // The stretch takes the spare height below the last row. A field placed after this call would
    // land under it, which is why this method comes last.
    for (QVBoxLayout *k : m_kolumny)
        k->addStretch(1);
    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(siatka, 1);
    uklad->addLayout(przyciski);
}

void TfrmUstawieniaBaza::vWybierzPlik(const QString &sPrzelacznik, const QString &sKolumna, const QString &sFiltr,
                                      const QString &sTytul)
{
    if (!sPrzelacznik.isEmpty() && pola.wartosc(*pola.pole(sPrzelacznik)).toInt() != 1)
        return;
    const QString plik = ui::chooseFileToOpen(this, sTytul, QString(), sFiltr);
    CPolaUstawien::Pole &pole = *pola.pole(sKolumna);
    // An empty name means a cancelled dialog: the field keeps its former value.
    if (!plik.isEmpty())
        pola.vUstaw(pole, plik);
    // The cursor stands in the field the name went into.
    if (pole.kontrolka)
        pole.kontrolka->setFocus();
}

void TfrmUstawieniaBaza::vPokaz()
{
    ui::MdiMainWindow *glowne = ui::MdiMainWindow::current();
    if (!glowne) {
        if (m_owner)
            ui::centreOn(this, m_owner);
        show();
        return;
    }
    showAsMdiChild(glowne);
    QMdiSubWindow *ramka = subWindow();
    if (!ramka || !ramka->mdiArea())
        return;
    resize(sizeHint().expandedTo(minimumSize()));
    ramka->adjustSize();
    // Over the middle of the owner's working window, else of the working area; kept inside it.
    const QRect obszar = ramka->mdiArea()->viewport()->rect();
    QPoint srodek = obszar.center();
    // The owner's frame counts only inside the same area, as the two geometries share coordinates
    // only there.
    if (auto *o = qobject_cast<ui::MdiChild *>(m_owner.data()); o && o->subWindow() && o->subWindow()->mdiArea() == ramka->mdiArea())
        srodek = o->subWindow()->geometry().center();
    QPoint p = srodek - QPoint(ramka->width() / 2, ramka->height() / 2);
    // Example: area 800 wide, window 600, middle at 700: 400 is cut to 200. For a window wider
    // than the area, max makes the upper bound 0, so the left edge stays in view and clamp never
    // gets an upper bound below its lower one.
    p.setX(std::clamp(p.x(), 0, std::max(0, obszar.width() - ramka->width())));
    p.setY(std::clamp(p.y(), 0, std::max(0, obszar.height() - ramka->height())));
    ramka->move(p);
}

// Asks even when nothing was edited, because only bZapisano is looked at. Yes closes only when the
// save succeeds, No closes without saving, Cancel keeps the window.
bool TfrmUstawieniaBaza::canClose()
{
    if (bZapisano)
        return true;
    const auto odp = ui::question(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Zapisać wprowadzone zmiany ?"),
                                  ui::MessageBox::Buttons::YesNoCancel);
    if (odp == ui::MessageBox::Button::Cancel)
        return false;
    return odp != ui::MessageBox::Button::Yes || bZapiszZPrawem();
}

bool TfrmUstawieniaBaza::bMoznaOtworzyc(const QString &sKlasa)
{
    return dmMain && uprawnieniaMain()->bPrawoPodgladu(sKlasa);
}

bool TfrmUstawieniaBaza::bZapiszZPrawem()
{
    // Level 1 is the least that may save. The message text comes from the rights object, which is
    // asked only when dmMain exists.
    if (!dmMain || uprawnieniaMain()->iPobierzUprawnienieOkna(m_sKlasa) < 1) {
        ui::MessageBox::show(this, QStringLiteral("Brak uprawnień"), dmMain ? uprawnieniaMain()->sBrakDopisuEdycji : QString(),
                             ui::MessageBox::Icon::Error);
        return false;
    }
    // The DOS exchange's switches, paths and letter standards decide which files the programs
    // read and write: only the administrator changes them.
    if (sesjaMain()->PobierzUzytkownikID() != 0) {
        for (const CPolaUstawien::Pole &p : pola.pola) {
            // The DOS columns are recognised by name, so a new one that neither contains DOS nor
            // starts with STANDART_ZNAK must be added here.
            const bool bDos = p.sKolumna.contains(QLatin1String("DOS")) || p.sKolumna.startsWith(QLatin1String("STANDART_ZNAK")) ||
                              p.sKolumna == QLatin1String("AKT_KONTR_PK_RAZEM");
            const QVariant v = pola.wartosc(p);
            // Null against a value is a change, even against an empty text; two values are
            // compared as text, so the number 1 equals the text 1.
            if (bDos && !p.bTylkoOdczyt &&
                (v.isNull() != p.wartosc.isNull() || (!v.isNull() && v.toString() != p.wartosc.toString()))) {
                ui::MessageBox::show(this, QStringLiteral("Brak uprawnień"),
                                     QStringLiteral("Ustawienia wymiany z systemem DOS może zmienić tylko administrator."),
                                     ui::MessageBox::Icon::Error);
                return false;
            }
        }
    }
    return bZapisz();
}
