// Named parameters are found only where the engine would see a parameter.
#include <fb/params.h>

#include <gtest/gtest.h>

namespace {

struct Case {
    const char *name;
    const char *sql;
    const char *text;
    std::vector<const char *> names;
};

class ParseParams : public ::testing::TestWithParam<Case> {};

TEST_P(ParseParams, RewritesOnlyRealParameters)
{
    const Case &c = GetParam();
    const fb::ParsedSql p = fb::parseNamedParams(QString::fromUtf8(c.sql));
    EXPECT_EQ(p.text, QString::fromUtf8(c.text));
    QStringList expected;
    for (const char *n : c.names)
        expected << QString::fromUtf8(n);
    EXPECT_EQ(p.names, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseParams,
    ::testing::Values(
        Case{"plain", "SELECT * FROM T WHERE ID = :ID AND X = :x_2", "SELECT * FROM T WHERE ID = ? AND X = ?", {"ID", "X_2"}},
        Case{"repeated", "WHERE A = :P OR B = :P", "WHERE A = ? OR B = ?", {"P", "P"}},
        Case{"literal", "WHERE A = ':NIE' AND B = :TAK", "WHERE A = ':NIE' AND B = ?", {"TAK"}},
        Case{"doubledQuote", "WHERE A = 'it''s :NIE' AND B = :TAK", "WHERE A = 'it''s :NIE' AND B = ?", {"TAK"}},
        Case{"quotedIdentifier", "SELECT \":NIE\" FROM T WHERE B = :TAK", "SELECT \":NIE\" FROM T WHERE B = ?", {"TAK"}},
        Case{"lineComment", "SELECT 1 -- :NIE\nFROM T WHERE B = :TAK", "SELECT 1 -- :NIE\nFROM T WHERE B = ?", {"TAK"}},
        Case{"blockComment", "SELECT /* :NIE */ 1 FROM T WHERE B = :TAK", "SELECT /* :NIE */ 1 FROM T WHERE B = ?", {"TAK"}},
        Case{"timeLiteral", "WHERE T > '12:30:00'", "WHERE T > '12:30:00'", {}},
        Case{"polishName", "WHERE A = :KWOTA_ZŁ", "WHERE A = ?", {"KWOTA_ZŁ"}},
        Case{"quotedName", "WHERE A = :\"MixedCase\"", "WHERE A = ?", {"MixedCase"}},
        Case{"noName", "SELECT a :: b", "SELECT a :: b", {}},
        Case{"positional", "WHERE A = ? AND B = :B AND C = ?", "WHERE A = ? AND B = ? AND C = ?", {"?1", "B", "?3"}},
        Case{"procedureBody", "CREATE OR ALTER PROCEDURE P (X INTEGER) AS BEGIN Y = :X; END",
             "CREATE OR ALTER PROCEDURE P (X INTEGER) AS BEGIN Y = :X; END", {}},
        Case{"triggerBody", "/* t */ CREATE TRIGGER T FOR A BEFORE INSERT AS BEGIN NEW.X = :Y; END",
             "/* t */ CREATE TRIGGER T FOR A BEFORE INSERT AS BEGIN NEW.X = :Y; END", {}},
        Case{"executeBlock", "EXECUTE BLOCK (N INTEGER = :N) AS DECLARE I INT = 1; BEGIN I = :N + :I; END",
             "EXECUTE BLOCK (N INTEGER = ?) AS DECLARE I INT = 1; BEGIN I = :N + :I; END", {"N"}}),
    [](const ::testing::TestParamInfo<Case> &i) { return std::string(i.param.name); });

} // namespace
