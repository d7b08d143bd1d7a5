/*
 * Holds what the DOS exchanges share: reading switches, letter standards and folders from the
 * parameter tables, converting letters, copying fields, choosing a file and starting an outside
 * program. The constructor fills the member fields, and the exports later decide from those fields
 * whether they may run and where they write. An import takes another path: sWybierzSciezke rereads
 * the switch and the path from the database and yields the file, then bLiteryCzytelne settles the
 * letter standard before a record is converted. The object works on a database and a transaction
 * it is given and does not own, so both must outlive it.
 */
#include "corelib/dos/cdoswin.h"

#include <fb/error.h>
#include <fb/sql.h>
#include <sys/installation.h>
#include <sys/process.h>
#include <ui/filedialog.h>
#include <ui/gauge.h>
#include <ui/messagebox.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {

// Maps the number kept in the parameters to a letter standard. Anything but 1 and 2, including the
// 0 the fields start with, means no translation.
sys::PolishLetters standard(int iStandart)
{
    switch (iStandart) {
    case 1:
        return sys::PolishLetters::Mazovia;
    case 2:
        return sys::PolishLetters::Latin2;
    default:
        return sys::PolishLetters::None;
    }
}

} // namespace

CDosWin::CDosWin(QObject *owner, fb::Database *db, fb::Transaction *tr) : Owner(owner), dbBaza(db), tsnTransakcja(tr)
{
    // Each step's failure keeps what was read before it and the defaults after it.
    try {
        // Both queries share one try block, so a failure here also skips the JV_PARAMETRY query
        // and leaves its switches off.
        auto kl = fb::executeQuery(dbBaza, tsnTransakcja,
                                   QStringLiteral("SELECT STANDART_ZNAK_KONTR, STANDART_ZNAK_FAKT, AKT_DOS_KONTR, "
                                                  "SCIEZKA_DOS_KONTR FROM KL_PARAMETRY WHERE ID = 0"));
        if (!kl->eof()) {
            // The standards are read whatever the switches say, because an import from a file the
            // user picks needs them with the switch off too.
            iStandartKontr = kl->fieldByName(QStringLiteral("STANDART_ZNAK_KONTR")).asInteger();
            iStandartFakt = kl->fieldByName(QStringLiteral("STANDART_ZNAK_FAKT")).asInteger();
            if (kl->fieldByName(QStringLiteral("AKT_DOS_KONTR")).asInteger() == 1) {
                sSciezkaKontr = kl->fieldByName(QStringLiteral("SCIEZKA_DOS_KONTR")).asString();
                sKatalogKontr = sKatalog(sSciezkaKontr, QStringLiteral("SP_KONTR.DBF"));
                // Set last, so an exception while reading the path leaves the switch off. The
                // folder can still be empty with the switch on, when the path does not contain the
                // file's name; the exports therefore test both.
                bAktKontr = true;
            }
        }
        auto jv = fb::executeQuery(dbBaza, tsnTransakcja,
                                   QStringLiteral("SELECT STANDART_ZNAK_JV, AKT_DOS_JV, SCIEZKA_DOS_JV, AKT_DOS_KNR, "
                                                  "SCIEZKA_DOS_KNR, AKT_KONTR_PK_RAZEM FROM JV_PARAMETRY WHERE ID = 0"));
        if (!jv->eof()) {
            iStandartJV = jv->fieldByName(QStringLiteral("STANDART_ZNAK_JV")).asInteger();
            if (jv->fieldByName(QStringLiteral("AKT_DOS_JV")).asInteger() == 1) {
                sSciezkaJV = jv->fieldByName(QStringLiteral("SCIEZKA_DOS_JV")).asString();
                sKatalogJV = sKatalog(sSciezkaJV, QStringLiteral("KPK.DBF"));
                bAktJV = true;
            }
            if (jv->fieldByName(QStringLiteral("AKT_DOS_KNR")).asInteger() == 1) {
                sSciezkaKNR = jv->fieldByName(QStringLiteral("SCIEZKA_DOS_KNR")).asString();
                sKatalogKNR = sKatalog(sSciezkaKNR, QStringLiteral("KNR.DBF"));
                bAktKNR = true;
            }
            // Depends on bAktKontr from the first query, so KL_PARAMETRY has to be read before
            // JV_PARAMETRY.
            if (bAktKontr && jv->fieldByName(QStringLiteral("AKT_KONTR_PK_RAZEM")).asInteger() == 1)
                bKontrPKRazem = true;
        }
    } catch (const std::exception &) {
    }
    // Read outside the try block, so the command lines are loaded even when the parameter tables
    // could not be read.
    sProgramKontr = sys::machineSetting(kUstawienieProgramKontr);
    sProgramKNR = sys::machineSetting(kUstawienieProgramKNR);
}

// Must run before the caller takes a copy of the standard, since iStandart may be changed here.
// The callers pass their own member, so every later conversion in the object follows the choice.
bool CDosWin::bLiteryCzytelne(const dbf::Table &t, const QString &sSciezka, int &iStandart, QWidget *okno)
{
    const sys::LetterCheck litery = sys::checkLetters(dbf::letterTexts(t), standard(iStandart));
    if (litery.clean)
        return true;
    if (ui::question(okno, QStringLiteral("Potwierdzenie."),
                     sys::letterQuestion(QFileInfo(sSciezka).fileName(), standard(iStandart), litery))
        != ui::MessageBox::Button::Yes)
        return false;
    // After a Yes with no standard that reads the file cleanly, iStandart stays as it was. The
    // cast relies on the enumerators having the same numbers that standard() accepts.
    if (litery.cleanIn)
        iStandart = int(*litery.cleanIn);
    return true;
}

QString CDosWin::sKonwersja(const QByteArray &text, int iStandart)
{
    QString out = sys::fromDosLetters(text, standard(iStandart));
    // Done after the translation, so it works on characters and not on DOS codes.
    out.replace(QLatin1Char('\''), QLatin1Char(' '));
    return out;
}

QByteArray CDosWin::sKonwersjaDos(const QString &text, int iStandart)
{
    return sys::toDosLetters(text, standard(iStandart));
}

// Fills one target column from one DOS field. The column is looked up outside the try block, while
// trouble with the value itself is absorbed and ends in an empty column, so one bad field does not
// stop the record.
void CDosWin::vPodstawPole(fb::DataSet &target, const QString &sPoleDocelowe, const dbf::Table &zrodlo, int iRekord,
                           const QString &sPoleZrodlowe, char cRodzaj, int iStandart)
{
    fb::Field &pole = target.fieldByName(sPoleDocelowe); // a missing column reaches the caller
    if (!zrodlo.hasField(sPoleZrodlowe)) {
        pole.setValue(QVariant());
        return;
    }
    try {
        switch (cRodzaj) {
        case 'b': {
            const auto v = zrodlo.logical(iRekord, sPoleZrodlowe);
            // An empty logical field becomes NULL and not false, so "not filled in" stays
            // distinguishable.
            pole.setValue(v ? QVariant(*v) : QVariant());
            break;
        }
        case 'd': {
            const auto v = zrodlo.date(iRekord, sPoleZrodlowe);
            pole.setValue(v ? QVariant(QDateTime(*v, QTime(0, 0))) : QVariant());
            break;
        }
        case 'f':
        case 'i': {
            const auto v = zrodlo.number(iRekord, sPoleZrodlowe);
            // The number is handed over as a decimal or a 64-bit integer, never through floating
            // point, so amounts keep their exact digits.
            if (!v)
                pole.setValue(QVariant());
            else if (cRodzaj == 'i')
                pole.setAsInteger(v->toInt64());
            else
                pole.setAsDecimal(*v);
            break;
        }
        case 's': {
            QString text = sKonwersja(zrodlo.raw(iRekord, sPoleZrodlowe), iStandart);
            // A column reporting size 0 has no known limit, and its text is left whole.
            if (pole.size > 0 && text.size() > pole.size)
                text.truncate(pole.size);
            pole.setAsString(text);
            break;
        }
        case 'v':
            // Latin-1 maps each byte to the character of the same number, so nothing is translated
            // and apostrophes stay.
            pole.setValue(QString::fromLatin1(zrodlo.raw(iRekord, sPoleZrodlowe)));
            break;
        default:
            // An unknown kind leaves the column untouched, not NULL.
            break;
        }
    } catch (const std::exception &) {
        try {
            pole.setValue(QVariant());
        } catch (const std::exception &) {
            // Last resort for a column that refuses NULL. A failure here does reach the caller.
            pole.setAsInteger(0);
        }
    }
}

// Callers treat a result of 0 or less as "no number" and give up the record, which is why a
// failure needs no exception.
int CDosWin::iPobierzGenerator(const QString &sGenerator, int iKrok)
{
    try {
        return int(fb::generatorNext(*dbBaza, *tsnTransakcja, sGenerator, iKrok));
    } catch (const std::exception &) {
        return 0;
    }
}

// Formats an account number in groups of 2 and then 4 digits. The sizes in the switch count the
// dashes already added: "12345678" has a dash after "12" (size 2) and after "12-3456" (size 7),
// giving "12-3456-78". A full 26-digit number becomes 32 characters; text without digits gives an
// empty result, which callers take as no account.
QString CDosWin::sMaskaBank(const QString &sKonto)
{
    QString out;
    for (const QChar c : sKonto) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            continue;
        out += c;
        switch (out.size()) {
        case 2: case 7: case 12: case 17: case 22: case 27:
            out += QLatin1Char('-');
            break;
        default:
            break;
        }
    }
    return out;
}

QString CDosWin::sKatalog(const QString &sSciezka, const QString &sPlik)
{
    // Finds the first occurrence, ignoring case: "C:\DOS\sp_kontr.dbf" with SP_KONTR.DBF gives
    // "C:\DOS\".
    const int at = sSciezka.indexOf(sPlik, 0, Qt::CaseInsensitive);
    return at < 0 ? QString() : sSciezka.left(at);
}

bool CDosWin::bUruchomProgram(const QString &sProgram, const QString &sParametr, const QString &sKatalogPracy,
                              int iCzasMs, QString *sPowod) const
{
    // Splits the command line into program and arguments and honours double quotes, so a program
    // path with blanks must be quoted in the setting.
    const QStringList polecenie = QProcess::splitCommand(sProgram.trimmed());
    if (polecenie.isEmpty()) {
        if (sPowod)
            *sPowod = QStringLiteral("Program wymiany z systemem DOS nie jest ustawiony w instalacji.");
        return false;
    }
    QString katalog = sKatalogPracy.trimmed();
    if (katalog.endsWith(QLatin1Char('/')) || katalog.endsWith(QLatin1Char('\\')))
        katalog.chop(1);
    // The parameter goes in as one separate argument after the fixed ones, so blanks within it do
    // not split it.
    const sys::ProcessResult wynik =
        sys::runProcess(polecenie.first(), polecenie.mid(1) << sParametr.trimmed(), {}, katalog, iCzasMs);
    if (wynik.succeeded())
        return true;
    // The runner's own explanation comes first; the exit code is reported only when there is none.
    if (sPowod) {
        *sPowod = !wynik.errorText.isEmpty()
                      ? wynik.errorText
                      : QStringLiteral("Program wymiany z systemem DOS zakończył się kodem %1.").arg(wynik.exitCode);
    }
    return false;
}

namespace {

// Where one kind of DOS file keeps its switch and path, and how the dialog asks for it. The
// strings are literals, so the pointers stay valid for the whole run; bSprawdz tells whether a bad
// path is reported.
struct OpisPliku {
    const char *tabela, *przelacznik, *kolumna, *nazwa, *filtr, *tytul;
    bool bSprawdz;
};

// The chart of accounts leaves the switch by break and is served by the final return, so every
// path returns a value.
OpisPliku opis(CDosWin::Plik plik)
{
    switch (plik) {
    case CDosWin::Plik::Kontrahenci:
        return {"KL_PARAMETRY", "AKT_DOS_KONTR", "SCIEZKA_DOS_KONTR", "SP_KONTR.DBF",
                "Pliki kontrahentów (sp_kontr.dbf SP_KONTR.DBF);;Pliki dbf (*.dbf *.DBF);;Wszystkie pliki (*)",
                "Wybierz ścieżkę do kontrahentów", true};
    case CDosWin::Plik::Fakt:
        return {"KL_PARAMETRY", "AKT_DOS_FAKT", "SCIEZKA_DOS_FAKT", "",
                "Pliki dbf (*.dbf *.DBF);;Wszystkie pliki (*)", "Wybierz ścieżkę do kontrahentów tarvisto", false};
    case CDosWin::Plik::PlanKont:
        break;
    }
    return {"JV_PARAMETRY", "AKT_DOS_JV", "SCIEZKA_DOS_JV", "KPK.DBF",
            "Pliki planu kont (kpk.dbf KPK.DBF);;Pliki dbf (*.dbf *.DBF);;Wszystkie pliki (*)",
            "Wybierz ścieżkę do kontrahentów", true};
}

// The file the stored path names, its name matched regardless of case; empty when none.
QString istniejacy(const QString &sSciezka)
{
    if (sSciezka.trimmed().isEmpty())
        return {};
    const QFileInfo fi(sSciezka);
    if (fi.isFile())
        return fi.absoluteFilePath();
    // The exact name failed, so the folder is searched for the same name in another case, as
    // happens with DOS names on a case-sensitive file system.
    return dbf::findFile(fi.absolutePath(), fi.fileName());
}

} // namespace

QString CDosWin::sWybierzSciezke(Plik plik, bool bZapytaj, QWidget *okno, int *iDlugoscKodu)
{
    const OpisPliku o = opis(plik);
    // Set before anything can return, so the caller has a usable length even when the switch is
    // off or the user picks the file.
    if (iDlugoscKodu)
        *iDlugoscKodu = 5;
    QString sSciezka;
    if (!bZapytaj) {
        try {
            const QString kodu = plik == Plik::Kontrahenci ? QStringLiteral(", KOD_KONTR_DLUGOSC") : QString();
            // Table and column names cannot be statement parameters, so they are put into the
            // text; they come from opis() and not from input.
            auto q = fb::executeQuery(dbBaza, tsnTransakcja,
                                      QStringLiteral("SELECT %1, %2%3 FROM %4 WHERE ID = 0")
                                          .arg(QLatin1String(o.przelacznik), QLatin1String(o.kolumna), kodu,
                                               QLatin1String(o.tabela)));
            if (q->eof() || q->fieldByName(QLatin1String(o.przelacznik)).asInteger() != 1)
                return {};
            sSciezka = q->fieldByName(QLatin1String(o.kolumna)).asString().trimmed();
            if (iDlugoscKodu && plik == Plik::Kontrahenci && q->fieldByName(QStringLiteral("KOD_KONTR_DLUGOSC")).asInteger() > 0)
                *iDlugoscKodu = q->fieldByName(QStringLiteral("KOD_KONTR_DLUGOSC")).asInteger();
        } catch (const std::exception &) {
            return {}; // unreadable parameters: nothing is switched on
        }
    }
    if (sSciezka.isEmpty())
        sSciezka = ui::chooseFileToOpen(okno, QString::fromUtf8(o.tytul), QString(), QString::fromUtf8(o.filtr));
    const QString sPlik = istniejacy(sSciezka);
    if (sPlik.isEmpty()) {
        if (o.bSprawdz)
            ui::error(okno, QStringLiteral("Błąd ścieżki"), QStringLiteral("Podana ścieżka jest nieprawidłowa lub plik nie istnieje"));
        return {};
    }
    if (!bZapytaj) {
        try {
            // Runs only after the file was found, so a bad path never replaces the stored one. The
            // path is stored as given, not in the form istniejacy() resolved.
            fb::executeImmediate(*dbBaza, *tsnTransakcja,
                                 QStringLiteral("UPDATE %1 SET %2 = ? WHERE ID = 0").arg(QLatin1String(o.tabela), QLatin1String(o.kolumna)),
                                 {sSciezka});
            // Commits whatever is pending in the shared transaction, which then stays open.
            // Callers choose the file before they write anything of their own.
            tsnTransakcja->commitRetaining();
        } catch (const std::exception &) {
            // The path is read all the same; only remembering it failed.
        }
    }
    return sPlik;
}

std::unique_ptr<ui::Gauge> CDosWin::cgPostepNaSiatce(QWidget *siatka)
{
    if (!siatka)
        return {};
    auto g = std::make_unique<ui::Gauge>(siatka);
    // Centres the gauge by height: a grid 400 high puts it at 190 to 210.
    g->setGeometry(0, siatka->height() / 2 - 10, siatka->width(), 20);
    g->show();
    return g;
}
