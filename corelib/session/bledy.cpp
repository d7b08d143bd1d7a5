// Database error texts for the user, the refusal for a dataset being edited, the daily log.
#include "corelib/session/teksty.h"
#include "corelib/session/sesja.h"
#include "corelib/session/bledybazy.h"
#include "corelib/session/utratapolaczenia.h"
#include "corelib/cdane.h"

#include <fb/database.h>
#include <fb/error.h>
#include <sys/codepage.h>
#include <sys/decimal.h>
#include <ui/enginetext.h>
#include <ui/failures.h>
#include <ui/messagebox.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The session's log keeps the engine's words of what the user reads in Polish.
void vZapiszSlowaSilnika(const QString &sKategoria, const QString &sTekst)
{
    if (CTeksty *teksty = dmMain ? tekstyMain() : nullptr)
        teksty->vZapisLog(sKategoria, sTekst);
}

// Every box of a program that loads the session says an engine failure in the session's words.
[[maybe_unused]] const bool g_bOpisBledowZainstalowany = [] {
    ui::setFailureDescriber([](const std::exception &e) { return CTeksty::sOpisBledu(e); });
    return true;
}();

} // namespace

QString sKwotaPozaKolumna(const std::exception &e)
{
    const auto *blad = dynamic_cast<const fb::Error *>(&e);
    return blad ? ui::amountBeyondColumnText(*blad) : QString();
}

QString CTeksty::sOpisBledu(const std::exception &blad)
{
    if (const auto *fe = dynamic_cast<const fb::Error *>(&blad))
        return sPobierzWyjatekSQL(*fe);
    return QString::fromUtf8(blad.what());
}

QString CTeksty::sPobierzWyjatekSQL(const fb::Error &blad)
{
    // The server lost under a logged-in session: one Polish sentence naming it.
    if (fb::connectionLost(blad) && dmMain && dmMain->bBylZalogowany() && dmMain->utrataPolaczenia())
        return dmMain->utrataPolaczenia()->sKomunikat();
    return ui::engineFailureText(blad, vZapiszSlowaSilnika);
}

void CTeksty::sErrorOtwartyZbior(const QString &sNazwa)
{
    ui::showMessage(QStringLiteral(" Zbiór ") + sNazwa
                    + QStringLiteral(" znajduje się w trybie edycji lub dopisu! Operacja nie możliwa do wykonania !"));
}

void CTeksty::vZapisLog(const QString &sKategoria, const QString &sTekst)
{
    vZapisLog(sKategoria, sTekst, QDateTime::currentDateTime());
}

void CTeksty::vZapisLog(const QString &sKategoria, const QString &sTekst, const QDateTime &tChwila)
{
    // Without an install folder the log goes to the root's "log", which usually cannot be made;
    // the line is then dropped like any other line that cannot be written.
    const QString sKatalog = m_sesja.sSciezkaInstalacji + QStringLiteral("/log");
    if (!QFileInfo(sKatalog).isDir()) {
        QDir().mkdir(sKatalog); // one level: a missing install folder is not created
        if (!QFileInfo(sKatalog).isDir())
            return;
    }
    QFile plik(sKatalog + QLatin1Char('/') + tChwila.date().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".txt"));
    // Unbuffered, so the line reaches the file in one write: JV and XQ append to the same file.
    // A new day's file is the owner's only: the log names users and databases.
    if (!plik.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return;
    QString sLinia = tChwila.time().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" : ");
    if (!sKategoria.isEmpty())
        sLinia += QLatin1Char('[') + sKategoria + QLatin1Char(']');
    sLinia += sTekst + QLatin1Char('\n');
    // Text-mode line ends: every line feed, also one inside the text, is written as CR LF.
    sLinia.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    plik.write(sys::toCp1250(sLinia));
    plik.close();
}

namespace {

enum class Usterka { Brak, Uszkodzony, ObcaBaza };

Usterka usterkaPliku(const std::exception &e)
{
    const auto *fe = dynamic_cast<const fb::Error *>(&e);
    if (!fe)
        return Usterka::Brak;
    // A table the program needs is unknown: the file is a database, but of another kind.
    if (fe->hasCode(fb::codes::dsql_relation_err))
        return Usterka::ObcaBaza;
    const QString tekst = fe->message().toLower();
    constexpr std::intptr_t bad_db_format = 335544323, bad_checksum = 335544335, wrong_ods = 335544379,
                            bug_check = 335544333, page_type = 335544342;
    for (const std::intptr_t kod : {bad_db_format, bad_checksum, wrong_ods, bug_check, page_type})
        if (fe->hasCode(kod))
            return Usterka::Uszkodzony;
    if (fe->hasCode(fb::codes::io_error) && !tekst.contains(QLatin1String("no such file")))
        return Usterka::Uszkodzony;
    if (tekst.contains(QLatin1String("not a valid database")) || tekst.contains(QLatin1String("corrupt")))
        return Usterka::Uszkodzony;
    return Usterka::Brak;
}

} // namespace

QString sKomunikatPlikuBazy(const std::exception &blad, const QString &sPlik, RodzajBazy rodzaj)
{
    const Usterka u = usterkaPliku(blad);
    if (u == Usterka::Brak)
        return {};
    const QString plik = QDir::toNativeSeparators(sPlik);
    const bool bAdmin = rodzaj == RodzajBazy::Administracyjna;
    QString tekst;
    if (u == Usterka::Uszkodzony)
        tekst = (bAdmin ? QStringLiteral("Baza administracyjna %1 jest uszkodzona albo nie jest plikiem bazy danych.\n")
                        : QStringLiteral("Baza danych firmy %1 jest uszkodzona albo nie jest plikiem bazy danych.\n"))
                    .arg(plik)
                + QStringLiteral("Odtwórz ją z kopii zapasowej (program Administrator) albo sprawdź, czy konfiguracja "
                                 "wskazuje właściwy plik.");
    else
        tekst = (bAdmin ? QStringLiteral("Plik %1 nie jest bazą administracyjną (to inna baza danych, na przykład baza "
                                         "firmy).\nSprawdź konfigurację stanowiska w programie Administrator: ścieżka "
                                         "bazy parametrów musi wskazywać bazę administracyjną.")
                        : QStringLiteral("Plik %1 nie jest bazą danych firmy.\nSprawdź w programie Administrator, "
                                         "który plik jest zarejestrowany dla tej firmy."))
                    .arg(plik);
    tekst += QStringLiteral("\nOpis błędu zapisano w dzienniku programu.");
    ui::logFailure(QStringLiteral("%1: %2").arg(plik, fb::errorText(blad)));
    return tekst;
}

QString sPowodBrakuPolaczenia(const QString &sNazwaBazy)
{
    fb::Database proba;
    proba.setDatabaseName(sNazwaBazy);
    proba.setParams(CSesja::parametryAplikacji());
    try {
        proba.open();
        proba.close();
        return {};
    } catch (const fb::Error &e) {
        proba.forceClose();
        ui::logFailure(QStringLiteral("%1: %2").arg(sNazwaBazy, fb::errorText(e)));
        if (e.hasCode(fb::codes::login))
            return QStringLiteral("Serwer odrzucił hasło konta aplikacji KELM");
        if (e.hasCode(fb::codes::network_error)) {
            QString host;
            fb::Database::splitName(sNazwaBazy, &host, nullptr);
            return QStringLiteral("Serwer %1 nie odpowiada").arg(host);
        }
        return {};
    } catch (const std::exception &e) {
        proba.forceClose();
        ui::logFailure(QStringLiteral("%1: %2").arg(sNazwaBazy, QString::fromUtf8(e.what())));
        return {};
    }
}
