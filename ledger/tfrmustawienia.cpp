/*
 * Edits a database parameter row, a numbering generator and a registry value in one dialog. The
 * constructor registers field descriptors in pola, reads the row and the generator, builds the
 * controls into a two-column grid and then loads the values. Saving starts from the save action,
 * or from closeEvent when the user answers yes, and both go through bZapisz, which validates,
 * writes under a savepoint and commits. bZapisano carries the outcome to closeEvent, so a window
 * that has saved closes without a question.
 */
#include "tfrmustawienia.h"

#include "tdmfinanse.h"

#include <corelib/cdane.h>
#include <fb/savepoint.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <sys/settings.h>
#include <ui/actions.h>
#include <ui/dialogparts.h>
#include <ui/mdi.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

using Rodzaj = CPolaUstawien::Rodzaj;

namespace {

// Where the login choice is kept: read in the constructor, written in bZapisz. The string "1"
// selects the last date; another value, or none, leaves the current date selected.
const QString kKlucz = QStringLiteral("\\Software\\Kelm\\JV");
const QString kWartosc = QStringLiteral("WejscieOstatniaData");

} // namespace

void TdmFinanse::vUstawieniaModalne(QWidget *owner)
{
    // No pointer is kept: WA_DeleteOnClose, set in the constructor, frees the dialog once a close
    // is accepted. show() returns at once, so the caller gets no result from the user.
    auto *okno = new TfrmUstawienia(owner);
    okno->show();
}

TfrmUstawienia::TfrmUstawienia(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmUstawienia"));
    setWindowTitle(QStringLiteral("Ustawienia ogólne systemu KELM JV"));
    setAttribute(Qt::WA_DeleteOnClose);
    {
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(0xE2, 0xE2, 0xE2));
        setPalette(p);
        setAutoFillBackground(true);
    }
    const QStringList wlacz{QStringLiteral("Wyłącz"), QStringLiteral("Włącz")};
    const QStringList znaki{QStringLiteral("BRAK"), QStringLiteral("Mazovia"), QStringLiteral("Latin")};
    // The order of these calls is the order of the rows in each grid column. The column name is
    // also the key for pola.pole, whose result is dereferenced unchecked below and in bZapisz, so
    // a renamed column must be renamed there too.
    auto dodaj = [this](const char *k, const char *podpis, Rodzaj r, const QStringList &pozycje = {}, int dlugosc = 0,
                        bool tylkoOdczyt = false) {
        CPolaUstawien::Pole p;
        p.sKolumna = QLatin1String(k);
        p.sPodpis = QString::fromUtf8(podpis);
        p.rodzaj = r;
        p.pozycje = pozycje;
        p.iDlugosc = dlugosc;
        p.bTylkoOdczyt = tylkoOdczyt;
        pola.pola << p;
    };
    dodaj("ARCH_DNI", "Archiwizacja co dni ", Rodzaj::Liczba);
    dodaj("SCIEZKA_KOPER", "Ścieżka do zbioru operatorów ", Rodzaj::Tekst, {}, 128);
    dodaj("DATA_MASKA", "Maska daty (9999/99/99)", Rodzaj::Tekst, {}, 20);
    dodaj("DATA_FORMAT", "Format daty (yyyy/mm/dd)", Rodzaj::Tekst, {}, 20);
    dodaj("KOD_KONTR_DLUGOSC", "Długość kodu kontrahenta", Rodzaj::Liczba);
    dodaj("KOD_BANK_DLUGOSC", "Długość kodu banku", Rodzaj::Liczba);
    dodaj("ROZMIAR_CZCIONKA_GRID", "Czcionka gridu", Rodzaj::Liczba);
    dodaj("GENERATOR_START", "GENERATOR_START", Rodzaj::Liczba, {}, 0, true);
    dodaj("POKAZ_STAT_GRID", " Pokazuj dodatkowy statyczny grid  ", Rodzaj::Wybor, {QStringLiteral("Nie"), QStringLiteral("Tak")});
    dodaj("AKT_DOS_KONTR", " Aktualizacja kontrahentów ", Rodzaj::Wybor, wlacz);
    dodaj("SCIEZKA_DOS_KONTR", "Ścieżka zbioru kontrahentów", Rodzaj::Tekst, {}, 128);
    dodaj("STANDART_ZNAK_KONTR", "Standart znaków", Rodzaj::Lista, znaki);
    dodaj("AKT_DOS_FAKT", " Aktualizacja kontrahentów tarvisto ", Rodzaj::Wybor, wlacz);
    dodaj("SCIEZKA_DOS_FAKT", "Ścieżka zbioru kontr. faktur.", Rodzaj::Tekst, {}, 128);
    dodaj("STANDART_ZNAK_FAKT", "Standart znaków ", Rodzaj::Lista, znaki);

    QVariantMap wiersz;
    // A failed read still opens the window, with wiersz possibly empty and the start number at 0.
    // An unedited 0 then equals iKontrahentStart, so saving leaves the generator alone.
    try {
        wiersz = CPolaUstawien::wiersz(dmMain->dbGlowna, dmMain->tsnGlowna, QStringLiteral("KL_PARAMETRY"));
        // The generator's current value, without moving it.
        iKontrahentStart = fb::generatorNext(*dmMain->dbGlowna, *dmMain->tsnGlowna, QStringLiteral("KOD_KONTR_KOD"), 0);
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd"), QStringLiteral("Nie można odczytać ustawień.\n\n") + QString::fromUtf8(e.what()));
    }

    auto *siatka = new QGridLayout;
    int wiersze[2] = {0, 0};
    // Taken by reference because zbuduj works on the stored descriptor; its control and label are
    // looked up again later through pola.pole, and a copy would be lost after the loop.
    for (CPolaUstawien::Pole &p : pola.pola) {
        QWidget *w = pola.zbuduj(p, this);
        // Exchange settings go to the right column, the rest to the left. AKT_DOS_KONTR matches by
        // "DOS", STANDART_ZNAK_KONTR by its prefix, while SCIEZKA_KOPER matches neither and gets
        // column 0.
        const int kol = p.sKolumna.contains(QLatin1String("DOS")) || p.sKolumna.startsWith(QLatin1String("STANDART")) ? 1 : 0;
        if (p.etykieta) {
            auto *h = new QHBoxLayout;
            h->addWidget(p.etykieta);
            h->addWidget(w, 1);
            siatka->addLayout(h, wiersze[kol]++, kol);
        } else {
            siatka->addWidget(w, wiersze[kol]++, kol);
        }
    }
    edtKontrahentStart = ui::named(new QLineEdit(QString::number(iKontrahentStart), this), QStringLiteral("edtKontrahentStart"));
    edtKontrahentStart->setFixedWidth(90);
    connect(edtKontrahentStart, &QLineEdit::editingFinished, this, [this] { bSprawdzKontrahentStart(); });
    {
        auto *h = new QHBoxLayout;
        h->addWidget(new QLabel(QStringLiteral("Numeracja kontrahentów od numeru"), this));
        h->addWidget(edtKontrahentStart, 1);
        siatka->addLayout(h, wiersze[0]++, 0);
    }
    auto *logowanie = ui::named(new QGroupBox(QStringLiteral(" Sposób logowania do systemu "), this), QStringLiteral("rgLogowanie"));
    auto *ll = new QHBoxLayout(logowanie);
    rbBiezacaData = ui::named(new QRadioButton(QStringLiteral("Bieżąca data"), logowanie), QStringLiteral("rbBiezacaData"));
    rbOstatniaData = ui::named(new QRadioButton(QStringLiteral("Ostatnia data"), logowanie), QStringLiteral("rbOstatniaData"));
    ll->addWidget(rbBiezacaData);
    ll->addWidget(rbOstatniaData);
    ll->addStretch(1);
    siatka->addWidget(logowanie, wiersze[0]++, 0);
    // Gives the spare height to the first row below both columns. They end with 11 and 6 rows,
    // numbered from 0, so row 11 is empty and stretches while the fields stay packed at the top.
    siatka->setRowStretch(std::max(wiersze[0], wiersze[1]), 1);
    rbBiezacaData->setChecked(true);
    try {
        sys::Registry r;
        if (r.openKeyReadOnly(kKlucz) && r.valueExists(kWartosc) && r.readString(kWartosc) == QLatin1String("1"))
            rbOstatniaData->setChecked(true);
    } catch (const std::exception &) {
        // "Bieżąca data" stands.
    }

    actZapisz = ui::namedAction(this, QStringLiteral("actZapisz"), QStringLiteral("Zapisz zmiany i zamknij"), QKeySequence(Qt::CTRL | Qt::Key_S));
    // Escape is bound to an action that calls close(), so it passes through closeEvent and its
    // question about saving.
    actAnuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Anuluj zmiany / wyjście"), QKeySequence(Qt::Key_Escape));
    connect(actZapisz, &QAction::triggered, this, [this] {
        if (bZapisz())
            close();
    });
    connect(actAnuluj, &QAction::triggered, this, &QWidget::close);
    auto *btnZapisz = ui::named(new QPushButton(QStringLiteral("Zapisz"), this), QStringLiteral("btnZapisz"));
    auto *btnAnuluj = ui::named(new QPushButton(QStringLiteral("Anuluj"), this), QStringLiteral("btnAnuluj"));
    connect(btnZapisz, &QPushButton::clicked, actZapisz, &QAction::trigger);
    connect(btnAnuluj, &QPushButton::clicked, actAnuluj, &QAction::trigger);
    auto *przyciski = new QHBoxLayout;
    przyciski->addWidget(new QLabel(QStringLiteral("Ctrl+S - Zapisz zmiany i zamknij    Esc - Anuluj zmiany / wyjście"), this));
    przyciski->addStretch(1);
    przyciski->addWidget(btnZapisz);
    przyciski->addWidget(btnAnuluj);
    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(siatka, 1);
    uklad->addLayout(przyciski);

    // Must follow the building of the controls. It also runs before poZmianie is set, so loading a
    // row with the exchange switched on cannot raise the notice meant for a user's change; the
    // switches are therefore applied by an explicit call further down.
    pola.vWczytaj(wiersz);
    // Greys out the path and character set of each exchange unless its switch has the value 1; a
    // null value converts to 0 and counts as off. The values themselves are not touched. poZmianie
    // holds its own copy of this lambda, since it is called after the constructor has returned.
    auto przelaczniki = [this] {
        auto wl = [this](const char *k) { return pola.wartosc(*pola.pole(QLatin1String(k))).toInt() == 1; };
        const bool bKontr = wl("AKT_DOS_KONTR"), bFakt = wl("AKT_DOS_FAKT");
        for (const char *k : {"SCIEZKA_DOS_KONTR", "STANDART_ZNAK_KONTR"})
            for (QWidget *w : {pola.pole(QLatin1String(k))->kontrolka.data(), pola.pole(QLatin1String(k))->etykieta.data()})
                if (w)
                    w->setEnabled(bKontr);
        for (const char *k : {"SCIEZKA_DOS_FAKT", "STANDART_ZNAK_FAKT"})
            for (QWidget *w : {pola.pole(QLatin1String(k))->kontrolka.data(), pola.pole(QLatin1String(k))->etykieta.data()})
                if (w)
                    w->setEnabled(bFakt);
    };
    pola.poZmianie = [this, przelaczniki](const QString &k) {
        if (k == QLatin1String("AKT_DOS_KONTR") && pola.wartosc(*pola.pole(k)).toInt() == 1)
            ui::warning(this, QStringLiteral("UWAGA!"),
                        QStringLiteral("Umieść program wymiany kontrahentów wersji DOS oraz plik STRU_KON.dbf w folderze "
                                       "zbioru kontrahentów."));
        if (k.startsWith(QLatin1String("AKT_DOS")))
            przelaczniki();
    };
    przelaczniki();
    if (owner)
        ui::centreOn(this, owner);
}

// The text must parse as a 64-bit integer after trimming: " 150 " and "-5" pass, while an empty
// field, "12a" or a number out of range is refused. bZapisz repeats the check because Ctrl+S can
// fire while the cursor is still in the field, before editingFinished.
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
    // A cleared field becomes 0 before the test for negatives, so empty is accepted and saved as
    // 0.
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
    const qint64 iStart = edtKontrahentStart->text().trimmed().toLongLong();
    try {
        // The release and the commit are reached when nothing before them threw; an exception
        // skips what remains and returns false, which keeps the window open. The row is written
        // before the generator, so a failed row write leaves the numbering unmoved. The
        // transaction is the shared main one, so the commit also covers other work pending in it.
        fb::Savepoint sp(*dmMain->tsnGlowna);
        pola.vZapisz(dmMain->dbGlowna, dmMain->tsnGlowna, QStringLiteral("KL_PARAMETRY"), dmMain->PobierzUzytkownik());
        // Compared with the value at opening, not the current one. If the window opened at 120 and
        // other sessions have since reached 125, an untouched field still says 120 and the
        // generator is not pulled back.
        if (iStart != iKontrahentStart) {
            // Moved by the difference: the session's user may use the generator, not alter it.
            const qint64 iTeraz = fb::generatorNext(*dmMain->dbGlowna, *dmMain->tsnGlowna, QStringLiteral("KOD_KONTR_KOD"), 0);
            // The current value is read again just before the move. With 200 typed and the
            // generator now at 125 the step is 75, which lands on 200; a step counted from the 120
            // seen at opening would land on 205. A lower start number gives a negative step.
            fb::generatorNext(*dmMain->dbGlowna, *dmMain->tsnGlowna, QStringLiteral("KOD_KONTR_KOD"), iStart - iTeraz);
        }
        sp.release();
        dmMain->tsnGlowna->commitRetaining();
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd"), QStringLiteral("Nie zapisano ustawień.\n\n") + QString::fromUtf8(e.what()));
        return false;
    }
    // Runs after the commit, so trouble with the registry cannot make a saved row look unsaved.
    // The value is rewritten where it already exists and is not created here.
    try {
        sys::Registry r;
        if (r.openKey(kKlucz, false) && r.valueExists(kWartosc))
            r.writeString(kWartosc, rbOstatniaData->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    } catch (const std::exception &) {
        // The login mode is a convenience; the settings are saved.
    }
    bZapisano = true;
    ui::warning(this, QStringLiteral("Ustawienia zmienione"), QStringLiteral("Ustawienia zostały zmienione, należy ponownie uruchomić program."));
    return true;
}

// The question depends on bZapisano alone, so it appears even when nothing was edited. Cancel, or
// a yes whose save is refused, ignores the event and the window stays; no closes it and drops the
// changes. After the save action bZapisano is already true and the close goes straight through.
void TfrmUstawienia::closeEvent(QCloseEvent *event)
{
    if (!bZapisano) {
        const auto odp = ui::question(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Zapisać wprowadzone zmiany ?"),
                                      ui::MessageBox::Buttons::YesNoCancel);
        if (odp == ui::MessageBox::Button::Cancel || (odp == ui::MessageBox::Button::Yes && !bZapisz())) {
            event->ignore();
            return;
        }
    }
    event->accept();
}
