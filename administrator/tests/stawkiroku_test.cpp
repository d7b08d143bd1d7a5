// A new fiscal year offers the VAT rates in force in it: the start data holds both sets and
// the year's creation activates one of them.

#include "administrator/tdmsql.h"

#include "testing/dbfixture.h"
#include "testing/installation.h"
#include "testing/testenv.h"

#include <fb/sql.h>

#include <gtest/gtest.h>

namespace {

struct RokStawki {
    const char *nazwa;
    int rok;
    const char *aktywne;
};

class StawkiRoku : public ::testing::TestWithParam<RokStawki> {};

TEST_P(StawkiRoku, TheYearsRatesAreActive)
{
    testenv::TempFolder folder;
    const testenv::Installation inst = testenv::copyInstallation(folder, true);
    TdmSql m;
    m.bPokazujKomunikaty = false;
    m.dbBaza->setDatabaseName(inst.companyDb);
    m.dbBaza->setParams({QStringLiteral("user_name=SYSDBA")});
    m.dbBaza->open();
    m.vUtworzRokObrachunkowy(GetParam().rok);
    m.tsnBaza->commit();
    m.dbBaza->close();
    testenv::Connection c(inst.companyDb);
    fb::Sql sql(&c.db, &c.tr);
    sql.setSql(QStringLiteral("SELECT LIST(SYMBOL, ',') FROM (SELECT SYMBOL FROM RE_STAWKI_VAT WHERE AKTYWNY = 1 "
                              "AND NADANY_KOD = '1' ORDER BY KOLEJNY)"));
    sql.execQuery();
    EXPECT_EQ(sql.field(0).asString(), QString::fromUtf8(GetParam().aktywne));
}

INSTANTIATE_TEST_SUITE_P(Administrator, StawkiRoku,
                         ::testing::Values(RokStawki{"y2010", 2010, "22 %,7 %,3 %"}, RokStawki{"y2011", 2011, "23 %,8 %,5 %"},
                                           RokStawki{"y2025", 2025, "23 %,8 %,5 %"}),
                         [](const auto &info) { return std::string(info.param.nazwa); });

} // namespace
