#include "edytordeklaracji.h"

#include "bases/qzbazy.h"
#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/transaction.h>
#include <ui/messagebox.h>

#include <QMdiSubWindow>

namespace vat {

EdytorDeklaracji::EdytorDeklaracji(const QString &sKlasa, ui::MdiChild *lista, int tryb, fb::Query *zbior, const QString &sPytanie)
    : ui::MdiChild(sKlasa, lista), iTryb(tryb), m_zbior(zbior), m_lista(lista), m_sPytanie(sPytanie)
{
    setOwnerForm(lista);
}

fb::Field &EdytorDeklaracji::pole(const QString &sNazwa) const
{
    return m_zbior->fieldByName(sNazwa);
}

bool EdytorDeklaracji::bZablokowana() const
{
    return iTryb == 1 && pole(QStringLiteral("BLOKADA")).asInteger() == 1;
}

QString EdytorDeklaracji::sBledyFormularza(const QStringList &b)
{
    if (b.isEmpty())
        return {};
    QString t = QStringLiteral(" Znaleziono następujące błędy w formularzu : \n");
    for (int i = 0; i < b.size(); ++i)
        t += QString::number(i + 1) + b[i];
    return t;
}

bool EdytorDeklaracji::vZapisz()
{
    if (bZablokowana()) {
        ui::MessageBox::show(this, QString(), QStringLiteral("Deklaracja zablokowana"), ui::MessageBox::Icon::Information);
        return false;
    }
    // The editor also shows a return to a user who may only look: saving needs the list's
    // right to change.
    if (m_lista && !qz::bMaPrawo(this, m_lista->formClassName(), qz::Prawo::DopisEdycja))
        return false;
    if (!bMoznaZapisac())
        return false;
    if (const QString b = sBledy(); !b.isEmpty()) {
        ui::MessageBox::show(this, QStringLiteral("Znaleziono błędy !! "), b, ui::MessageBox::Icon::Error);
        return false;
    }
    try {
        vZapiszDoWiersza();
        m_zbior->post();
        sesjaMain()->tsnGlowna->commitRetaining();
        m_bZmieniono = false;
        vZapisana();
        return true;
    } catch (const std::exception &e) {
        ui::MessageBox::show(this, QStringLiteral(" Błąd !! "), QStringLiteral("Błąd zapisu  ") + CTeksty::sOpisBledu(e),
                             ui::MessageBox::Icon::Error);
        return false;
    }
}

void EdytorDeklaracji::btnZapiszClick()
{
    if (vZapisz()) {
        m_bZamknij = true;
        close();
    }
}

void EdytorDeklaracji::btnAnulujClick()
{
    if (m_zbior->isEditing())
        m_zbior->cancel();
    m_bZamknij = true;
    close();
}

bool EdytorDeklaracji::bRozstrzygnijZmiany()
{
    switch (ui::question(this, QString(), m_sPytanie, ui::MessageBox::Buttons::YesNoCancel)) {
    case ui::MessageBox::Button::Yes:
        return vZapisz();
    case ui::MessageBox::Button::No:
        return true;
    default:
        return false;
    }
}

void EdytorDeklaracji::btnDrukujClick()
{
    // The printout shows the saved return; a refused save prints nothing.
    if (m_bZmieniono && !bZablokowana() && !bRozstrzygnijZmiany())
        return;
    vWyborStrony();
}

bool EdytorDeklaracji::canClose()
{
    if (m_bZamknij || bZablokowana() || !m_bZmieniono)
        return true;
    return bRozstrzygnijZmiany();
}

void EdytorDeklaracji::vPokazParametry(ui::MdiChild *okno, const QRect &geometria)
{
    okno->setOwnerForm(this);
    setEnabled(false);
    okno->showAsMdiChild(mainWindow() ? mainWindow() : ui::MdiMainWindow::current());
    // The rows and the entry panel in view at once.
    if (okno->subWindow())
        okno->subWindow()->setGeometry(geometria);
}

void EdytorDeklaracji::closing()
{
    if (m_zbior->isEditing())
        m_zbior->cancel();
    if (m_lista)
        m_lista->setEnabled(true);
    if (dmMain)
        oknaMain()->vRemoveWindowTab(this);
}

} // namespace vat
