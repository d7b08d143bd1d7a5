#include "program.h"

#include <schemaupdate/cupdate.h>

#include "administrator/aktualizacjaadmin.h"

#include <fb/sql.h>
#include <sys/passwords.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <stdexcept>

namespace program {

namespace {

QVariant wykonaj(const QString &path, const QString &text, const QVariantList &params, bool result)
{
    testenv::Connection c(path);
    fb::Sql sql(&c.db, &c.tr);
    sql.setSql(text);
    for (int i = 0; i < params.size(); ++i)
        sql.params()[i].setValue(params[i]);
    sql.execQuery();
    QVariant v;
    if (result && sql.open() && !sql.eof())
        v = sql.field(0).value();
    sql.close();
    c.tr.commit();
    return v;
}

// The template company database brought up to the program's schema once per process.
QString aktualnaFirma()
{
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/jvt-XXXXXX"));
    static QString plik;
    if (plik.isEmpty()) {
        const QString cel = folder.filePath(QStringLiteral("firma.fdb"));
        QFile::copy(testenv::installationTemplate(true).companyDb, cel);
        QFile(cel).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        const schemaupdate::WynikAktualizacji w =
            schemaupdate::aktualizujBaze(cel, QString(), QString(), QString(), folder.filePath(QStringLiteral("update.txt")));
        if (w.bBledy || w.iWykonane <= 0)
            throw std::runtime_error("the template company database could not be upgraded");
        plik = cel;
    }
    return plik;
}

// The template administration database at the console's version, as Administrator leaves it
// after its first login, once per process.
QString aktualnaBazaAdmin()
{
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/jva-XXXXXX"));
    static QString plik;
    if (plik.isEmpty()) {
        const QString cel = folder.filePath(QStringLiteral("admin.fdb"));
        QFile::copy(testenv::installationTemplate(true).adminDb, cel);
        QFile(cel).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        testenv::Connection c(cel);
        c.tr.start();
        const QString od = sWersjaBazyAdmin(c.db, c.tr);
        c.tr.commit();
        if (aktualizujBazeAdmin(c.db, c.tr, od).bPrzerwana)
            throw std::runtime_error("the template administration database could not be upgraded");
        plik = cel;
    }
    return plik;
}

} // namespace

Program::Program(bool aktualna)
    : inst(testenv::copyInstallation(folder))
{
    QFile::remove(inst.adminDb);
    QFile::copy(aktualnaBazaAdmin(), inst.adminDb);
    QFile(inst.adminDb).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    wykonaj(inst.adminDb, QStringLiteral("UPDATE AD_BAZY SET SCIEZKA = ? WHERE SCIEZKA = ?"),
            {inst.companyDb, testenv::installationTemplate(true).companyDb}, false);
    if (aktualna) {
        const QString wzor = aktualnaFirma();
        QFile::remove(inst.companyDb);
        QFile::copy(wzor, inst.companyDb);
        QFile(inst.companyDb).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    // The backup reminder and the year-turn offer are declined unless a test answers them.
    boxes.setFallback(testenv::Button::No);
    boxes.allowUnusedAnswers();
    // The single-instance lock and the log stay inside the test's folder.
    qputenv("XDG_RUNTIME_DIR", folder.path().toLocal8Bit());
}

Program::~Program()
{
    zamknij();
}

void Program::uruchom()
{
    okno = std::make_unique<jv::TMainForm>();
    if (!okno->bZakonczony())
        okno->show();
}

void Program::czekajNaLogowanie()
{
    // The result is taken from a queued call; nested dialogs run their own loops inside it.
    for (int i = 0; i < 100 && okno && okno->iStanLogowania == 1000; ++i)
        QApplication::processEvents();
}

void Program::zaloguj(const QString &login, const QString &haslo, const QDate &data)
{
    if (!jv::frmWelcome)
        throw std::runtime_error("no login window");
    jv::TfrmWelcome *w = jv::frmWelcome;
    w->cmbLogin->setCurrentIndex(w->cmbLogin->findText(login));
    w->edtHaslo->setText(haslo);
    w->dtpData->setDate(data);
    w->btnLogujClick();
    czekajNaLogowanie();
}

void Program::zamknij()
{
    if (!okno)
        return;
    okno->bBrakPolaczenia = true;
    okno->close();
    okno.reset();
    QApplication::processEvents();
}

int Program::bazaId()
{
    return adminWartosc(QStringLiteral("SELECT MIN(ID) FROM AD_BAZY")).toInt();
}

int Program::dodajUzytkownika(const QString &login, const QString &haslo, bool dostep)
{
    const int id = adminWartosc(QStringLiteral("SELECT GEN_ID(GEN_AD_UZYTKOWNICY_ID, 1) FROM RDB$DATABASE")).toInt();
    admin(QStringLiteral("INSERT INTO AD_UZYTKOWNICY (ID, LOGIN, HASLO, AKTYWNY, IMIE, NAZWISKO, DODAL, DATA_DODANIA) "
                         "VALUES (?, ?, ?, 1, ?, ?, 'ADMIN', CURRENT_TIMESTAMP)"),
          {id, login, sys::hashPassword(haslo), QStringLiteral("Jan"), QStringLiteral("Kowalski")});
    if (dostep)
        admin(QStringLiteral("INSERT INTO AD_BAZA_WORK (ID, BAZA_ID, UZYTKOWNIK_ID) "
                             "VALUES (GEN_ID(GEN_AD_BAZA_WORK_ID, 1), ?, ?)"),
              {bazaId(), id});
    return id;
}

void Program::admin(const QString &sql, const QVariantList &params) { wykonaj(inst.adminDb, sql, params, false); }
QVariant Program::adminWartosc(const QString &sql, const QVariantList &params) { return wykonaj(inst.adminDb, sql, params, true); }
QVariant Program::firmaWartosc(const QString &sql, const QVariantList &params) { return wykonaj(inst.companyDb, sql, params, true); }

QString Program::wersjaFirmy()
{
    return firmaWartosc(QStringLiteral("SELECT WERSJA FROM KL_PARAMETRY WHERE ID = 0")).toString().trimmed();
}

} // namespace program
