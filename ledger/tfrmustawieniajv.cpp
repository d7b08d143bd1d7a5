/*
 * Edits the JV_PARAMETRY row in a three-column dialog, together with the working month and the
 * document mask. The constructor registers the fields in pola, reads the account list, the periods
 * and the row, builds the controls, and then loads the values. Changes to the exchange switches
 * reach vPrzelaczniki through pola.poZmianie, and two shortcuts fill the file paths through
 * vWybierzPlik. bZapisz writes the row and the month under one savepoint, and bZapisano tells
 * closeEvent whether it still has to ask.
 */
#include "tfrmustawieniajv.h"

#include "tdmfinanse.h"

#include <corelib/cdane.h>
#include <fb/savepoint.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/actions.h>
#include <ui/dialogparts.h>
#include <ui/mdi.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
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

void TdmFinanse::vUstawieniaJVModalne(QWidget *owner)
{
    // The dialog owns its own lifetime through WA_DeleteOnClose. show() does not wait for the
    // user, so this method returns while the window is still open.
    auto *okno = new TfrmUstawieniaJV(owner);
    okno->show();
}

TfrmUstawieniaJV::TfrmUstawieniaJV(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmUstawieniaJV"));
    setWindowTitle(QStringLiteral("Ustawienia JV"));
    setAttribute(Qt::WA_DeleteOnClose);
    {
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(0xE2, 0xE2, 0xE2));
        setPalette(p);
        setAutoFillBackground(true);
    }
    const QStringList wlacz{QStringLiteral("Wyłącz"), QStringLiteral("Włącz")};
    // Each call appends a descriptor, and rows within a grid column follow the order of the calls.
    // The names are looked up again through pola.pole without a null check, here and in the other
    // methods, so both sides must change together.
    auto dodaj = [this](const char *k, const char *podpis, Rodzaj r, const QStringList &pozycje = {}, int dlugosc = 0) {
        CPolaUstawien::Pole p;
        p.sKolumna = QLatin1String(k);
        p.sPodpis = QString::fromUtf8(podpis);
        p.rodzaj = r;
        p.pozycje = pozycje;
        p.iDlugosc = dlugosc;
        pola.pola << p;
    };
    dodaj("NUMER_RDOK", " Numeracja według ", Rodzaj::Wybor, {QStringLiteral("Ciągła"), QStringLiteral("Rodzaj dokumentu")});
    dodaj("NUMER_OKRES", " Numeracja w okresie/roku ", Rodzaj::Wybor, {QStringLiteral("W skali roku"), QStringLiteral("W skali miesiąca")});
    dodaj("SPOSOB_KSIEGOWANIA", " Sposób księgowania ", Rodzaj::Wybor,
          {QStringLiteral("Data systemowa"), QStringLiteral("Data dokumentu"), QStringLiteral("Data wprowadzenia")});
    dodaj("POKAZ_PARAGRAF", " Pokazuj konta paragrafow", Rodzaj::TakNie);
    dodaj("PARAGRAF_SEPARATOR", " Oddzielaj konta paragrafowe '-' ", Rodzaj::TakNie);
    dodaj("SEPARATOR_PRZED_KONTR", " Dodatk. separator przed kontem kontrahentów ", Rodzaj::TakNie);
    dodaj("ROZ_SYNT_KARTOTEKA", " Rozszerzenie konta przy kartotece ", Rodzaj::TakNie);
    dodaj("PLAN_KONT_SYNT_4_ZNAKI", " Zezwalaj na 4 znaki w syntetyce planue kont  ", Rodzaj::TakNie);
    dodaj("PRZENIES_4_NA_130", " Znajdź 130 do konta grupy 4 ", Rodzaj::TakNie);
    dodaj("POKAZ_JV_ZADANIE", " Pokazuj panel WYDZIAŁU JV", Rodzaj::TakNie);
    dodaj("POKAZ_SUMA_ZEST", " Pokazuj podsumowanie w zestawieniach ", Rodzaj::TakNie);
    dodaj("WYSWIETL_ZATWIERDZIL_SPRAWDZIL", " Wyświetlaj sporządził-wykonał na wydrukach ", Rodzaj::TakNie);
    dodaj("JEDNOSTKA_BUDZ", " Jednostka budżetowa ", Rodzaj::TakNie);
    dodaj("PARAGRAF_START_POZ", "Paragraf od znaku", Rodzaj::Liczba);
    dodaj("PARAGRAF_DLUGOSC", "Długość paragrafu", Rodzaj::Liczba);
    dodaj("KOD_MIEJSCE_DLUGOSC", "Długość kodu miejsca koszt.", Rodzaj::Liczba);
    dodaj("KOD_PARAGRAF_DLUGOSC", "Długość kodu paragrafu", Rodzaj::Liczba);
    dodaj("RODZAJ_JEDN_BUDZ", "Typ jednostki budżetowej", Rodzaj::Tekst, {}, 128);
    dodaj("CZESC_BUDZET", "Numer części budżetu", Rodzaj::Tekst, {}, 5);
    dodaj("ID_KONTO_NAL", "Konto należności", Rodzaj::Wartosci);
    dodaj("ID_KONTO_ZOB", "Konto zobowiązań", Rodzaj::Wartosci);
    dodaj("AKT_DOS_JV", " Aktualizacja planu kont ", Rodzaj::Wybor, wlacz);
    dodaj("SCIEZKA_DOS_JV", "Ścieżka do zbioru planu kont", Rodzaj::Tekst, {}, 128);
    dodaj("STANDART_ZNAK_JV", "Standart znaków JV", Rodzaj::Lista,
          {QStringLiteral("BRAK"), QStringLiteral("Mazovia"), QStringLiteral("Latin")});
    dodaj("AKT_KONTR_PK_RAZEM", " Aktualizacja kont rozrachunkowych ", Rodzaj::Wybor,
          {QStringLiteral("Plankont samodzielnie"), QStringLiteral("Razem z kartoteką kontrahentów")});
    dodaj("AKT_DOS_KNR", " Aktualizacja rozrachunków ", Rodzaj::Wybor, wlacz);
    dodaj("SCIEZKA_DOS_KNR", "Ścieżka do zbioru KNR.DBF", Rodzaj::Tekst, {}, 128);
    dodaj("MASKA_DOK_JV", "Maska", Rodzaj::Tekst, {}, 30);

    QVariantMap wiersz;
    // The three reads share one try block, and their order decides what a failure costs: an error
    // in the first leaves accounts, periods and row all empty, while an error in the last loses
    // only the row. The window opens in each case, after a message.
    try {
        // The settlement synthetic accounts and the placeholder account 0.
        auto s = fb::executeQuery(dmMain->dbGlowna, dmMain->tsnGlowna,
                                  QStringLiteral("SELECT ID, NUMER FROM JV_PLANKONT WHERE (ROZRACHUNKOWE = 1 AND SYNTETYCZNE = 1) "
                                                 "OR ID = 0 ORDER BY NUMER"));
        QList<QPair<QVariant, QString>> konta;
        for (; s->open() && !s->eof(); s->next())
            konta << qMakePair(QVariant(s->field(0).asInteger()), s->field(1).asString());
        // Both account fields offer the same list. It is put into the descriptors here, before
        // zbuduj makes their controls further down.
        pola.pole(QStringLiteral("ID_KONTO_NAL"))->wartosci = konta;
        pola.pole(QStringLiteral("ID_KONTO_ZOB"))->wartosci = konta;
        // Sorted by ID, and the combo box is filled in the same order, so a position in the combo
        // is also a position in m_okresy.
        s = fb::executeQuery(dmMain->dbGlowna, dmMain->tsnGlowna, QStringLiteral("SELECT ID, NAZWA FROM JV_ROK_OBRACHUNKOWY ORDER BY ID"));
        for (; s->open() && !s->eof(); s->next())
            m_okresy << qMakePair(s->field(0).asInteger(), s->field(1).asString());
        wiersz = CPolaUstawien::wiersz(dmMain->dbGlowna, dmMain->tsnGlowna, QStringLiteral("JV_PARAMETRY"));
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd"), QStringLiteral("Nie można odczytać ustawień JV.\n\n") + QString::fromUtf8(e.what()));
    }

    auto *siatka = new QGridLayout;
    int wiersze[3] = {0, 0, 0};
    // Puts a widget, with its label in front if there is one, into the next free row of the given
    // column. wiersze counts the rows used per column, and the call order sets the layout.
    auto umiesc = [&](int kol, QWidget *w, QWidget *etykieta = nullptr) {
        if (etykieta) {
            auto *h = new QHBoxLayout;
            h->addWidget(etykieta);
            h->addWidget(w, 1);
            siatka->addLayout(h, wiersze[kol]++, kol);
        } else {
            siatka->addWidget(w, wiersze[kol]++, kol);
        }
    };
    // The working month first: the one the next close will close.
    cmbMiesiac = ui::named(new QComboBox(this), QStringLiteral("cmbMiesiac"));
    for (const auto &[id, nazwa] : m_okresy)
        cmbMiesiac->addItem(nazwa, id);
    umiesc(0, cmbMiesiac, new QLabel(QStringLiteral("Aktualny miesiac"), this));
    for (CPolaUstawien::Pole &p : pola.pola) {
        // The mask field is registered so that it loads and saves with the others, but its control
        // is built later, inside the mask group box.
        if (p.sKolumna == QLatin1String("MASKA_DOK_JV"))
            continue;
        QWidget *w = pola.zbuduj(p, this);
        // The kind is tested first, so yes/no fields take the middle column whatever their name.
        // Of the rest, AKT_KONTR_PK_RAZEM has no "DOS" in it but goes right by its "AKT_" prefix,
        // while NUMER_RDOK matches nothing and goes left.
        const int kol = p.rodzaj == Rodzaj::TakNie ? 1 : (p.sKolumna.contains(QLatin1String("DOS")) || p.sKolumna.startsWith(QLatin1String("STANDART"))
                                                        || p.sKolumna.startsWith(QLatin1String("AKT_")) ? 2 : 0);
        umiesc(kol, w, p.etykieta);
    }
    // Document mask: the default form or a mask of its own.
    auto *maska = ui::named(new QGroupBox(QStringLiteral(" Maska dokumentu JV  "), this), QStringLiteral("grpMaska"));
    auto *lm = new QGridLayout(maska);
    rbMaskaDomyslna = ui::named(new QRadioButton(QStringLiteral("Domyślna"), maska), QStringLiteral("rbMaskaDomyslna"));
    rbMaskaWlasna = ui::named(new QRadioButton(QStringLiteral("Własna"), maska), QStringLiteral("rbMaskaWlasna"));
    CPolaUstawien::Pole *pm = pola.pole(QStringLiteral("MASKA_DOK_JV"));
    // The cast is unchecked, so it relies on zbuduj making a QLineEdit for a Tekst field. Changing
    // the kind of MASKA_DOK_JV would break it.
    edtMaska = static_cast<QLineEdit *>(pola.zbuduj(*pm, maska));
    // The radio buttons already caption this field, so its own label is not placed in the layout
    // and is hidden.
    pm->etykieta->hide();
    auto *pomoc = new QLabel(QStringLiteral("K - Kod dokumentu\nNNN - Numer np( 1 ,12 ,123 )\nCCC - Numer np(001, 012, 123 )\n"
                                            "MM - Miesiąc np(01,12)\nRR lub RRRR - rok np( 11 lub 2011)\n; - separator\n"
                                            "KK;/;CCC;/;MM;/;RR ;  = PK/001/01/2011"),
                             maska);
    lm->addWidget(rbMaskaDomyslna, 0, 0);
    lm->addWidget(rbMaskaWlasna, 1, 0);
    lm->addWidget(edtMaska, 1, 1);
    lm->addWidget(pomoc, 0, 2, 3, 1);
    umiesc(0, maska);
    // Forces capitals while the user types. setText moves the cursor to the end, so the position
    // is saved and put back; without that, typing in the middle of the mask would jump. setText
    // does not emit textEdited, so the slot does not call itself.
    connect(edtMaska, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int poz = edtMaska->cursorPosition();
        edtMaska->setText(t.toUpper());
        edtMaska->setCursorPosition(poz);
    });
    // An empty text is what marks the default mask when the row is next loaded, so the field is
    // cleared as well as hidden. clicked comes from user action and not from setChecked, so the
    // initial selection below cannot wipe a loaded mask.
    connect(rbMaskaDomyslna, &QRadioButton::clicked, this, [this] {
        edtMaska->clear();
        edtMaska->hide();
    });
    connect(rbMaskaWlasna, &QRadioButton::clicked, this, [this] { edtMaska->show(); });

    actZapisz = ui::namedAction(this, QStringLiteral("actZapisz"), QStringLiteral("Zapisz zmiany i zamknij"), QKeySequence(Qt::CTRL | Qt::Key_S));
    actAnuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Anuluj zmiany / wyjście"), QKeySequence(Qt::Key_Escape));
    // These two actions have no button; the shortcuts are announced in the hint line at the
    // bottom. Disabling an action also disables its shortcut, which vPrzelaczniki relies on.
    actSciezkaJV = ui::namedAction(this, QStringLiteral("actSciezkaJV"), QString(), QKeySequence(Qt::CTRL | Qt::Key_F));
    actSciezkaKNR = ui::namedAction(this, QStringLiteral("actSciezkaKNR"), QString(), QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(actZapisz, &QAction::triggered, this, [this] {
        if (bZapisz())
            close();
    });
    connect(actAnuluj, &QAction::triggered, this, &QWidget::close);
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
    auto *btnZapisz = ui::named(new QPushButton(QStringLiteral("Zapisz"), this), QStringLiteral("btnZapisz"));
    auto *btnAnuluj = ui::named(new QPushButton(QStringLiteral("Anuluj"), this), QStringLiteral("btnAnuluj"));
    connect(btnZapisz, &QPushButton::clicked, actZapisz, &QAction::trigger);
    connect(btnAnuluj, &QPushButton::clicked, actAnuluj, &QAction::trigger);
    auto *przyciski = new QHBoxLayout;
    przyciski->addWidget(new QLabel(QStringLiteral("Ctrl+S - Zapisz zmiany i zamknij    Esc - Anuluj zmiany / wyjście    "
                                                   "Ctrl+F - plik planu kont    Ctrl+R - plik rozrachunków"),
                                    this));
    przyciski->addStretch(1);
    przyciski->addWidget(btnZapisz);
    przyciski->addWidget(btnAnuluj);
    // The first row below the longest column takes the spare height. The columns end with 13, 10
    // and 6 rows counted from 0, so row 13 stretches.
    siatka->setRowStretch(std::max({wiersze[0], wiersze[1], wiersze[2]}), 1);
    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(siatka, 1);
    uklad->addLayout(przyciski);

    // Follows the building of the controls and comes before poZmianie is assigned, so loading does
    // not run the callback. The explicit vPrzelaczniki call below sets the first enabled state
    // instead.
    pola.vWczytaj(wiersz);
    const int iRob = wiersz.value(QStringLiteral("MIES_ROB_JV"), -1).toInt();
    // A number outside the list selects nothing: with 13 entries 12 picks the last one and 13
    // gives -1, as does a row without this column.
    cmbMiesiac->setCurrentIndex(iRob >= 0 && iRob < cmbMiesiac->count() ? iRob : -1);
    // The choice of radio button is not stored as such but derived: a non-empty mask means one of
    // its own. The visibility is set directly because setChecked does not fire the clicked
    // handlers.
    const bool bWlasna = !wiersz.value(QStringLiteral("MASKA_DOK_JV")).toString().isEmpty();
    (bWlasna ? rbMaskaWlasna : rbMaskaDomyslna)->setChecked(true);
    edtMaska->setVisible(bWlasna);
    pola.poZmianie = [this](const QString &k) {
        if (k.startsWith(QLatin1String("AKT_DOS")))
            vPrzelaczniki();
    };
    vPrzelaczniki();
    if (owner)
        ui::centreOn(this, owner);
}

// Needs the controls and both path actions to exist, so the constructor calls it after creating
// them. Switching an exchange off disables its fields but keeps their values, which are back in
// use when it is switched on again.
void TfrmUstawieniaJV::vPrzelaczniki()
{
    auto wlaczone = [this](const char *k) { return pola.wartosc(*pola.pole(QLatin1String(k))).toInt() == 1; };
    const bool bJV = wlaczone("AKT_DOS_JV"), bKNR = wlaczone("AKT_DOS_KNR");
    for (const char *k : {"SCIEZKA_DOS_JV", "STANDART_ZNAK_JV", "AKT_KONTR_PK_RAZEM"}) {
        CPolaUstawien::Pole *p = pola.pole(QLatin1String(k));
        for (QWidget *w : {p->kontrolka.data(), p->etykieta.data()})
            if (w)
                w->setEnabled(bJV);
    }
    CPolaUstawien::Pole *p = pola.pole(QStringLiteral("SCIEZKA_DOS_KNR"));
    for (QWidget *w : {p->kontrolka.data(), p->etykieta.data()})
        if (w)
            w->setEnabled(bKNR);
    actSciezkaJV->setEnabled(bJV);
    actSciezkaKNR->setEnabled(bKNR);
}

void TfrmUstawieniaJV::vWybierzPlik(const QString &sPrzelacznik, const QString &sKolumna, const QString &sFiltr, const QString &sTytul)
{
    // The switch is tested here too, so the method holds its rule even if it is called from
    // somewhere other than its disabled action.
    if (pola.wartosc(*pola.pole(sPrzelacznik)).toInt() != 1)
        return;
    const QString plik = QFileDialog::getOpenFileName(this, sTytul, QString(), sFiltr);
    // A cancelled dialog gives an empty string, and the path already in the field is then kept. A
    // chosen file goes into the field and reaches the database with bZapisz.
    if (!plik.isEmpty())
        pola.vUstaw(*pola.pole(sKolumna), plik);
}

bool TfrmUstawieniaJV::bZapisz()
{
    int iRob = -1;
    // Read again at save time instead of reusing the row from opening. A failed read yields an
    // empty map, so iRob becomes -1 and the save goes on; real database trouble then shows up in
    // the write below.
    const QVariantMap wiersz = [&] {
        try {
            return CPolaUstawien::wiersz(dmMain->dbGlowna, dmMain->tsnGlowna, QStringLiteral("JV_PARAMETRY"));
        } catch (const std::exception &) {
            return QVariantMap();
        }
    }();
    iRob = wiersz.value(QStringLiteral("MIES_ROB_JV"), -1).toInt();
    // Starts as the stored month, so with nothing selected, or no period of the selected name, it
    // stays equal to iRob and the UPDATE is skipped.
    int iNowy = iRob;
    if (cmbMiesiac->currentIndex() != iRob && cmbMiesiac->currentIndex() >= 0) {
        for (const auto &[id, nazwa] : m_okresy)
            if (nazwa == cmbMiesiac->currentText()) {
                iNowy = id;
                break;
            }
    }
    ui::warning(this, QStringLiteral("Ustawienia zmienione"), QStringLiteral("Ustawienia zostały zmienione, należy ponownie uruchomić program."));
    try {
        // The row and the month succeed or fail together: an exception in either skips the release
        // and the commit. The false result keeps the window open with the user's entries.
        // commitRetaining works on the shared main transaction and so commits its other pending
        // work as well.
        fb::Savepoint sp(*dmMain->tsnGlowna);
        pola.vZapisz(dmMain->dbGlowna, dmMain->tsnGlowna, QStringLiteral("JV_PARAMETRY"), dmMain->PobierzUzytkownik());
        if (iNowy != iRob)
            fb::executeImmediate(*dmMain->dbGlowna, *dmMain->tsnGlowna, QStringLiteral("UPDATE JV_PARAMETRY SET MIES_ROB_JV = ? WHERE ID = 0"), {iNowy});
        sp.release();
        dmMain->tsnGlowna->commitRetaining();
    } catch (const std::exception &e) {
        ui::error(this, QStringLiteral("Błąd"), QStringLiteral("Nie zapisano ustawień JV.\n\n") + QString::fromUtf8(e.what()));
        return false;
    }
    // Set after the commit, so the close that follows the save action passes closeEvent without a
    // question.
    bZapisano = true;
    return true;
}

void TfrmUstawieniaJV::closeEvent(QCloseEvent *event)
{
    if (!bZapisano) {
        const auto odp = ui::question(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Zapisać wprowadzone zmiany ?"),
                                      ui::MessageBox::Buttons::YesNoCancel);
        if (odp == ui::MessageBox::Button::Cancel) {
            event->ignore();
            return;
        }
        // Yes closes the window only if bZapisz succeeds; after a failed write the event is
        // ignored and the user can try again. No falls through to accept and the edits are
        // dropped.
        if (odp == ui::MessageBox::Button::Yes && !bZapisz()) {
            event->ignore();
            return;
        }
    }
    event->accept();
}
