/*
 * Shows and saves the ledger settings kept in one row of JV_PARAMETRY. The constructor declares
 * the fields, reads the account and period lists and the row, builds the controls in three
 * columns, and only then loads the values and starts listening to changes. Two switches,
 * AKT_DOS_JV and AKT_DOS_KNR, govern the DOS controls through vPrzelaczniki. The base window calls
 * bZapisz once the rights are checked; it reads the row again to see whether the working month
 * changed and hands the fields to ustawienia::vZapiszJV.
 */
#include "tfrmustawieniajv.h"
#include "zapisustawien.h"

#include "ledger/core/tdmfinanse.h"

#include "corelib/session/sesja.h"
#include <fb/savepoint.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/actions.h>
#include <ui/messagebox.h>
#include <ui/failures.h>

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using Rodzaj = CPolaUstawien::Rodzaj;

// Does not wait for the window to close, despite its name; without the view right nothing opens.
// The class name here must match the one the constructor gives the base, since viewing and saving
// look their rights up by it.
void TdmFinanse::vUstawieniaJVModalne(QWidget *owner)
{
    if (!TfrmUstawieniaBaza::bMoznaOtworzyc(QStringLiteral("TfrmUstawieniaJV")))
        return;
    auto *okno = new TfrmUstawieniaJV(owner);
    okno->vPokaz();
}

TfrmUstawieniaJV::TfrmUstawieniaJV(QWidget *owner)
    : TfrmUstawieniaBaza(owner, QStringLiteral("TfrmUstawieniaJV"), QStringLiteral("Ustawienia JV"))
{
    // The order carries meaning: Włącz stands at position 1, and 1 is the value vPrzelaczniki and
    // vWybierzPlik take as on.
    const QStringList wlacz{QStringLiteral("Wyłącz"), QStringLiteral("Włącz")};
    // Each field is declared before anything looks it up with pola.pole. The order of declaration
    // is also the order within a window column, apart from the fields that go into groups.
    vDodaj("NUMER_RDOK", " Numeracja według ", Rodzaj::Wybor, {QStringLiteral("Ciągła"), QStringLiteral("Rodzaj dokumentu")});
    vDodaj("NUMER_OKRES", " Numeracja w okresie/roku ", Rodzaj::Wybor, {QStringLiteral("W skali roku"), QStringLiteral("W skali miesiąca")});
    vDodaj("SPOSOB_KSIEGOWANIA", " Sposób księgowania ", Rodzaj::Wybor,
           {QStringLiteral("Data systemowa"), QStringLiteral("Data dokumentu"), QStringLiteral("Data wprowadzenia")});
    vDodaj("POKAZ_PARAGRAF", " Pokazuj konta paragrafow", Rodzaj::TakNie);
    vDodaj("PARAGRAF_SEPARATOR", " Oddzielaj konta paragrafowe '-' ", Rodzaj::TakNie);
    vDodaj("SEPARATOR_PRZED_KONTR", " Dodatk. separator przed kontem kontrahentów ", Rodzaj::TakNie);
    vDodaj("ROZ_SYNT_KARTOTEKA", " Rozszerzenie konta przy kartotece ", Rodzaj::TakNie);
    vDodaj("PLAN_KONT_SYNT_4_ZNAKI", " Zezwalaj na 4 znaki w syntetyce planue kont  ", Rodzaj::TakNie);
    vDodaj("PRZENIES_4_NA_130", " Znajdź 130 do konta grupy 4 ", Rodzaj::TakNie);
    vDodaj("POKAZ_JV_ZADANIE", " Pokazuj panel WYDZIAŁU JV", Rodzaj::TakNie);
    vDodaj("POKAZ_SUMA_ZEST", " Pokazuj podsumowanie w zestawieniach ", Rodzaj::TakNie);
    vDodaj("WYSWIETL_ZATWIERDZIL_SPRAWDZIL", " Wyświetlaj sporządził-wykonał na wydrukach ", Rodzaj::TakNie);
    vDodaj("JEDNOSTKA_BUDZ", " Jednostka budżetowa ", Rodzaj::TakNie);
    vDodaj("PARAGRAF_START_POZ", "Paragraf od znaku", Rodzaj::Liczba);
    vDodaj("PARAGRAF_DLUGOSC", "Długość paragrafu", Rodzaj::Liczba);
    vDodaj("KOD_MIEJSCE_DLUGOSC", "Długość kodu miejsca koszt.", Rodzaj::Liczba);
    vDodaj("KOD_PARAGRAF_DLUGOSC", "Długość kodu paragrafu", Rodzaj::Liczba);
    vDodaj("RODZAJ_JEDN_BUDZ", "Typ jednostki budżetowej", Rodzaj::Tekst, {}, 128);
    vDodaj("CZESC_BUDZET", "Numer części budżetu", Rodzaj::Tekst, {}, 5);
    vDodaj("ID_KONTO_NAL", "Konto należności", Rodzaj::Wartosci);
    vDodaj("ID_KONTO_ZOB", "Konto zobowiązań", Rodzaj::Wartosci);
    vDodaj("AKT_DOS_JV", " Aktualizacja planu kont ", Rodzaj::Wybor, wlacz);
    vDodaj("SCIEZKA_DOS_JV", "Ścieżka do zbioru planu kont", Rodzaj::Tekst, {}, 128);
    vDodaj("STANDART_ZNAK_JV", "Standart znaków JV", Rodzaj::Lista,
           {QStringLiteral("BRAK"), QStringLiteral("Mazovia"), QStringLiteral("Latin")});
    vDodaj("AKT_KONTR_PK_RAZEM", " Aktualizacja kont rozrachunkowych ", Rodzaj::Wybor,
           {QStringLiteral("Plankont samodzielnie"), QStringLiteral("Razem z kartoteką kontrahentów")});
    vDodaj("AKT_DOS_KNR", " Aktualizacja rozrachunków ", Rodzaj::Wybor, wlacz);
    vDodaj("SCIEZKA_DOS_KNR", "Ścieżka do zbioru KNR.DBF", Rodzaj::Tekst, {}, 128);
    vDodaj("MASKA_DOK_JV", "Maska", Rodzaj::Tekst, {}, 30);

    QVariantMap wiersz;
    // A failed read is reported, but the window is still built: with wiersz empty no month is
    // selected and the default mask is checked.
    try {
        // The settlement synthetic accounts and the placeholder account 0.
        auto s = fb::executeQuery(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                                  QStringLiteral("SELECT ID, NUMER FROM JV_PLANKONT WHERE (ROZRACHUNKOWE = 1 AND SYNTETYCZNE = 1) "
                                                 "OR ID = 0 ORDER BY NUMER"));
        QList<QPair<QVariant, QString>> konta;
        for (; s->open() && !s->eof(); s->next())
            konta << qMakePair(QVariant(s->field(0).asInteger()), s->field(1).asString());
        pola.pole(QStringLiteral("ID_KONTO_NAL"))->wartosci = konta;
        pola.pole(QStringLiteral("ID_KONTO_ZOB"))->wartosci = konta;
        s = fb::executeQuery(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, QStringLiteral("SELECT ID, NAZWA FROM JV_ROK_OBRACHUNKOWY ORDER BY ID"));
        for (; s->open() && !s->eof(); s->next())
            m_okresy << qMakePair(s->field(0).asInteger(), s->field(1).asString());
        wiersz = CPolaUstawien::wiersz(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, QStringLiteral("JV_PARAMETRY"));
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd"), QStringLiteral("Nie można odczytać ustawień JV.\n\n") + ui::failureText(e));
    }

    // The working month first: the one the next close will close.
    cmbMiesiac = ui::named(new QComboBox(this), QStringLiteral("cmbMiesiac"));
    for (const auto &[id, nazwa] : m_okresy)
        cmbMiesiac->addItem(nazwa, id);
    vUmiesc(0, cmbMiesiac, new QLabel(QStringLiteral("Aktualny miesiac"), this));
    // Made column by column, so Tab goes down each column in turn; the document mask ends the
    // first one.
    const auto kolumna = [](const CPolaUstawien::Pole &p) {
        // Yes/no fields go to column 1 whatever their name; the rest are sorted by name, so
        // AKT_KONTR_PK_RAZEM and STANDART_ZNAK_JV land in column 2 and NUMER_RDOK in column 0.
        return p.rodzaj == Rodzaj::TakNie ? 1
                                          : (p.sKolumna.contains(QLatin1String("DOS")) || p.sKolumna.startsWith(QLatin1String("STANDART"))
                                                     || p.sKolumna.startsWith(QLatin1String("AKT_"))
                                                 ? 2
                                                 : 0);
    };
    const auto wGrupieKont = [](const CPolaUstawien::Pole &p) {
        return p.sKolumna == QLatin1String("ID_KONTO_NAL") || p.sKolumna == QLatin1String("ID_KONTO_ZOB");
    };
    // The mask and the two accounts also belong to column 0 but are built in their groups below;
    // taking them here would make their controls twice.
    for (CPolaUstawien::Pole &p : pola.pola)
        if (kolumna(p) == 0 && p.sKolumna != QLatin1String("MASKA_DOK_JV") && !wGrupieKont(p))
            vUmiesc(0, p);
    // The receivables and payables accounts stand together in their own group.
    auto *konta = ui::named(new QGroupBox(QStringLiteral(" Należności i zobowiązania "), this), QStringLiteral("grpNaleznosci"));
    auto *lk = new QGridLayout(konta);
    int iWiersz = 0;
    for (CPolaUstawien::Pole &p : pola.pola)
        if (wGrupieKont(p)) {
            // Built directly, not through vUmiesc: the group lays out label and control itself,
            // and the label exists only after zbuduj.
            QWidget *w = pola.zbuduj(p, konta);
            lk->addWidget(p.etykieta, iWiersz, 0);
            lk->addWidget(w, iWiersz++, 1);
        }
    lk->setColumnStretch(1, 1);
    vUmiesc(0, konta);
    // Document mask: the default form or a mask of its own.
    auto *maska = ui::named(new QGroupBox(QStringLiteral(" Maska dokumentu JV  "), this), QStringLiteral("grpMaska"));
    auto *lm = new QGridLayout(maska);
    rbMaskaDomyslna = ui::named(new QRadioButton(QStringLiteral("Domyślna"), maska), QStringLiteral("rbMaskaDomyslna"));
    rbMaskaWlasna = ui::named(new QRadioButton(QStringLiteral("Własna"), maska), QStringLiteral("rbMaskaWlasna"));
    CPolaUstawien::Pole *pm = pola.pole(QStringLiteral("MASKA_DOK_JV"));
    // The cast relies on zbuduj making a QLineEdit for a Tekst field.
    edtMaska = static_cast<QLineEdit *>(pola.zbuduj(*pm, maska));
    pm->etykieta->hide();
    auto *pomoc = new QLabel(QStringLiteral("K - Kod dokumentu\nNNN - Numer np( 1 ,12 ,123 )\nCCC - Numer np(001, 012, 123 )\n"
                                            "MM - Miesiąc np(01,12)\nRR lub RRRR - rok np( 11 lub 2011)\n; - separator\n"
                                            "KK;/;CCC;/;MM;/;RR ;  = PK/001/01/2011"),
                             maska);
    lm->addWidget(rbMaskaDomyslna, 0, 0);
    lm->addWidget(rbMaskaWlasna, 1, 0);
    lm->addWidget(edtMaska, 1, 1);
    lm->addWidget(pomoc, 0, 2, 3, 1);
    vUmiesc(0, maska);
    for (int kol : {1, 2})
        for (CPolaUstawien::Pole &p : pola.pola)
            if (kolumna(p) == kol)
                vUmiesc(kol, p);
    // textEdited fires for the user's edits only, so the setText inside does not call the handler
    // again. setText moves the cursor to the end; putting the old position back lets one type in
    // the middle of the mask.
    connect(edtMaska, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int poz = edtMaska->cursorPosition();
        edtMaska->setText(t.toUpper());
        edtMaska->setCursorPosition(poz);
    });
    // clicked, unlike toggled, does not fire on setChecked, so loading the stored mask below
    // cannot clear it. Choosing the default empties the mask, and an empty one is taken as the
    // default at the next opening.
    connect(rbMaskaDomyslna, &QRadioButton::clicked, this, [this] {
        edtMaska->clear();
        edtMaska->hide();
    });
    connect(rbMaskaWlasna, &QRadioButton::clicked, this, [this] { edtMaska->show(); });

    vZakonczUklad(QStringLiteral("    Ctrl+F - plik planu kont    Ctrl+R - plik rozrachunków"));
    actSciezkaJV = ui::namedAction(this, QStringLiteral("actSciezkaJV"), QString(), QKeySequence(Qt::CTRL | Qt::Key_F));
    actSciezkaKNR = ui::namedAction(this, QStringLiteral("actSciezkaKNR"), QString(), QKeySequence(Qt::CTRL | Qt::Key_R));
    // Possible only now: the rows of both path fields were recorded when vUmiesc placed them. The
    // buttons go into those rows, not into the finished grid.
    vPrzyciskPliku(QStringLiteral("SCIEZKA_DOS_JV"), actSciezkaJV, QStringLiteral("Wybierz ścieżkę do pliku kont (Ctrl+F)"));
    vPrzyciskPliku(QStringLiteral("SCIEZKA_DOS_KNR"), actSciezkaKNR, QStringLiteral("Wybierz ścieżkę do pliku rozrachunków (Ctrl+R)"));
    connect(actSciezkaJV, &QAction::triggered, this, [this] {
        vWybierzPlik(QStringLiteral("AKT_DOS_JV"), QStringLiteral("SCIEZKA_DOS_JV"),
                     QStringLiteral("Pliki planu kont (kpk.dbf KPK.DBF);;Pliki dbf (*.dbf *.DBF);;Wszystkie pliki (*)"),
                     QStringLiteral("Wybierz ścieżkę do pliku kont"));
    });
    connect(actSciezkaKNR, &QAction::triggered, this, [this] {
        vWybierzPlik(QStringLiteral("AKT_DOS_KNR"), QStringLiteral("SCIEZKA_DOS_KNR"),
                     QStringLiteral("Pliki rozrachunków (knr.dbf KNR.DBF);;Pliki dbf (*.dbf *.DBF);;Wszystkie pliki (*)"),
                     QStringLiteral("Wybierz ścieżkę do pliku rozrachunków"));
    });

    // Loaded before poZmianie is set, so a KNR switch that is already on does not bring up its
    // warning at opening.
    pola.vWczytaj(wiersz);
    const int iRob = wiersz.value(QStringLiteral("MIES_ROB_JV"), -1).toInt();
    // The stored number serves as a position in the list: with 13 periods, 12 selects the last,
    // while 13 or a missing value selects none.
    cmbMiesiac->setCurrentIndex(iRob >= 0 && iRob < cmbMiesiac->count() ? iRob : -1);
    const bool bWlasna = !wiersz.value(QStringLiteral("MASKA_DOK_JV")).toString().isEmpty();
    (bWlasna ? rbMaskaWlasna : rbMaskaDomyslna)->setChecked(true);
    edtMaska->setVisible(bWlasna);
    // The prefix AKT_DOS matches both switches but not AKT_KONTR_PK_RAZEM, which no other control
    // depends on.
    pola.poZmianie = [this](const QString &k) {
        if (k == QLatin1String("AKT_DOS_KNR") && pola.wartosc(*pola.pole(k)).toInt() == 1)
            ui::warning(this, QStringLiteral("UWAGA!"),
                        QStringLiteral("Umieść program wymiany rozrachunków wersji DOS w folderze zbioru rozrachunków."));
        if (k.startsWith(QLatin1String("AKT_DOS")))
            vPrzelaczniki();
    };
    // Called once by hand, because the loading above ran without poZmianie.
    vPrzelaczniki();
}

// Only the enabled state follows the switches; the paths typed in stay in their fields. Disabling
// the actions also disables their buttons and their shortcuts.
void TfrmUstawieniaJV::vPrzelaczniki()
{
    auto wlaczone = [this](const char *k) { return pola.wartosc(*pola.pole(QLatin1String(k))).toInt() == 1; };
    const bool bJV = wlaczone("AKT_DOS_JV"), bKNR = wlaczone("AKT_DOS_KNR");
    vWlacz({"SCIEZKA_DOS_JV", "STANDART_ZNAK_JV", "AKT_KONTR_PK_RAZEM"}, bJV);
    vWlacz({"SCIEZKA_DOS_KNR"}, bKNR);
    actSciezkaJV->setEnabled(bJV);
    actSciezkaKNR->setEnabled(bKNR);
}

// Returns false only when the write fails; bZapisano then stays unset, so the window remains open
// and closing it asks again.
bool TfrmUstawieniaJV::bZapisz()
{
    int iRob = -1;
    // Read afresh, so the comparison is with the month stored now, not with the one at opening. A
    // failed read gives an empty row and iRob -1, and a selected month then counts as changed.
    const QVariantMap wiersz = [&] {
        try {
            return CPolaUstawien::wiersz(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, QStringLiteral("JV_PARAMETRY"));
        } catch (const std::exception &) {
            return QVariantMap();
        }
    }();
    iRob = wiersz.value(QStringLiteral("MIES_ROB_JV"), -1).toInt();
    int iNowy = iRob;
    // Position 5 with 5 stored leaves the month alone, and so does an empty selection.
    if (cmbMiesiac->currentIndex() != iRob && cmbMiesiac->currentIndex() >= 0) {
        for (const auto &[id, nazwa] : m_okresy)
            if (nazwa == cmbMiesiac->currentText()) {
                iNowy = id;
                break;
            }
    }
    try {
        // The month travels apart from the field list, since MIES_ROB_JV is not among the declared
        // fields; an unchanged one is passed as nullopt.
        ustawienia::vZapiszJV(pola, sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna, sesjaMain()->PobierzUzytkownik(),
                              iNowy != iRob ? std::optional<int>(iNowy) : std::nullopt);
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd"), QStringLiteral("Nie zapisano ustawień JV.\n\n") + ui::failureText(e));
        return false;
    }
    // Set before the message, so the close that follows in the save action finds nothing to ask.
    bZapisano = true;
    ui::warning(this, QStringLiteral("Ustawienia zmienione"), QStringLiteral("Ustawienia zostały zmienione, należy ponownie uruchomić program."));
    return true;
}
