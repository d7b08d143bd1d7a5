#pragma once
// The company database's generators and counting queries, as the session reads them. TdmMain
// forwards its names of these here; a file that needs only generators includes this header.

#include <QString>

class CSesja;

class CGeneratory {
public:
    explicit CGeneratory(CSesja &sesja) : m_sesja(sesja) {}

    // The "ILE" column of a query on the company database, 0 when not above 0; -1 (with the
    // error shown) when the query fails.
    int iPobierzGenerator(const QString &sZapytanie);
    // The company database's generator advanced by the step; -1 on any failure.
    int GetGenerator(const QString &sGenerator, int iKrok);

private:
    CSesja &m_sesja;
};

// The generators of the current session.
CGeneratory *generatoryMain();
