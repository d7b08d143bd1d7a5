#pragma once
// The session's working windows: the bar of window tabs, the recall of an open window by its
// class, and the per-user grid layouts in AD_FORM. TdmMain forwards its names of these here;
// a file that needs only windows and layouts includes this header alone.

#include <QList>
#include <QString>
#include <memory>
#include <vector>

class COkno;
class TdmMain;

namespace ui {
class DBGrid;
class MdiChild;
class TabControl;
struct GridColumn;
} // namespace ui

class COknaSesji {
public:
    explicit COknaSesji(TdmMain &dm) : m_dm(dm) {}

    // --- window tabs ------------------------------------------------------------------
    void vAddWindowTab(ui::MdiChild *okno);
    void vRemoveWindowTab(ui::MdiChild *okno);
    void vFindWindowTab(ui::MdiChild *okno);
    void vRefreshWindowTab(const QString &sCaption);
    void vRefreshWindowTab(ui::MdiChild *) {}
    void vUstalTabOkno();
    bool bPrzywolajOkno(const QString &sKlasa, const QString &sKomunikat);
    // The entries behind the bar, in the order of registration.
    const std::vector<std::unique_ptr<COkno>> &okna() const;
    void UstalTabOkno(ui::TabControl *tab);
    ui::TabControl *PobierzTabOkno() const;

    // --- layouts ----------------------------------------------------------------------
    // A launcher calls vWczytajGrid after creating its window; the window's closing calls
    // vZapiszGrid.
    void vWczytajGrid(ui::DBGrid *grdGrid, const QString &sKlasa, bool bFokus);
    // The name a new layout row of a window class is stored under: the window catalogue's name
    // of the class (its default row), else the window's caption with its class.
    QString sNazwaOkna(const QString &sKlasa, const QString &sTytul);
    void vZapiszGrid(ui::DBGrid *grdGrid, const QString &sKlasa);
    // Whether every column of a saved layout names a field of the grid's dataset.
    bool bSprawdzGrid(ui::DBGrid *grdGrid, const QList<ui::GridColumn> &zapisane);
    bool bSprawdzGrid(ui::DBGrid *grdGrid, ui::DBGrid *grdZapisany);
    void vCheckColumns(ui::DBGrid *, ui::DBGrid *) {}
    bool bUstawDomyslnieGrid(const QString &sKlasa);

private:
    TdmMain &m_dm;
};

// The working windows of the current session.
COknaSesji *oknaMain();
