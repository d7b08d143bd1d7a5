// Per-user grid layouts: the column collection of each list window, with the window's
// size, kept in AD_FORM per window class and user.
#include "corelib/session/oknasesji.h"
#include "corelib/cdane.h"

#include <ui/columnstream.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>
#include <ui/messagebox.h>

#include <QMdiSubWindow>

namespace {

// Keeps a grid's columns and its window's size in one AD_FORM row per window class and user.
// vWczytajGrid inserts the row when the user has none and otherwise applies it, while vZapiszGrid
// updates an existing row, so loading has to come before saving. Loading, saving and resetting
// share the transaction m_dm.tsnForm and begin with vRestart, which rolls back whatever was left
// uncommitted in it. bSprawdzGrid stands between a stored layout and the grid.
void vRestart(fb::Transaction *t)
{
    if (t->inTransaction())
        t->rollback();
    t->start();
}

// Null without a main window as well as without an active child, so callers test the result.
ui::MdiChild *oknoNaWierzchu()
{
    ui::MdiMainWindow *glowne = ui::MdiMainWindow::current();
    return glowne ? glowne->activeMdiChild() : nullptr;
}

// The outer size of a working window (its frame's inside the MDI area).
QWidget *ramka(QWidget *okno)
{
    // The frame adds its title bar and borders to the size. A child without a subwindow, like any
    // other widget, is measured itself.
    if (auto *dziecko = qobject_cast<ui::MdiChild *>(okno); dziecko && dziecko->subWindow())
        return dziecko->subWindow();
    return okno;
}

// The first parent of the grid that is a window of that class.
QWidget *oknoKlasy(QWidget *grid, const QString &sKlasa)
{
    for (QWidget *w = grid ? grid->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto *dziecko = qobject_cast<ui::MdiChild *>(w); dziecko && dziecko->formClassName() == sKlasa)
            return w;
        // Qt's class name includes the namespace, and a class without Q_OBJECT reports its base
        // class, so sKlasa must match that form.
        if (QString::fromLatin1(w->metaObject()->className()) == sKlasa)
            return w;
    }
    return nullptr;
}

} // namespace

// Runs in the transaction the caller has started. The name in the row of user 0 wins, then title
// and class, then the class alone, cut to 40 characters: "Faktury" and "TfrmFaktury" give "Faktury
// -> TfrmFaktury", while a title of 36 characters or more leaves no room for the class.
QString COknaSesji::sNazwaOkna(const QString &sKlasa, const QString &sTytul)
{
    auto wzor = fb::executeQuery(m_dm.dbRodzic, m_dm.tsnForm,
                                 QStringLiteral("SELECT NAZWA FROM AD_FORM WHERE FORM = ? AND UZYTKOWNIK_ID = 0"), {sKlasa});
    if (!wzor->eof() && !wzor->field(0).isNull() && !wzor->field(0).asString().trimmed().isEmpty())
        return wzor->field(0).asString().left(40);
    const QString sTekst = sTytul.trimmed();
    return (sTekst.isEmpty() ? sKlasa : sTekst + QStringLiteral(" -> ") + sKlasa).left(40);
}

// A missing row is inserted from the grid as it stands. A row with an empty GRID_SETTINGS, as
// bUstawDomyslnieGrid leaves it, changes neither columns nor size. Database errors end in a
// message box, not in the caller.
void COknaSesji::vWczytajGrid(ui::DBGrid *grdGrid, const QString &sKlasa, bool bFokus)
{
    if (!grdGrid)
        return;
    // isHidden is the grid's own flag; isVisible would also be false while the window is still
    // being opened, and the grid would then stay hidden.
    const bool bBylUkryty = grdGrid->isHidden();
    grdGrid->hide();
    QWidget *okno = nullptr;
    try {
        // A fresh snapshot: rows other sessions stored since the last reading count.
        vRestart(m_dm.tsnForm);
        QVariant id, ustawienia, wysokosc, szerokosc;
        {
            // The block releases the result before its transaction is restarted; the values live
            // on in the variants.
            auto wiersz = fb::executeQuery(m_dm.dbRodzic, m_dm.tsnForm,
                                  QStringLiteral("SELECT ID, GRID_SETTINGS, WYSOKOSC, SZEROKOSC FROM AD_FORM "
                                                 "WHERE FORM = ? AND UZYTKOWNIK_ID = ?"),
                                  {sKlasa, m_dm.PobierzUzytkownikID()});
            if (!wiersz->eof()) {
                id = wiersz->field(0).value();
                ustawienia = wiersz->field(1).value();
                wysokosc = wiersz->field(2).value();
                szerokosc = wiersz->field(3).value();
            }
        }
        if (id.isNull()) {
            ui::MdiChild *aktywne = oknoNaWierzchu();
            // Named after the window being opened, which is not yet the active one.
            auto *wlasne = qobject_cast<ui::MdiChild *>(oknoKlasy(grdGrid, sKlasa));
            const QString sNazwa = sNazwaOkna(sKlasa, wlasne ? wlasne->caption() : QString());
            int iId = 0;
            {
                // A Firebird generator works outside transaction control, so the number survives
                // the rollback in vRestart and no other session draws it.
                auto gen = fb::executeQuery(m_dm.dbRodzic, m_dm.tsnForm, QStringLiteral("SELECT GEN_ID(GEN_AD_FORM_ID, 1) FROM RDB$DATABASE"), {});
                iId = gen->field(0).asInteger();
            }
            vRestart(m_dm.tsnForm);
            // Its size too; the active window only when the grid stands in no window of the class.
            QWidget *r = wlasne ? ramka(wlasne) : aktywne ? ramka(aktywne) : nullptr;
            // Without a window the size is stored as NULL, which the next loading skips.
            fb::executeQuery(m_dm.dbRodzic, m_dm.tsnForm,
                    QStringLiteral("INSERT INTO AD_FORM (ID, UZYTKOWNIK_ID, FORM, NAZWA, GRID_SETTINGS, WYSOKOSC, SZEROKOSC) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    {iId, m_dm.PobierzUzytkownikID(), sKlasa, sNazwa.left(40), ui::saveColumns(grdGrid->columns()),
                     r ? QVariant(r->height()) : QVariant(), r ? QVariant(r->width()) : QVariant()});
            m_dm.tsnForm->commit();
        } else if (id.toInt() > 0 && !ustawienia.isNull() && !ustawienia.toByteArray().isEmpty()) {
            // A damaged or outdated layout leaves the window's own columns.
            const std::optional<QList<ui::GridColumn>> zapisane = ui::loadColumns(ustawienia.toByteArray());
            // The check also fails for a grid without a data set, so the data set must be attached
            // before this call.
            if (zapisane && bSprawdzGrid(grdGrid, *zapisane))
                grdGrid->applyLayout(*zapisane);
            // The size is restored even when the columns were refused.
            okno = oknoKlasy(grdGrid, sKlasa);
            if (okno && !wysokosc.isNull() && !szerokosc.isNull() && wysokosc.toInt() > 0 && szerokosc.toInt() > 0)
            {
                const QSize rozmiar(szerokosc.toInt(), wysokosc.toInt());
                // ramka measured the frame, so the frame gets the size; given to the content, it
                // would grow by the borders with every load and save.
                if (auto *dziecko = qobject_cast<ui::MdiChild *>(okno))
                    dziecko->resizeFrame(rozmiar);
                else
                    okno->resize(rozmiar);
            }
        }
    } catch (const std::exception &blad) {
        ui::showMessage(QStringLiteral("dmMain->vWczytajGrid(...) \n\n") + TdmMain::sOpisBledu(blad));
        // The rollback can fail too, for instance on a lost connection; the grid must still be
        // shown again below.
        try {
            if (m_dm.tsnForm->inTransaction())
                m_dm.tsnForm->rollback();
        } catch (const std::exception &) {
        }
    }
    if (!bBylUkryty)
        grdGrid->show();
    QWidget *kontrolka = okno ? okno : grdGrid;
    // While the window is not on screen yet, the focus is left alone.
    if (bFokus && kontrolka->isVisible())
        grdGrid->setFocus();
}

void COknaSesji::vZapiszGrid(ui::DBGrid *grdGrid, const QString &sKlasa)
{
    if (!grdGrid)
        return;
    // The grid's own window: a window being closed is no longer the active one when its
    // closing stores the layout.
    QWidget *okno = oknoKlasy(grdGrid, sKlasa);
    if (!okno)
        okno = oknoNaWierzchu();
    if (!okno)
        return;
    const QWidget *r = ramka(okno);
    const int iWysokosc = r->height();
    const int iSzerokosc = r->width();
    try {
        vRestart(m_dm.tsnForm);
        QVariant id;
        {
            auto wiersz = fb::executeQuery(m_dm.dbRodzic, m_dm.tsnForm,
                                  QStringLiteral("SELECT ID FROM AD_FORM WHERE FORM = ? AND UZYTKOWNIK_ID = ?"),
                                  {sKlasa, m_dm.PobierzUzytkownikID()});
            if (!wiersz->eof())
                id = wiersz->field(0).value();
        }
        // An UPDATE without a matching row would change nothing and report nothing; the exception
        // reaches the message box below.
        if (id.isNull())
            throw std::runtime_error(QStringLiteral("Brak wiersza okna %1 w ustawieniach użytkownika.").arg(sKlasa).toStdString());
        fb::executeQuery(m_dm.dbRodzic, m_dm.tsnForm,
                QStringLiteral("UPDATE AD_FORM SET GRID_SETTINGS = ?, WYSOKOSC = ?, SZEROKOSC = ? WHERE ID = ?"),
                {ui::saveColumns(grdGrid->columns()), iWysokosc, iSzerokosc, id});
        m_dm.tsnForm->commit();
    } catch (const std::exception &blad) {
        ui::showMessage(QStringLiteral("dmMain->vZapiszGrid(...) \n\n") + TdmMain::sOpisBledu(blad));
        try {
            if (m_dm.tsnForm->inTransaction())
                m_dm.tsnForm->rollback();
        } catch (const std::exception &) {
        }
    }
}

// One stored column whose field is gone refuses the whole layout. An empty list passes, and grid
// columns absent from the layout are not looked at.
bool COknaSesji::bSprawdzGrid(ui::DBGrid *grdGrid, const QList<ui::GridColumn> &zapisane)
{
    fb::DataSet *zbior = grdGrid ? grdGrid->dataSet() : nullptr;
    if (!zbior)
        return false;
    for (const ui::GridColumn &k : zapisane)
        if (!zbior->findField(k.fieldName))
            return false;
    return true;
}

bool COknaSesji::bSprawdzGrid(ui::DBGrid *grdGrid, ui::DBGrid *grdZapisany)
{
    return grdZapisany && bSprawdzGrid(grdGrid, grdZapisany->columns());
}

// The row and its size stay, so a later vZapiszGrid still finds its ID and stores a layout again.
bool COknaSesji::bUstawDomyslnieGrid(const QString &sKlasa)
{
    try {
        vRestart(m_dm.tsnForm);
    } catch (const std::exception &) {
        return false;
    }
    std::unique_ptr<fb::Sql> polecenie =
        TdmMain::sqlOtworz(m_dm.dbRodzic, m_dm.tsnForm,
                  QStringLiteral("UPDATE AD_FORM SET GRID_SETTINGS = NULL, OBRAZ = NULL WHERE FORM = ? AND UZYTKOWNIK_ID = ?"),
                  {sKlasa, m_dm.PobierzUzytkownikID()}, true);
    try {
        if (!polecenie) {
            m_dm.tsnForm->rollback();
            return false;
        }
        // The statement is released before the commit ends the transaction it ran in.
        polecenie.reset();
        m_dm.tsnForm->commit();
    } catch (const std::exception &blad) {
        ui::showMessage(QStringLiteral("Podczas wykonywania tej operacji wystąpił następujący błąd \n\n") + TdmMain::sOpisBledu(blad));
        return false;
    }
    return true;
}
