// The README's list of database code still waiting for its owners is the final schema's own:
// a company database made by the creation scripts and brought up by every step due holds
// exactly those procedures with a stub body (one row of NULLs or nothing) and those triggers
// left inactive that no step of the history switches off on purpose. The README is read at
// run time, so a body written without its line struck (or the reverse) fails here.

#include "testing/testenv.h"

#include <fb/field.h>
#include <fb/sql.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <algorithm>

#include "obraz.h"

namespace {

using namespace testy;

// "procedure NAME" / "trigger NAME", sorted.
using Obiekty = QStringList;

// Comments and white space removed, upper case.
QString zwiezle(QString zrodlo)
{
    static const QRegularExpression komentarze(QStringLiteral("/\\*.*?\\*/|--[^\\n]*"),
                                               QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression biale(QStringLiteral("\\s+"));
    return zrodlo.remove(komentarze).remove(biale).toUpper();
}

bool zaslepka(const QString &zrodlo)
{
    static const QRegularExpression wzor(QStringLiteral("^(AS)?BEGIN(SUSPEND;)?(EXIT;)?END;?$"));
    return wzor.match(zwiezle(zrodlo)).hasMatch();
}

// Triggers a step switches off on purpose (its work went to another one): they are retired,
// not waiting. Every step counts, those before the creation version included.
QSet<QString> wylaczaneWHistorii()
{
    static const QRegularExpression wylacz(QStringLiteral("ALTER\\s+TRIGGER\\s+(\\w+)\\s+INACTIVE"),
                                           QRegularExpression::CaseInsensitiveOption);
    QSet<QString> out;
    const QDir folder(QStringLiteral(":/upd"));
    for (const QString &plik : folder.entryList(QDir::Files)) {
        QFile f(folder.filePath(plik));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString tekst = QString::fromLatin1(f.readAll());
        for (auto it = wylacz.globalMatch(tekst); it.hasNext();)
            out.insert(it.next().captured(1).toUpper());
    }
    return out;
}

Obiekty zSchematu(const QString &baza)
{
    testenv::Connection c(baza);
    Obiekty out;
    fb::Sql p(&c.db, &c.tr);
    p.setSql(QStringLiteral("SELECT TRIM(RDB$PROCEDURE_NAME), RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES "
                            "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$PACKAGE_NAME IS NULL"));
    for (p.execQuery(); !p.eof(); p.next())
        if (zaslepka(p.field(1).asString()))
            out << QStringLiteral("procedure ") + p.field(0).asString();
    p.close();
    const QSet<QString> wylaczane = wylaczaneWHistorii();
    fb::Sql t(&c.db, &c.tr);
    t.setSql(QStringLiteral("SELECT TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS "
                            "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$TRIGGER_INACTIVE = 1"));
    for (t.execQuery(); !t.eof(); t.next())
        if (!wylaczane.contains(t.field(0).asString()))
            out << QStringLiteral("trigger ") + t.field(0).asString();
    t.close();
    std::sort(out.begin(), out.end());
    return out;
}

// The lines "- procedure `NAME`" and "- trigger `NAME`" of the README's section.
Obiekty zReadme(QString *blad)
{
    QFile f(QDir::cleanPath(QStringLiteral(KELM_UPGRADE_SOURCE "/../../README.md")));
    if (!f.open(QIODevice::ReadOnly)) {
        *blad = QStringLiteral("cannot read ") + f.fileName();
        return {};
    }
    const QStringList linie = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    static const QRegularExpression pozycja(QStringLiteral("^- (procedure|trigger) `(\\w+)`\\s*$"));
    Obiekty out;
    bool wSekcji = false;
    bool bSekcja = false;
    for (const QString &l : linie) {
        if (l.startsWith(QLatin1Char('#'))) {
            wSekcji = l.trimmed() == QLatin1String("### Database code still waiting for its owners");
            bSekcja = bSekcja || wSekcji;
            continue;
        }
        if (!wSekcji)
            continue;
        const auto m = pozycja.match(l);
        if (m.hasMatch())
            out << m.captured(1) + QLatin1Char(' ') + m.captured(2);
    }
    // Once every body is written the section stays, its list empty.
    if (!bSekcja)
        *blad = QStringLiteral("the README has no section \"Database code still waiting for its owners\"");
    std::sort(out.begin(), out.end());
    return out;
}

TEST(KodOczekujacy, StubBodiesAreToldFromWrittenOnes)
{
    struct Przypadek {
        const char *zrodlo;
        bool zaslepka;
    } przypadki[] = {
        {"BEGIN\n  SUSPEND;\nEND", true},
        {"\nBEGIN\n  SUSPEND;\n  EXIT;\nEND", true},
        {"BEGIN\nEND", true},
        {"BEGIN\n  /* written by its owner */\n  EXIT;\nEND", true},
        {"BEGIN\n  ID = 1;\n  SUSPEND;\nEND", false},
        {"DECLARE VARIABLE I INTEGER;\nBEGIN\n  SUSPEND;\nEND", false},
        {"BEGIN\n  FOR SELECT ID FROM T INTO :ID DO SUSPEND;\nEND", false},
    };
    for (const Przypadek &p : przypadki)
        EXPECT_EQ(zaslepka(QString::fromLatin1(p.zrodlo)), p.zaslepka) << p.zrodlo;
}

TEST(KodOczekujacy, TheReadmeListsExactlyTheStubsOfTheFinalSchema)
{
    NowaBaza b;
    const schemaupdate::WynikAktualizacji w = b.aktualizuj();
    ASSERT_FALSE(w.bBledy) << plikTekstowy(b.logBledow).toStdString();
    const Obiekty schemat = zSchematu(b.inst.companyDb);
    QString blad;
    const Obiekty readme = zReadme(&blad);
    ASSERT_TRUE(blad.isEmpty()) << blad.toStdString();
    EXPECT_EQ(tekst(roznica(schemat, readme)), "") << "waiting in the schema, missing from the README's list";
    EXPECT_EQ(tekst(roznica(readme, schemat)), "") << "in the README's list, but written or retired in the schema";
}

} // namespace
