/*
 * Builds the general settings window from a list of field descriptions tied to columns of
 * KL_PARAMETRY and writes the edited values back. The constructor declares the fields, reads the
 * row and the counterparty generator, lays the controls out in two columns, wires the file pickers
 * and only then loads the values. Two settings live outside the row: the counterparty start number
 * in a database generator and the login date mode in the registry. On saving, the input is checked
 * first, then the row and the start number go to ustawienia::vZapiszKartoteki, and the registry
 * comes last.
 */
#include "tfrmustawienia.h"
#include "zapisustawien.h"

#include "ledger/core/tdmfinanse.h"

#include "corelib/cdane.h"
#include "corelib/session/oknasesji.h"
#include "corelib/session/sesja.h"
#include <fb/savepoint.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <sys/settings.h>
#include <ui/actions.h>
#include <ui/messagebox.h>
#include <ui/failures.h>

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using Rodzaj = CPolaUstawien::Rodzaj;

namespace {

const QString kKlucz = QStringLiteral("\\Software\\Kelm\\JV");
// Holds "1" for the last date; any other content, or no value at all, leaves the current date
// chosen.
const QString kWartosc = QStringLiteral("WejscieOstatniaData");

} // namespace

void TdmFinanse::vUstawieniaModalne(QWidget *owner)
{
    // The same name the constructor gives the base class, so the question is about this very
    // window; keep the two in step.
    if (!TfrmUstawieniaBaza::bMoznaOtworzyc(QStringLiteral("TfrmUstawienia")))
        return;
    auto *okno = new TfrmUstawienia(owner);
    okno->vPokaz();
}

TfrmUstawienia::TfrmUstawienia(QWidget *owner)
    : TfrmUstawieniaBaza(owner, QStringLiteral("TfrmUstawienia"), QStringLiteral("Ustawienia ogólne systemu KELM JV"))
{
    // The order matters: the switch handling below compares the AKT_DOS columns with 1 to mean
    // switched on, and "Włącz" stands at index 1.
    const QStringList wlacz{QStringLiteral("Wyłącz"), QStringLiteral("Włącz")};
    const QStringList znaki{QStringLiteral("BRAK"), QStringLiteral("Mazovia"), QStringLiteral("Latin")};
    vDodaj("ARCH_DNI", "Archiwizacja co dni ", Rodzaj::Liczba);
    vDodaj("SCIEZKA_KOPER", "Ścieżka do zbioru operatorów ", Rodzaj::Tekst, {}, 128);
    vDodaj("DATA_MASKA", "Maska daty (9999/99/99)", Rodzaj::Tekst, {}, 20);
    vDodaj("DATA_FORMAT", "Format daty (yyyy/mm/dd)", Rodzaj::Tekst, {}, 20);
    vDodaj("KOD_KONTR_DLUGOSC", "Długość kodu kontrahenta", Rodzaj::Liczba);
    vDodaj("KOD_BANK_DLUGOSC", "Długość kodu banku", Rodzaj::Liczba);
    vDodaj("ROZMIAR_CZCIONKA_GRID", "Czcionka gridu", Rodzaj::Liczba);
    vDodaj("GENERATOR_START", "GENERATOR_START", Rodzaj::Liczba, {}, 0, true);
    vDodaj("POKAZ_STAT_GRID", " Pokazuj dodatkowy statyczny grid  ", Rodzaj::Wybor, {QStringLiteral("Nie"), QStringLiteral("Tak")});
    vDodaj("AKT_DOS_KONTR", " Aktualizacja kontrahentów ", Rodzaj::Wybor, wlacz);
    vDodaj("SCIEZKA_DOS_KONTR", "Ścieżka zbioru kontrahentów", Rodzaj::Tekst, {}, 128);
    vDodaj("STANDART_ZNAK_KONTR", "Standart znaków", Rodzaj::Lista, znaki);
    vDodaj("AKT_DOS_FAKT", " Aktualizacja kontrahentów tarvisto ", Rodzaj::Wybor, wlacz);
    vDodaj("SCIEZKA_DOS_FAKT", "Ścieżka zbioru kontr. faktur.", Rodzaj::Tekst, {}, 128);
    vDodaj("STANDART_ZNAK_FAKT", "Standart znaków ", Rodzaj::Lista, znaki);

    QVariantMap wiersz;
    // A failed read is reported but the window still opens. The row keeps what was read before the
    // exception, and iKontrahentStart keeps its initial 0 unless the generator was reached.
    try {
        wiersz = CPolaUstawien::wiersz(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, QStringLiteral("KL_PARAMETRY"));
        // The generator's current value, without moving it.
        iKontrahentStart = fb::generatorNext(*sesjaMain()->dbGlowna, *sesjaMain()->tsnGlowna, QStringLiteral("KOD_KONTR_KOD"), 0);
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd"), QStringLiteral("Nie można odczytać ustawień.\n\n") + ui::failureText(e));
    }

    // Made column by column, so Tab goes down the first column and then the second.
    const auto kolumna = [](const CPolaUstawien::Pole &p) {
        // Column 1 takes the settings of the DOS exchange: AKT_DOS_KONTR and SCIEZKA_DOS_FAKT
        // match by "DOS", while STANDART_ZNAK_KONTR has no "DOS" in its name and needs the second
        // test. SCIEZKA_KOPER matches neither and goes to column 0.
        return p.sKolumna.contains(QLatin1String("DOS")) || p.sKolumna.startsWith(QLatin1String("STANDART")) ? 1 : 0;
    };
    for (CPolaUstawien::Pole &p : pola.pola)
        if (kolumna(p) == 0)
            vUmiesc(0, p);
    edtKontrahentStart = ui::named(new QLineEdit(QString::number(iKontrahentStart), this), QStringLiteral("edtKontrahentStart"));
    edtKontrahentStart->setFixedWidth(90);
    // The result is dropped here because the message and the returned focus are all that is
    // wanted; bZapisz repeats the check and does act on the result.
    connect(edtKontrahentStart, &QLineEdit::editingFinished, this, [this] { bSprawdzKontrahentStart(); });
    vUmiesc(0, edtKontrahentStart, new QLabel(QStringLiteral("Numeracja kontrahentów od numeru"), this));
    auto *logowanie = ui::named(new QGroupBox(QStringLiteral(" Sposób logowania do systemu "), this), QStringLiteral("rgLogowanie"));
    auto *ll = new QHBoxLayout(logowanie);
    rbBiezacaData = ui::named(new QRadioButton(QStringLiteral("Bieżąca data"), logowanie), QStringLiteral("rbBiezacaData"));
    rbOstatniaData = ui::named(new QRadioButton(QStringLiteral("Ostatnia data"), logowanie), QStringLiteral("rbOstatniaData"));
    ll->addWidget(rbBiezacaData);
    ll->addWidget(rbOstatniaData);
    ll->addStretch(1);
    vUmiesc(0, logowanie);
    for (CPolaUstawien::Pole &p : pola.pola)
        if (kolumna(p) == 1)
            vUmiesc(1, p);
    // The default is set before the registry is read, so a missing key, a missing value or an
    // exception needs no handling. The two buttons share a parent and exclude each other, so
    // checking the other one below clears this one.
    rbBiezacaData->setChecked(true);
    try {
        sys::Registry r;
        if (r.openKeyReadOnly(kKlucz) && r.valueExists(kWartosc) && r.readString(kWartosc) == QLatin1String("1"))
            rbOstatniaData->setChecked(true);
    } catch (const std::exception &) {
        // "Bieżąca data" stands.
    }

    actPomoc = ui::namedAction(this, QStringLiteral("actPomoc"), QString(), QKeySequence(Qt::Key_F1));
    vZakonczUklad(QStringLiteral("    Ctrl+O - plik operatorów    Ctrl+K - plik kontrahentów    Ctrl+B - plik kontrahentów "
                                 "tarvisto    F1 - pomoc"),
                  actPomoc);
    actSciezkaKoper = ui::namedAction(this, QStringLiteral("actSciezkaKoper"), QString(), QKeySequence(Qt::CTRL | Qt::Key_O));
    actSciezkaKontr = ui::namedAction(this, QStringLiteral("actSciezkaKontr"), QString(), QKeySequence(Qt::CTRL | Qt::Key_K));
    actSciezkaFakt = ui::namedAction(this, QStringLiteral("actSciezkaFakt"), QString(), QKeySequence(Qt::CTRL | Qt::Key_B));
    vPrzyciskPliku(QStringLiteral("SCIEZKA_KOPER"), actSciezkaKoper, QStringLiteral("Wybierz ścieżkę do pliku operatorów (Ctrl+O)"));
    vPrzyciskPliku(QStringLiteral("SCIEZKA_DOS_KONTR"), actSciezkaKontr, QStringLiteral("Wybierz ścieżkę do kontrahentów (Ctrl+K)"));
    vPrzyciskPliku(QStringLiteral("SCIEZKA_DOS_FAKT"), actSciezkaFakt,
                   QStringLiteral("Wybierz ścieżkę do kontrahentów tarvisto (Ctrl+B)"));
    connect(actSciezkaKoper, &QAction::triggered, this, [this] {
        vWybierzPlik(QString(), QStringLiteral("SCIEZKA_KOPER"),
                     QStringLiteral("Pliki operatorów (koper.dbf k_oper.dbf KOPER.DBF K_OPER.DBF);;Pliki dbf (*.dbf *.DBF);;"
                                    "Wszystkie pliki (*)"),
                     QStringLiteral("Wybierz ścieżkę do pliku operatorów"));
    });
    connect(actSciezkaKontr, &QAction::triggered, this, [this] {
        vWybierzPlik(QStringLiteral("AKT_DOS_KONTR"), QStringLiteral("SCIEZKA_DOS_KONTR"),
                     QStringLiteral("Pliki kontrahentów (sp_kontr.dbf SP_KONTR.DBF);;Pliki dbf (*.dbf *.DBF);;Wszystkie pliki (*)"),
                     QStringLiteral("Wybierz ścieżkę do kontrahentów"));
    });
    connect(actSciezkaFakt, &QAction::triggered, this, [this] {
        vWybierzPlik(QStringLiteral("AKT_DOS_FAKT"), QStringLiteral("SCIEZKA_DOS_FAKT"),
                     QStringLiteral("Pliki dbf (*.dbf *.DBF);;Wszystkie pliki (*)"), QStringLiteral("Wybierz ścieżkę do kontrahentów tarvisto"));
    });
    // Without dmMain the key does nothing.
    connect(actPomoc, &QAction::triggered, this, [this] {
        if (dmMain)
            dmMain->ShowHelpWindow(this, QStringLiteral("HTML/Kartoteki/KontrDane.html"));
    });

    // Loaded after the controls are placed but before poZmianie is assigned, so a stored 1 in
    // AKT_DOS_KONTR does not bring up the warning while the window is opening. The direct call at
    // the end of the constructor sets the enabled states instead.
    pola.vWczytaj(wiersz);
    auto przelaczniki = [this] {
        // The result of pole() is dereferenced unchecked, so a name passed here must be one
        // declared with vDodaj above. An empty value converts to 0 and counts as off.
        auto wl = [this](const char *k) { return pola.wartosc(*pola.pole(QLatin1String(k))).toInt() == 1; };
        vWlacz({"SCIEZKA_DOS_KONTR", "STANDART_ZNAK_KONTR"}, wl("AKT_DOS_KONTR"));
        vWlacz({"SCIEZKA_DOS_FAKT", "STANDART_ZNAK_FAKT"}, wl("AKT_DOS_FAKT"));
        actSciezkaKontr->setEnabled(wl("AKT_DOS_KONTR"));
        actSciezkaFakt->setEnabled(wl("AKT_DOS_FAKT"));
    };
    // The handler holds its own copy of the przelaczniki lambda, since it outlives the
    // constructor. Setting AKT_DOS_KONTR to 1 warns and then enables its path, letter standard and
    // file action; setting it to 0 only disables them. AKT_DOS_FAKT switches its own group without
    // a warning.
    pola.poZmianie = [this, przelaczniki](const QString &k) {
        if (k == QLatin1String("AKT_DOS_KONTR") && pola.wartosc(*pola.pole(k)).toInt() == 1)
            ui::warning(this, QStringLiteral("UWAGA!"),
                        QStringLiteral("Umieść program wymiany kontrahentów wersji DOS oraz plik STRU_KON.dbf w folderze "
                                       "zbioru kontrahentów."));
        if (k.startsWith(QLatin1String("AKT_DOS")))
            przelaczniki();
    };
    przelaczniki();
}

void TfrmUstawienia::showEvent(QShowEvent *event)
{
    TfrmUstawieniaBaza::showEvent(event);
    // The tab once the window is in the working area: its component name is unique by then.
    if (!m_bZakladka && mainWindow() && dmMain) {
        // Show events can come repeatedly, and the flag keeps a second tab from being added. It
        // also tells closing() whether there is a tab to remove.
        m_bZakladka = true;
        oknaMain()->vAddWindowTab(this);
    }
}

void TfrmUstawienia::closing()
{
    if (m_bZakladka && dmMain)
        oknaMain()->vRemoveWindowTab(this);
}

// Surrounding spaces are ignored: " 120 " passes, while an empty field, "12a" or a number too
// large for 64 bits is refused with a message and the focus goes back to the field.
bool TfrmUstawienia::bSprawdzKontrahentStart()
{
    bool ok = false;
    edtKontrahentStart->text().trimmed().toLongLong(&ok);
    if (!ok) {
        ui::error(this, QStringLiteral("Błąd"), QStringLiteral("Numer startowy kontrahenta jest nieprawidłowy"));
        edtKontrahentStart->setFocus();
    }
    return ok;
}

bool TfrmUstawienia::bZapisz()
{
    CPolaUstawien::Pole *arch = pola.pole(QStringLiteral("ARCH_DNI"));
    // An empty number of days becomes 0 before the range check, so it is saved as 0 and not as
    // null. Zero is accepted; -1 is refused.
    if (pola.wartosc(*arch).isNull())
        pola.vUstaw(*arch, 0);
    if (pola.wartosc(*arch).toInt() < 0) {
        ui::warning(this, QStringLiteral("Błąd"),
                    QStringLiteral("Znaleziono błędy !! \n2. Pole ilość dni archiwizacji nie może być mniejsze od 0 !"));
        arch->kontrolka->setFocus();
        return false;
    }
    if (!bSprawdzKontrahentStart())
        return false;
    // Needs no check of its own, as bSprawdzKontrahentStart has just accepted the same text.
    const qint64 iStart = edtKontrahentStart->text().trimmed().toLongLong();
    try {
        // The start number is passed on only if it differs from the one read at opening. Opened at
        // 120 and left at 120, it goes as nullopt; changed to 500, it goes as 500. Writing back an
        // untouched 120 could rewind a generator that other sessions had moved on in the meantime.
        ustawienia::vZapiszKartoteki(pola, sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, sesjaMain()->PobierzUzytkownik(),
                                     iStart != iKontrahentStart ? std::optional<qint64>(iStart) : std::nullopt);
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd"), QStringLiteral("Nie zapisano ustawień.\n\n") + ui::failureText(e));
        return false;
    }
    // Comes after the database save, so a registry failure cannot hold that save back. Nothing is
    // written unless the key opens and the value already exists.
    try {
        sys::Registry r;
        if (r.openKey(kKlucz, false) && r.valueExists(kWartosc))
            r.writeString(kWartosc, rbOstatniaData->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    } catch (const std::exception &) {
        // The login mode is a convenience; the settings are saved.
    }
    // Reached only once the database save has succeeded; the earlier exits return false and leave
    // bZapisano as it was.
    bZapisano = true;
    ui::warning(this, QStringLiteral("Ustawienia zmienione"), QStringLiteral("Ustawienia zostały zmienione, należy ponownie uruchomić program."));
    return true;
}
