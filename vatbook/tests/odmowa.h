#pragma once
// A failure between a piece of work's steps, made by the database itself: from the call on it
// refuses to take an invoice of the table (DOK_FS or DOK_FZ) off the posted ones
// (AUTO_DEKRETACJA from 1 to 0) with the error "odznaczenie odrzucone".

#include "testing/dbfixture.h"

#include <QString>

namespace faktury {

inline void odmowaOdznaczenia(const QString &baza, const QString &tabela)
{
    testenv::Connection c(baza);
    testenv::runScript(c.db, QStringLiteral("CREATE EXCEPTION E_TEST_ODZNACZENIE 'odznaczenie odrzucone';\n"
                                            "SET TERM ^ ;\n"
                                            "CREATE TRIGGER T_TEST_ODZNACZENIE FOR %1 BEFORE UPDATE AS\n"
                                            "BEGIN IF (OLD.AUTO_DEKRETACJA = 1 AND NEW.AUTO_DEKRETACJA = 0) THEN "
                                            "EXCEPTION E_TEST_ODZNACZENIE; END^\n"
                                            "SET TERM ; ^\n"
                                            "GRANT USAGE ON EXCEPTION E_TEST_ODZNACZENIE TO PUBLIC;\n")
                                .arg(tabela));
}

} // namespace faktury
