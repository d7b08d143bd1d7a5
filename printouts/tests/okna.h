/*
 * Runs a given SELECT on the main session's database and transaction and feeds the rows through a
 * data source to a grid, all inside one widget. A test builds a window, fills or opens its query,
 * then passes the widget and the query on to a printout. The subclasses inherit the constructor
 * and add nothing but a class name of their own.
 */
#pragma once
// Calling windows for the tests: a caption, a grid and a query of the company database, under
// the class names of the ledger's windows (the catalogue offers printouts by class name).

#include "corelib/session/sesja.h"

#include <fb/datasource.h>
#include <fb/query.h>
#include <ui/dbgrid.h>

#include <QWidget>

class OknoListy : public QWidget {
    Q_OBJECT
public:
    // The main session is used at once, so it has to exist before a window is built; the fixtures
    // log in at the end of SetUp. Without sql the query stays closed, and the caller sets its text
    // and parameters and opens it, as drukujParagrafy does.
    explicit OknoListy(const QString &sql = {}, const QList<ui::GridColumn> &kolumny = {})
    {
        setWindowTitle(QStringLiteral("Lista próbna"));
        query = new fb::Query(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, this);
        query->setObjectName(QStringLiteral("queData"));
        source = new fb::DataSource(this);
        source->setDataSet(query);
        grid = new ui::DBGrid(this);
        grid->setDataSource(source);
        if (!sql.isEmpty()) {
            query->setSql(sql);
            query->open();
        }
        grid->setColumns(kolumny);
    }
    // The three members are children of the widget and go with it. They must not be deleted by
    // hand, and a print has to end before the window leaves its scope.
    fb::Query *query;
    fb::DataSource *source;
    ui::DBGrid *grid;
};

// Q_OBJECT is needed in every subclass: without it Qt's meta-object would report the name
// OknoListy instead of the subclass's own.
class TfrmDokumenty : public OknoListy {
    Q_OBJECT
public:
    using OknoListy::OknoListy;
};
// Differs from TfrmDokumenty in letter case alone, which makes it a separate class for C++ and for
// Qt's class names.
class tfrmdokumenty : public OknoListy {
    Q_OBJECT
public:
    using OknoListy::OknoListy;
};
class TfrmSaldaSynt : public OknoListy {
    Q_OBJECT
public:
    using OknoListy::OknoListy;
};
class TfrmSprawRB : public OknoListy {
    Q_OBJECT
public:
    using OknoListy::OknoListy;
};
class TfrmOdsetkiWykaz : public OknoListy {
    Q_OBJECT
public:
    using OknoListy::OknoListy;
};
class TfrmPrzeniesienie : public OknoListy {
    Q_OBJECT
public:
    using OknoListy::OknoListy;
};
class TfrmRozrachunki : public OknoListy {
    Q_OBJECT
public:
    using OknoListy::OknoListy;
};
class TfrmPrezentacjaKonto : public OknoListy {
    Q_OBJECT
public:
    using OknoListy::OknoListy;
};
class TfrmRozrachunkiPrzeterminowane : public OknoListy {
    Q_OBJECT
public:
    using OknoListy::OknoListy;
};
class TfrmDokumentyDane : public OknoListy {
    Q_OBJECT
public:
    using OknoListy::OknoListy;
};
class TfrmSaldaAnal : public OknoListy {
    Q_OBJECT
public:
    using OknoListy::OknoListy;
};
class TfrmSaldoMiesiac : public OknoListy {
    Q_OBJECT
public:
    using OknoListy::OknoListy;
};
class TfrmObrotySynt : public OknoListy {
    Q_OBJECT
public:
    using OknoListy::OknoListy;
};
class TfrmObrotyAnal : public OknoListy {
    Q_OBJECT
public:
    using OknoListy::OknoListy;
};
class TfrmPrezentacjaStanow : public OknoListy {
    Q_OBJECT
public:
    using OknoListy::OknoListy;
};
class TfrmPrezentacjaFast : public OknoListy {
    Q_OBJECT
public:
    using OknoListy::OknoListy;
};
class TfrmTransakcjeKonta : public OknoListy {
    Q_OBJECT
public:
    using OknoListy::OknoListy;
};
class TfrmWykazDekretow : public OknoListy {
    Q_OBJECT
public:
    using OknoListy::OknoListy;
};
class TfrmDzienniki : public OknoListy {
    Q_OBJECT
public:
    using OknoListy::OknoListy;
};
class TfrmPlanKont : public OknoListy {
    Q_OBJECT
public:
    using OknoListy::OknoListy;
};
class TfrmPrezentacjaAgrFast : public OknoListy {
    Q_OBJECT
public:
    using OknoListy::OknoListy;
};
class TfrmPrezentacjaZadanie : public OknoListy {
    Q_OBJECT
public:
    using OknoListy::OknoListy;
};
class TfrmPrezentacjaBudzet : public OknoListy {
    Q_OBJECT
public:
    using OknoListy::OknoListy;
};
