/*
 * Edits a printed stamp as a stack of labels in a white preview pane. Rows read through queData
 * become labels, and from then on the labels themselves hold the text, font and alignment until
 * linie() reads them back for a save. m_linie keeps the line order and m_zaznaczona the selected
 * label, which the text field, the alignment group and the font dialog all act on. Loading also
 * keeps the stored stamp in m_sOdczytana, and a save hands it back so that a change made by
 * someone else in the meantime is noticed.
 */
#include "tfrmpieczatka.h"

#include "grupawyboru.h"
#include "tdmsql.h"

#include <fb/error.h>
#include <fb/query.h>
#include <fb/savepoint.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <fb/updatesql.h>
#include <ui/accesskeys.h>
#include <ui/actions.h>
#include <ui/dialogparts.h>
#include <ui/messagebox.h>
#include <ui/mdi.h>
#include <ui/failures.h>

#include <QAbstractButton>
#include <QAction>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

QPointer<TfrmPieczatka> frmPieczatka;

namespace {

const QString kOstrzezenie = QStringLiteral("Ostrzeżenie");
const QColor kZaznaczenie(0xC4, 0xEC, 0xEE); // 15657668 as the windows write colours (blue, green, red)

// The index is the order of rgAlign's choices and the value read from WYROWNANIE: 0 left, 1 right,
// anything else centred. Changing the order means changing indeksWyrownania and the captions as
// well.
Qt::Alignment wyrownanie(int i)
{
    return (i == 0 ? Qt::AlignLeft : i == 1 ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignVCenter;
}

// Inverse of wyrownanie. A centred label carries neither the left nor the right bit, so it falls
// through to 2; the vertical bit is ignored.
int indeksWyrownania(Qt::Alignment a)
{
    return a & Qt::AlignLeft ? 0 : a & Qt::AlignRight ? 1 : 2;
}

} // namespace

TfrmPieczatka::TfrmPieczatka(QWidget *owner, int iFirma) : QDialog(owner), m_iFirma(iFirma)
{
    setObjectName(QStringLiteral("frmPieczatka"));
    setWindowTitle(QStringLiteral("Pieczątka firmowa "));
    setMinimumSize(400, 400);

    queData = new fb::Query(dmSql->dbAdmin, dmSql->tsnTransakcja, this);
    queData->setObjectName(QStringLiteral("queData"));
    updData = new fb::UpdateSql(this);
    updData->setObjectName(QStringLiteral("updData"));
    updData->deleteSql = {QStringLiteral("DELETE FROM AD_PIECZATKA WHERE ID = :OLD_ID")};
    updData->refreshSql = {QStringLiteral("SELECT * FROM AD_PIECZATKA WHERE ID = :ID")};
    updData->insertSql = {QStringLiteral("INSERT INTO AD_PIECZATKA (ID, ID_FIRMA, LINIA, CZCIONKA_NAZWA, CZCIONKA_WIELKOSC, "
                                         "CZCIONKA_KOLOR, CZCIONKA_BOLD, CZCIONKA_ITALIC, CZCIONKA_UNDERLINE, WYROWNANIE, "
                                         "WARTOSC, WARTOSC_DLUGOSC)"),
                          QStringLiteral("VALUES (:ID, :ID_FIRMA, :LINIA, :CZCIONKA_NAZWA, :CZCIONKA_WIELKOSC, :CZCIONKA_KOLOR, "
                                         ":CZCIONKA_BOLD, :CZCIONKA_ITALIC, :CZCIONKA_UNDERLINE, :WYROWNANIE, :WARTOSC, "
                                         ":WARTOSC_DLUGOSC)")};
    queData->setUpdateObject(updData);

    scbProjekt = ui::named(new QScrollArea, QStringLiteral("scbProjekt"));
    // The inner widget is stretched to the width of the pane and the labels with it, which is what
    // makes right and centred alignment visible.
    scbProjekt->setWidgetResizable(true);
    m_projekt = new QWidget;
    m_projekt->setAutoFillBackground(true);
    QPalette biale = m_projekt->palette();
    biale.setColor(QPalette::Window, Qt::white);
    m_projekt->setPalette(biale);
    m_uklad = new QVBoxLayout(m_projekt);
    m_uklad->setContentsMargins(4, 4, 4, 4);
    m_uklad->setSpacing(0);
    // The stretch must stay the last item: dodajLinie inserts in front of it, so the lines stack
    // from the top.
    m_uklad->addStretch(1);
    scbProjekt->setWidget(m_projekt);
    scbProjekt->setContextMenuPolicy(Qt::CustomContextMenu);

    edtTemp = ui::named(new QLineEdit, QStringLiteral("edtTemp"));
    edtTemp->setMaxLength(128);
    // Fires for setText and clear as well as for typing, so vZaznacz changes m_zaznaczona before
    // it touches the field; otherwise the previous line would receive the new line's text.
    connect(edtTemp, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (m_zaznaczona)
            m_zaznaczona->setText(t);
    });
    rgAlign = new GrupaWyboru(QStringLiteral("rgAlign"), QStringLiteral("Wyrównanie tekstu "),
                              {QStringLiteral("Lewostronnie"), QStringLiteral("Prawostronnie"), QStringLiteral("Wyśrodkowanie")}, 3);
    // An index of -1 means nothing is chosen, as after vZaznacz(nullptr). It must not reach the
    // label, because wyrownanie would read it as centred.
    connect(rgAlign, &GrupaWyboru::zmiana, this, [this](int i) {
        if (m_zaznaczona && i >= 0)
            vUstawWyrownanie(m_zaznaczona, i);
    });
    dlgCzcionka = ui::named(new QFontDialog(this), QStringLiteral("dlgCzcionka"));
    // Only Qt's own dialog has a QDialogButtonBox that the search below can find and extend; a
    // native one offers no place for the Apply button.
    dlgCzcionka->setOption(QFontDialog::DontUseNativeDialog);
    // Apply shows the chosen font on the line while the dialog stays open.
    if (auto *przyciski = dlgCzcionka->findChild<QDialogButtonBox *>()) {
        // A letter of its own beside the ones the dialog's labels and boxes already mark.
        QStringList podpisy;
        for (QLabel *l : dlgCzcionka->findChildren<QLabel *>())
            podpisy << l->text();
        for (QAbstractButton *b : dlgCzcionka->findChildren<QAbstractButton *>())
            podpisy << b->text();
        // Captions without a marked letter cannot clash, so they are dropped. The new caption goes
        // in last, which is why constLast() picks it out of the result.
        podpisy.removeIf([](const QString &t) { return ui::accessLetter(t).isNull(); });
        podpisy << QStringLiteral("&Zastosuj");
        QPushButton *zastosuj = przyciski->addButton(ui::withAccessLetters(podpisy).constLast(), QDialogButtonBox::ApplyRole);
        zastosuj->setObjectName(QStringLiteral("btnZastosuj"));
        connect(zastosuj, &QPushButton::clicked, this, &TfrmPieczatka::vCzcionkaZDialogu);
    }

    auto akcja = [this](const char *nazwa, const QString &tekst, const QKeySequence &klawisz, void (TfrmPieczatka::*f)()) {
        QAction *a = ui::namedAction(this, QLatin1String(nazwa), tekst, klawisz);
        connect(a, &QAction::triggered, this, f);
        return a;
    };
    actLiniaNowa = akcja("actLiniaNowa", QStringLiteral("&Nowa Linia"), QKeySequence(Qt::CTRL | Qt::Key_N),
                         &TfrmPieczatka::actLiniaNowaExecute);
    actLiniaUsun = akcja("actLiniaUsun", QStringLiteral("&Usuń linię"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
                         &TfrmPieczatka::actLiniaUsunExecute);
    actLiniaUsunWszystko = akcja("actLiniaUsunWszystko", QStringLiteral("Usuń &wszystko"),
                                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete), &TfrmPieczatka::actLiniaUsunWszystkoExecute);
    actCzcionka = akcja("actCzcionka", QStringLiteral("&Czcionka"), QKeySequence(Qt::Key_F7), &TfrmPieczatka::actCzcionkaExecute);
    actZapisz = akcja("actZapisz", QStringLiteral("&Zapisz"), QKeySequence(Qt::CTRL | Qt::Key_S), &TfrmPieczatka::actZapiszExecute);
    actAnuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("&Anuluj"), QKeySequence(Qt::Key_Escape));
    connect(actAnuluj, &QAction::triggered, this, &QDialog::reject);

    popLinia = ui::named(new QMenu(this), QStringLiteral("popLinia"));
    popLinia->addActions({actLiniaNowa, actLiniaUsun, actLiniaUsunWszystko, actCzcionka});
    popLinia->addSeparator();
    popLinia->addActions({actZapisz, actAnuluj});
    connect(scbProjekt, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { popLinia->popup(scbProjekt->mapToGlobal(p)); });

    auto przycisk = [](const char *nazwa, QAction *a) {
        auto *b = ui::named(new QToolButton, QLatin1String(nazwa));
        b->setDefaultAction(a);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setMinimumSize(100, 24);
        return b;
    };
    auto *linie = ui::keyedButtonRow({{przycisk("btnLiniaNowa", actLiniaNowa), "Ctrl+N"},
                                      {przycisk("btnLiniaUsun", actLiniaUsun), "Ctrl+Del"},
                                      {przycisk("btnLiniaUsunWszystko", actLiniaUsunWszystko), "Ctrl+Shift+Del"},
                                      {przycisk("btnCzcionka", actCzcionka), "F7"}});
    auto *dol = new QHBoxLayout;
    dol->addStretch();
    auto *btnAnuluj = ui::named(new QPushButton(QStringLiteral("&Anuluj")), QStringLiteral("btnAnuluj"));
    auto *btnZapisz = ui::named(new QPushButton(QStringLiteral("&Zapisz")), QStringLiteral("btnZapisz"));
    // With autoDefault on, Enter in the text field would press one of these buttons and cancel or
    // save the stamp in the middle of typing.
    for (QPushButton *b : {btnAnuluj, btnZapisz})
        b->setAutoDefault(false);
    connect(btnAnuluj, &QPushButton::clicked, actAnuluj, &QAction::trigger);
    connect(btnZapisz, &QPushButton::clicked, actZapisz, &QAction::trigger);
    dol->addWidget(btnAnuluj);
    dol->addWidget(btnZapisz);

    auto *edycja = new QGridLayout;
    edycja->addWidget(new QLabel(QStringLiteral("Zawartość")), 0, 0);
    edycja->addWidget(edtTemp, 0, 1);
    edycja->addWidget(rgAlign, 1, 0, 1, 2);

    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(linie);
    uklad->addWidget(scbProjekt, 1);
    uklad->addLayout(edycja);
    uklad->addLayout(dol);
    resize(520, 460);

    // Both calls use widgets built above, so they come last. An exception from the load leaves the
    // constructor and is reported by iPokaz.
    vZaznacz(nullptr);
    vWczytaj();
}

TfrmPieczatka::~TfrmPieczatka()
{
    if (frmPieczatka == this)
        frmPieczatka = nullptr;
}

// Allows one editor at a time: while frmPieczatka is set, a second call returns Rejected without
// opening anything. A failed load also ends as Rejected, after a message.
int TfrmPieczatka::iPokaz(QWidget *owner, int iFirma)
{
    if (frmPieczatka)
        return QDialog::Rejected;
    int wynik = QDialog::Rejected;
    try {
        auto *w = new TfrmPieczatka(owner, iFirma);
        // Set only after the constructor has succeeded, so a failed load leaves the pointer null
        // and the next call can try again.
        frmPieczatka = w;
        wynik = w->exec();
        delete w;
    } catch (const std::exception &e) {
        ui::error(owner, kOstrzezenie, QStringLiteral("frmPieczatka->FormCreate(...)\n\n") + ui::failureText(e));
    }
    return wynik;
}

// Appends to whatever m_linie already holds, so a reload has to empty the list first, as
// actZapiszExecute does.
void TfrmPieczatka::vWczytaj()
{
    queData->close();
    // In ID order: the order the printouts read the lines in.
    queData->setSql(QStringLiteral("SELECT * FROM AD_PIECZATKA WHERE ID_FIRMA = :ID_FIRMA ORDER BY ID"));
    queData->paramByName(QStringLiteral("ID_FIRMA")).setValue(m_iFirma);
    queData->open();
    for (queData->first(); !queData->eof(); queData->next()) {
        Linia l;
        l.sTekst = (*queData)[QStringLiteral("WARTOSC")].asString();
        l.font = QFont((*queData)[QStringLiteral("CZCIONKA_NAZWA")].asString());
        const int wielkosc = (*queData)[QStringLiteral("CZCIONKA_WIELKOSC")].asInteger();
        // QFont does not accept a point size of zero or less, so such a stored value becomes 8,
        // while 12 stays 12.
        l.font.setPointSize(wielkosc > 0 ? wielkosc : 8);
        l.font.setBold((*queData)[QStringLiteral("CZCIONKA_BOLD")].asInteger() == 1);
        l.font.setItalic((*queData)[QStringLiteral("CZCIONKA_ITALIC")].asInteger() == 1);
        l.font.setUnderline((*queData)[QStringLiteral("CZCIONKA_UNDERLINE")].asInteger() == 1);
        // Keeps the index within the group's three choices: a stored 7 becomes 2 and -1 becomes 0.
        l.iWyrownanie = qBound(0, (*queData)[QStringLiteral("WYROWNANIE")].asInteger(), 2);
        dodajLinie(l);
    }
    queData->first();
    // Read straight after the rows and in the transaction queData uses; bZapisz passes it on as
    // the state this window started from.
    m_sOdczytana = sZapisanaPieczatka(m_iFirma, dmSql->tsnTransakcja);
}

QLabel *TfrmPieczatka::dodajLinie(const Linia &l)
{
    auto *label = new QLabel(l.sTekst, m_projekt);
    label->setObjectName(QStringLiteral("lblLinia%1").arg(m_linie.size() + 1));
    label->setFont(l.font);
    // Without this a label does not paint its Window colour, and the highlight set by vZaznacz
    // would not show.
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, Qt::white);
    label->setPalette(p);
    label->setAlignment(wyrownanie(l.iWyrownanie));
    // QLabel has no click signal, so eventFilter watches for the mouse press that selects the
    // line.
    label->installEventFilter(this);
    // Has to run before the label joins m_linie, since the old count is the insert position: with
    // two lines the new one goes in at index 2 and the stretch moves to 3.
    m_uklad->insertWidget(int(m_linie.size()), label);
    m_linie << label;
    return label;
}

void TfrmPieczatka::vUstawWyrownanie(QLabel *l, int i)
{
    l->setAlignment(wyrownanie(i));
}

QList<TfrmPieczatka::Linia> TfrmPieczatka::linie() const
{
    QList<Linia> wynik;
    for (QLabel *l : m_linie)
        wynik << Linia{l->text(), l->font(), indeksWyrownania(l->alignment())};
    return wynik;
}

// Gives 0 for a stamp without lines. Lines measuring 120 and 95 pixels give 120.
int TfrmPieczatka::iSzerokosc() const
{
    int szerokosc = 0;
    for (QLabel *l : m_linie)
        szerokosc = qMax(szerokosc, QFontMetrics(l->font()).horizontalAdvance(l->text()));
    return szerokosc;
}

// Makes l the line being edited, or none for null. Each label is recoloured, so the former
// selection loses its highlight without being remembered.
void TfrmPieczatka::vZaznacz(QLabel *l)
{
    m_zaznaczona = l;
    for (QLabel *k : m_linie) {
        QPalette p = k->palette();
        p.setColor(QPalette::Window, k == l ? kZaznaczenie : QColor(Qt::white));
        k->setPalette(p);
    }
    if (!l) {
        edtTemp->clear();
        rgAlign->setItemIndex(-1);
        return;
    }
    edtTemp->setText(l->text());
    rgAlign->setItemIndex(indeksWyrownania(l->alignment()));
    if (isVisible())
        edtTemp->setFocus();
}

// Any mouse button selects, so a right click also moves the selection. The press on a line is
// consumed here; other events go on to QDialog.
bool TfrmPieczatka::eventFilter(QObject *obj, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (auto *l = qobject_cast<QLabel *>(obj); l && m_linie.contains(l)) {
            vZaznacz(l);
            return true;
        }
    }
    return QDialog::eventFilter(obj, event);
}

void TfrmPieczatka::actLiniaNowaExecute()
{
    Linia l;
    l.sTekst = QStringLiteral("*********");
    l.font = QFont(QStringLiteral("MS Sans Serif"), 8);
    l.iWyrownanie = 2;
    // The selection fills edtTemp with the placeholder, so it has to come before selectAll.
    vZaznacz(dodajLinie(l));
    // The placeholder is there to be typed over.
    edtTemp->selectAll();
}

void TfrmPieczatka::actLiniaUsunExecute()
{
    if (!m_zaznaczona)
        return;
    // A plain copy is kept because m_zaznaczona is a QPointer and turns null once the label is
    // deleted. The label leaves m_linie before that, since vZaznacz walks the list afterwards.
    QLabel *l = m_zaznaczona;
    m_linie.removeOne(l);
    delete l;
    vZaznacz(nullptr);
}

// Changes the window only; stored rows stay until a save. It also clears the way for a reload
// after a conflict.
void TfrmPieczatka::actLiniaUsunWszystkoExecute()
{
    while (!m_linie.isEmpty())
        delete m_linie.takeLast();
    vZaznacz(nullptr);
}

void TfrmPieczatka::actCzcionkaExecute()
{
    if (!m_zaznaczona)
        return;
    dlgCzcionka->setCurrentFont(m_zaznaczona->font());
    // Placed before exec(), which blocks until the dialog is closed. Cancelling then leaves on the
    // line whatever Apply has already put there.
    vUstawCzcionkePoza(m_zaznaczona);
    if (dlgCzcionka->exec() == QDialog::Accepted)
        vCzcionkaZDialogu();
}

// The font dialog goes under the line it dresses, or over it when the screen has no room below,
// so the line stays in sight while Apply changes it.
void TfrmPieczatka::vUstawCzcionkePoza(QWidget *linia)
{
    QScreen *s = screen();
    if (!s)
        return;
    const QRect ekran = s->availableGeometry();
    const QRect miejsce(linia->mapToGlobal(QPoint(0, 0)), linia->size());
    dlgCzcionka->ensurePolished();
    // The frame the window manager adds, known once the dialog has been shown; a guess before.
    const QRect ramka = dlgCzcionka->frameGeometry();
    const QRect srodek = dlgCzcionka->geometry();
    int gora = srodek.top() - ramka.top();
    int bok = srodek.left() - ramka.left();
    // Before the first showing, frame and client area coincide and the differences above are zero,
    // so the title bar and borders are estimated from the style.
    if (!dlgCzcionka->testAttribute(Qt::WA_WState_Created) || ramka == srodek) {
        gora = style()->pixelMetric(QStyle::PM_TitleBarHeight) + 8;
        bok = 4;
    }
    // Outer size with the frame: a 500 by 400 dialog with gora 32 and bok 4 takes 508 by 436.
    const QSize rozmiar(dlgCzcionka->width() + 2 * bok, dlgCzcionka->height() + gora + bok);
    // QRect::right() is the last pixel inside, hence the + 1. The inner max keeps the upper bound
    // from falling below the lower one, which std::clamp requires, when the dialog is wider than
    // the screen.
    int x = std::clamp(frameGeometry().left(), ekran.left(), std::max(ekran.left(), ekran.right() + 1 - rozmiar.width()));
    int y = miejsce.bottom() + 1;
    // With a screen ending at pixel 1079 and a line from 700 to 720, y is 721 and a height of 436
    // would reach 1157, so the dialog goes above at 700 - 436 = 264. If neither side has room it
    // is pushed up from the bottom edge, though not past the top.
    if (y + rozmiar.height() > ekran.bottom() + 1) {
        const int nad = miejsce.top() - rozmiar.height();
        y = nad >= ekran.top() ? nad : std::max(ekran.top(), ekran.bottom() + 1 - rozmiar.height());
    }
    dlgCzcionka->move(x, y);
}

void TfrmPieczatka::vCzcionkaZDialogu()
{
    if (!m_zaznaczona)
        return;
    const QFont z = dlgCzcionka->currentFont();
    // Built afresh from the five properties the table has columns for, so the preview shows no
    // effect, such as strikeout, that would be gone after reloading. A font sized in pixels
    // reports -1 points and gets 8.
    QFont f(z.family());
    f.setPointSize(z.pointSize() > 0 ? z.pointSize() : 8);
    f.setBold(z.bold());
    f.setItalic(z.italic());
    f.setUnderline(z.underline());
    m_zaznaczona->setFont(f);
}

// Needs a non-null sBlad. Returns true only for Zapisana; a conflict is also marked in
// m_bZmienionaPrzezInnego, because the caller handles it differently from other failures.
bool TfrmPieczatka::bZapisz(QString *sBlad)
{
    try {
        queData->close();
    } catch (const std::exception &e) {
        *sBlad = ui::failureText(e);
        return false;
    }
    const ZapisPieczatki wynik = zapiszPieczatke(m_iFirma, linie(), iSzerokosc(), m_sOdczytana, sBlad);
    if (wynik == ZapisPieczatki::ZmienionaPrzezInnego) {
        m_bZmienionaPrzezInnego = true;
        *sBlad = QStringLiteral("Pieczątka została zmieniona przez innego użytkownika. Zmiany nie zostały zapisane; "
                                "pokazano zapisaną pieczątkę.");
    }
    return wynik == ZapisPieczatki::Zapisana;
}

void TfrmPieczatka::actZapiszExecute()
{
    QString blad;
    m_bZmienionaPrzezInnego = false;
    if (!bZapisz(&blad)) {
        if (m_bZmienionaPrzezInnego) {
            ui::warning(this, kOstrzezenie, blad);
            // The edits are discarded and the stored lines loaded in their place. The reload also
            // renews m_sOdczytana, so the next save is compared with the stamp now shown.
            actLiniaUsunWszystkoExecute();
            try {
                vWczytaj();
            } catch (const std::exception &) {
            }
            return;
        }
        ui::error(this, kOstrzezenie,
                  QStringLiteral("Nie udało się zapisać pieczątki. Zapisana wcześniej pieczątka pozostała bez zmian.\n\n")
                      + blad);
        try {
            // bZapisz closed the query before the attempt. The labels are untouched, so the user
            // can correct the stamp and save again.
            queData->open();
        } catch (const std::exception &) {
        }
        return;
    }
    done(QDialog::Accepted);
}
