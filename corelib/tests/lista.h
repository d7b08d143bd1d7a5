#pragma once
// A list for the grid-service tests: a session, the main window, a working window of a
// class of its own with a grid over a query of a small database made by a script.

#include "testing/sesja.h"

#include "testing/dbfixture.h"

#include <fb/datasource.h>
#include <fb/query.h>
#include <ui/dbgrid.h>
#include <ui/mdi.h>

#include <QApplication>
#include <QCoreApplication>
#include <QVBoxLayout>
#include <memory>

namespace lista {

inline void usunZamkniete()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

struct Lista {
    sesja::Sesja sesja;
    std::unique_ptr<testenv::Connection> polaczenie;
    std::unique_ptr<ui::MdiMainWindow> glowne;
    ui::MdiChild *okno = nullptr;
    ui::DBGrid *grdGrid = nullptr;
    fb::Query *queLista = nullptr;
    fb::DataSource *dscLista = nullptr;

    // `skrypt` creates the list's table under `klucz`; `sql` selects the list.
    Lista(const QString &klucz, const QString &skrypt, const QString &sql)
    {
        const QString sciezka = testenv::copyDatabase(testenv::templateFromScript(klucz, skrypt), sesja.folder,
                                                      QStringLiteral("lista.fdb"));
        polaczenie = std::make_unique<testenv::Connection>(sciezka);
        glowne = std::make_unique<ui::MdiMainWindow>();
        glowne->resize(900, 600);
        glowne->show();
        QApplication::setActiveWindow(glowne.get());
        otworz(sql);
    }
    ~Lista()
    {
        glowne->closeAllChildren();
        usunZamkniete();
        glowne.reset();
    }

    // A new working window "TfrmTestLista" over the statement, with design-time columns when given.
    void otworz(const QString &sql, const QList<ui::GridColumn> &kolumny = {})
    {
        okno = new ui::MdiChild(QStringLiteral("TfrmTestLista"));
        okno->setCaption(QStringLiteral("Lista testowa"));
        auto *uklad = new QVBoxLayout(okno);
        queLista = new fb::Query(&polaczenie->db, &polaczenie->tr, okno);
        queLista->setSql(sql);
        dscLista = new fb::DataSource(okno);
        dscLista->setDataSet(queLista);
        grdGrid = ui::named(new ui::DBGrid(okno), QStringLiteral("grdGrid"));
        if (!kolumny.isEmpty())
            grdGrid->setColumns(kolumny);
        grdGrid->setDataSource(dscLista);
        uklad->addWidget(grdGrid);
        queLista->open();
        okno->showAsMdiChild(glowne.get());
        QCoreApplication::processEvents();
    }
    void zamknij()
    {
        okno->close();
        usunZamkniete();
        okno = nullptr;
        grdGrid = nullptr;
    }
};

} // namespace lista
