// The upgrade of a populated company database: a new database (4.1.12.02) with N postings in
// JV_DEKRETY and their documents, brought up through every step due with the scripts the
// program carries. Prints the time taken and the report.
// Usage: bench_upgrade [postings] [folder]   (defaults: 100000, a temporary folder)
#include "administrator/instalacja.h"
#include "schemaupdate/cupdate.h"

#include <fb/catalogue.h>
#include <fb/client.h>
#include <fb/database.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <sys/version.h>
#include <ui/messagebox.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kDekretowNaDokument = 10;

// Documents and postings in two blocks; the triggers of both tables are off meanwhile (they
// keep sums and numbering the bench does not need) and are put back as they were.
void fill(const QString &path, int postings)
{
    fb::Database db;
    db.setDatabaseName(path);
    db.setParams({QStringLiteral("user_name=SYSDBA")});
    db.open();
    fb::Transaction tr(&db);
    auto commit = [&tr] {
        if (tr.inTransaction())
            tr.commit();
    };
    QStringList active;
    {
        fb::Catalogue cat(db, tr);
        for (const QString &t : cat.triggers())
            if ((t.startsWith(QLatin1String("JV_DEKRETY_")) || t.startsWith(QLatin1String("JV_DOKUMENTY_")))
                && cat.triggerActive(t))
                active << t;
    }
    for (const QString &t : active)
        fb::executeImmediate(db, tr, QStringLiteral("ALTER TRIGGER %1 INACTIVE").arg(fb::quoteIdentifier(t)));
    commit();

    const int documents = (postings + kDekretowNaDokument - 1) / kDekretowNaDokument;
    fb::Sql sql(&db, &tr);
    sql.setSql(QStringLiteral(
        "EXECUTE BLOCK (N INTEGER = :N) AS\n"
        "DECLARE I INTEGER = 1; DECLARE K INTEGER; DECLARE OKRES INTEGER; DECLARE BAZA INTEGER;\n"
        "BEGIN\n"
        "  SELECT MIN(ID) FROM JV_KODY_DOK INTO :K;\n"
        "  IF (K IS NULL) THEN BEGIN\n"
        "    K = 1;\n"
        "    INSERT INTO JV_KODY_DOK (ID, KOD, OPIS, DOKUMENT_VAT, NUMER, SYSTEMOWY, DODAL, DATA_DODANIA)\n"
        "      VALUES (1, 'BN', 'Dokument testowy', 0, 0, 0, 'BENCH', CURRENT_TIMESTAMP);\n"
        "  END\n"
        "  SELECT MIN(ID) FROM JV_ROK_OBRACHUNKOWY INTO :OKRES;\n"
        "  SELECT COALESCE(MAX(ID), 0) FROM JV_DOKUMENTY INTO :BAZA;\n"
        "  WHILE (I <= N) DO BEGIN\n"
        "    INSERT INTO JV_DOKUMENTY (ID, ID_OKRESU, RODZAJ_ID, NUMER_DOK, INDEKS_GL, INDEKS_RJ, INDEKS_RDOK, OPIS,\n"
        "      DATA_DOKUMENTU, DATA_WPROWADZENIA, SUMA_WINIEN, SUMA_MA, ZAKSIEGOWANY, ZABLOKOWANY, SYSTEMOWY,\n"
        "      KOMPLETNY, DODAL, DATA_DODANIA)\n"
        "    VALUES (:BAZA + :I, :OKRES, :K, 'BN/' || :I, :I, 'BN ' || :I, :I, 'Dokument nr ' || :I,\n"
        "      DATEADD(MOD(:I, 365) DAY TO DATE '2010-01-01'), CURRENT_TIMESTAMP, 0, 0, 1, 0, 0, 1, 'BENCH',\n"
        "      CURRENT_TIMESTAMP);\n"
        "    I = I + 1;\n"
        "  END\n"
        "END"));
    sql.paramByName(QStringLiteral("N")).setValue(documents);
    sql.execQuery();
    commit();
    sql.setSql(QStringLiteral(
        "EXECUTE BLOCK (N INTEGER = :N, NA_DOK INTEGER = :NA_DOK) AS\n"
        "DECLARE I INTEGER = 0; DECLARE D INTEGER; DECLARE OKRES INTEGER; DECLARE BAZA INTEGER;\n"
        "DECLARE KONTO INTEGER;\n"
        "BEGIN\n"
        "  SELECT MIN(ID) FROM JV_ROK_OBRACHUNKOWY INTO :OKRES;\n"
        "  SELECT MIN(ID) FROM JV_PLANKONT INTO :KONTO;\n"
        "  SELECT COALESCE(MIN(ID), 1) FROM JV_DOKUMENTY WHERE DODAL = 'BENCH' INTO :D;\n"
        "  SELECT COALESCE(MAX(ID), 0) FROM JV_DEKRETY INTO :BAZA;\n"
        "  WHILE (I < N) DO BEGIN\n"
        "    INSERT INTO JV_DEKRETY (ID, ID_DOKUMENTU, ID_OKRESU, LP, TRESC, ID_KONTO_WN, ID_KONTO_MA, KWOTA,\n"
        "      DATA_OP_GOSP, ZAKSIEGOWANY, DODAL, DATA_DODANIA)\n"
        "    VALUES (:BAZA + :I + 1, :D + :I / :NA_DOK, :OKRES, MOD(:I, :NA_DOK) + 1, 'Dekret nr ' || :I,\n"
        "      :KONTO, :KONTO, (MOD(:I, 100000) + 1) * 1.25, DATEADD(MOD(:I, 365) DAY TO DATE '2010-01-01'), 1,\n"
        "      'BENCH', CURRENT_TIMESTAMP);\n"
        "    I = I + 1;\n"
        "  END\n"
        "END"));
    sql.paramByName(QStringLiteral("N")).setValue(postings);
    sql.paramByName(QStringLiteral("NA_DOK")).setValue(kDekretowNaDokument);
    sql.execQuery();
    commit();
    for (const QString &t : active)
        fb::executeImmediate(db, tr, QStringLiteral("ALTER TRIGGER %1 ACTIVE").arg(fb::quoteIdentifier(t)));
    commit();
    db.close();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int postings = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir tmp;
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : tmp.path();
    QDir().mkpath(folder);
    // The run's own settings, never the user's.
    qputenv("KELM_SETTINGS_USER", QDir(folder).filePath(QStringLiteral("user.ini")).toLocal8Bit());
    qputenv("KELM_SETTINGS_MACHINE", QDir(folder).filePath(QStringLiteral("machine.ini")).toLocal8Bit());
    fb::Client::useSharedEmbeddedRoot(QDir(folder).filePath(QStringLiteral("engine")));
    // Boxes are printed and answered with their default button.
    ui::MessageBox::setResponder([](const ui::MessageBox::BoxInfo &box) {
        std::fprintf(stderr, "[%s] %s\n", qPrintable(box.caption), qPrintable(box.text));
        return ui::MessageBox::effectiveDefault(box.buttons, box.defaultButton);
    });

    OpcjeInstalacji opcje;
    opcje.iRok = 2010;
    opcje.bZastap = true;
    opcje.sHasloAdministratora = QStringLiteral("Bench-admin-1");
    QString blad;
    WynikInstalacji inst;
    QElapsedTimer t;
    t.start();
    if (!utworzInstalacje(QDir(folder).filePath(QStringLiteral("inst")), opcje, &blad, &inst)) {
        std::fprintf(stderr, "installation: %s\n", qPrintable(blad));
        return 1;
    }
    std::printf("installation created in %.1f s\n", t.elapsed() / 1000.0);
    t.restart();
    fill(inst.sBazaFirmy, postings);
    std::printf("%d postings in %d documents added in %.1f s\n", postings,
                (postings + kDekretowNaDokument - 1) / kDekretowNaDokument, t.elapsed() / 1000.0);

    const QStringList scripts = QDir(CUpdate::sPrefiksZasobow()).entryList();
    t.restart();
    const schemaupdate::WynikAktualizacji w = schemaupdate::aktualizujBaze(
        inst.sBazaFirmy, QString(), {}, sys::programVersion(), QDir(folder).filePath(QStringLiteral("update.txt")));
    const double s = t.elapsed() / 1000.0;
    std::printf("upgrade from %s: %d steps due, %d applied%s, %d scripts carried, %.2f s\n",
                qPrintable(w.sWersjaPrzed), w.iDoWykonania, w.iWykonane, w.bBledy ? " (stopped at a failed step)" : "",
                int(scripts.size()), s);
    std::printf("%s", w.sRaport.toUtf8().constData());
    return w.bBledy ? 2 : 0;
}
