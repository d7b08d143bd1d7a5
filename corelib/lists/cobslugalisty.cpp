/*
 * Ties a list window's widgets to one shared CStanListy, so painting, keys, typing and the filter
 * switch work on the same search, sort and filter state. The grid and edit must be attached
 * through vPodlaczSiatke or vPodlaczKlawisze before vPodlaczEdycje or vUstawSzukanie, which use
 * them unchecked. Filter changes update the state first, then the switch's glyph, then call the
 * window's reload callback.
 */
#include "corelib/lists/cobslugalisty.h"

#include "corelib/cdane.h"

#include <ui/dbgrid.h>
#include <ui/gridcolumn.h>
#include <ui/imagelist.h>
#include <ui/messagebox.h>

#include <QLineEdit>
#include <QToolButton>

// The state is kept by reference and the handlers capture this, so both must live as long as the
// window's grid and edit can call back.
CObslugaListy::CObslugaListy(QWidget *okno, CStanListy &stan) : m_okno(okno), m_stan(stan) {}

void CObslugaListy::vPodlaczSiatke(ui::DBGrid *grid, QLineEdit *edtTekst, std::function<void(ui::GridColumn *)> tytul,
                                   Strzalka strzalka)
{
    vPodlaczKlawisze(grid, edtTekst);
    const bool bNaSzukanej = strzalka == Strzalka::NaSzukanej;
    // The columns are read from the state at paint time, so a new sort or search shows on the next
    // repaint; only the arrow's mode is fixed here.
    grid->onDrawColumnCell = [this, grid, bNaSzukanej](QPainter &p, const QRect &r, int iKolumna, ui::GridColumn *k,
                                                        const ui::GridDrawState &stan) {
        if (dmMain)
            dmMain->vKolory(grid, p, r, k, stan, iKolumna, m_stan.bRosnaco,
                            bNaSzukanej ? m_stan.sSzukana : m_stan.sSortuj, m_stan.sSzukana, m_stan.sPolaCheckbox);
    };
    QObject::connect(grid, &ui::DBGrid::titleClicked, m_okno, [grid, tytul](int iKolumna) {
        ui::GridColumn kopia = grid->dataColumnAt(iKolumna);
        tytul(&kopia);
    });
    // The window is the event filter, so its eventFilter has to pass events on to bObsluz for the
    // keys to work.
    grid->installEventFilter(m_okno);
}

void CObslugaListy::vPodlaczKlawisze(ui::DBGrid *grid, QLineEdit *edtTekst)
{
    m_grid = grid;
    m_edtTekst = edtTekst;
    klawisze.grdGrid = grid;
    klawisze.edtTekst = edtTekst;
    // These are pointers into the state, not copies, so the keys and the search edit share one
    // search.
    klawisze.sSzukana = &m_stan.sSzukana;
    klawisze.sTekst = &m_stan.sTekst;
    klawisze.sUserTekst = &m_stan.sUserTekst;
    klawisze.bRosnaco = &m_stan.bRosnaco;
    klawisze.czysc = [this] { vCzysc(); };
}

bool CObslugaListy::bObsluz(QObject *obiekt, QEvent *zdarzenie)
{
    return m_grid && obiekt == m_grid && klawisze.bObsluz(zdarzenie);
}

void CObslugaListy::vPodlaczEdycje()
{
    // textEdited fires for user typing only, so clearing the edit in vCzysc starts no search.
    QObject::connect(m_edtTekst.data(), &QLineEdit::textEdited, m_okno, [this](const QString &s) {
        if (m_okno->isVisible())
            TdmMain::GridLocate(m_grid.data(), m_stan.sSzukana, s, m_stan.bRosnaco);
    });
}

void CObslugaListy::vUstawSzukanie(const ui::GridColumn &kolumna, QWidget *pnlTop)
{
    m_stan.sSzukana = kolumna.fieldName;
    // If the field sits at index 2, column 2 is selected; with no match the selection stays as it
    // was.
    for (int i = 0; i < m_grid->dataColumnCount(); ++i)
        if (m_grid->dataColumnAt(i).fieldName == m_stan.sSzukana) {
            m_grid->setSelectedIndex(i);
            break;
        }
    if (dmMain)
        dmMain->vGenerateControls(pnlTop, m_grid.data(), kolumna, m_stan.sPolaCheckbox);
    vCzysc();
}

void CObslugaListy::vCzysc()
{
    m_stan.vCzyscSzukanie();
    if (m_edtTekst)
        m_edtTekst->clear();
}

void CObslugaListy::vPodlaczFiltr(QToolButton *btnFiltrOn, std::function<void()> wybierz,
                                  std::function<void()> przeladuj)
{
    m_btnFiltrOn = btnFiltrOn;
    m_wybierz = std::move(wybierz);
    m_przeladuj = std::move(przeladuj);
}

void CObslugaListy::vFiltr(int iIdFiltra)
{
    m_stan.m_filtr.vUstaw(iIdFiltra, dmMain ? dmMain->PobierzUserDefFilter() : QString());
    vIkonaFiltra();
    if (m_przeladuj)
        m_przeladuj();
}

void CObslugaListy::vPrzelaczFiltr()
{
    // True means the chooser has to open; nothing is reloaded here, since vFiltr applies the
    // choice later.
    if (m_stan.m_filtr.bPrzelacz()) {
        if (m_wybierz)
            m_wybierz();
        return;
    }
    vIkonaFiltra();
    if (m_przeladuj)
        m_przeladuj();
}

void CObslugaListy::vPokazFiltr() const
{
    vPokazOpisFiltra(m_okno, m_stan.m_filtr.iId);
}

void CObslugaListy::vIkonaFiltra()
{
    if (m_btnFiltrOn)
        vIkonaFiltra(m_btnFiltrOn, m_stan.m_filtr.bWlaczony() ? 1 : 0);
}

void CObslugaListy::vDrukuj(fb::Query *zapytanie, QStringList *lstWydruk)
{
    if (lstWydruk)
        lstWydruk->clear();
    if (dmMain)
        dmMain->PrintData(m_okno, zapytanie, lstWydruk);
}

void CObslugaListy::vIkonaFiltra(QToolButton *btnFiltrOn, int iObraz)
{
    ui::ImageList *filtry = dmMain ? dmMain->PobierzFiltry() : nullptr;
    if (filtry && !filtry->icon(iObraz).isNull())
        btnFiltrOn->setIcon(filtry->icon(iObraz));
    // Set even when no icon was found, so the button still records its state, such as 1 for a
    // filter switched on.
    btnFiltrOn->setProperty("obraz", iObraz);
}

void CObslugaListy::vPokazOpisFiltra(QWidget *okno, int iFiltr)
{
    // A null list gives the no-filter message; otherwise lines "A" and "B" become "A\nB\n".
    std::unique_ptr<QStringList> linie = dmMain ? dmMain->BuildUserDefFilter(iFiltr) : nullptr;
    if (linie) {
        QString sTekst;
        for (const QString &l : *linie)
            sTekst += l + QLatin1Char('\n');
        ui::MessageBox::show(okno, QStringLiteral("FILTR"), sTekst, ui::MessageBox::Icon::Warning);
    } else {
        ui::MessageBox::show(okno, QStringLiteral("FILTR"), QStringLiteral("NIE ZASTOSOWANO FILTRA"));
    }
}
