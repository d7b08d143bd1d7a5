/*
 * Edits one transfer rule directly in the list's dataset, without a copy of the row. The side and
 * flag groups are linked to their columns, while the character boxes are plain line edits whose
 * text reaches the row only when bZapisz joins it. The constructor builds the controls first and
 * then fills them, appending a row when the rule is new. Saving writes the row, checks it there
 * and hands it to dmFinanse; closing without a save cancels the pending edit. Either way a list
 * that still exists gets the outcome in its Tag and is enabled again.
 */
#include "tfrmprzeniesieniedane.h"
#include "tdmfinanse.h"

#include "tfrmprzeniesienie.h"

#include "bases/qzbazy.h"
#include "corelib/cdane.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/transaction.h>
#include <ui/actions.h>
#include <ui/fieldlink.h>
#include <ui/messagebox.h>
#include <ui/dialogparts.h>

#include <algorithm>

#include <QAction>
#include <QDate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

TfrmPrzeniesienieDane *frmPrzeniesienieDane = nullptr;

namespace {

const QColor kTlo(0xE2, 0xE2, 0xE2);
// Both tables are indexed by panel, 0 for the input and 1 to 4 for the outputs, so entry p of each
// must match the other table as well as pnlWzorzec[p] and rgStrona[p].
const char *const kPolaKont[5] = {"KONTO_WE", "KONTO_WY_1", "KONTO_WY_2", "KONTO_WY_3", "KONTO_WY_4"};
const char *const kPolaStron[5] = {"WE_WN", "WY_1_WN", "WY_2_WN", "WY_3_WN", "WY_4_WN"};

} // namespace

// Captions and values pair up by position: with Tak, Nie and {1, 0} the first button stands for 1
// and the second for 0.
TGrupaWartosci::TGrupaWartosci(const QString &sTytul, const QStringList &pozycje, const QVariantList &wartosci,
                               QWidget *rodzic)
    : ui::RadioGroup(sTytul, pozycje, 0, rodzic)
{
    layout()->setContentsMargins(8, 2, 8, 2);
    setValues(wartosci);
}

void TGrupaWartosci::vPodlacz(fb::DataSource *zrodlo, const QString &sPole)
{
    ui::FieldLink::attach(this, zrodlo, sPole);
}

// After a save this runs twice, from bZapisz and again from closing; the second call relies on the
// lookup giving null, which delete ignores.
void TGrupaWartosci::vOdlacz()
{
    delete ui::FieldLink::of(this);
}

TfrmPrzeniesienieDane::TfrmPrzeniesienieDane(TfrmPrzeniesienie *lista, bool bEdycjaReguly, fb::Query *zbior,
                                             fb::DataSource *zrodlo)
    : ui::MdiChild(QStringLiteral("TfrmPrzeniesienieDane")), bEdycja(bEdycjaReguly), m_lista(lista), m_zbior(zbior),
      m_zrodlo(zrodlo)
{
    ui::helpAction(this, QStringLiteral("Html/Kartoteki.html"));
    frmPrzeniesienieDane = this;
    setOwnerForm(lista);
    vZbuduj();
    // Must be read before vWypelnijPola, whose append leaves the current row; closing uses this ID
    // to return there when nothing was saved.
    iIdPoczatkowe = qz::iIDBiezacy(zbior, 0);
    vWypelnijPola();
}

TfrmPrzeniesienieDane::~TfrmPrzeniesienieDane()
{
    // Another editor may have taken over the global pointer meanwhile, so it is cleared only while
    // it still names this window.
    if (frmPrzeniesienieDane == this)
        frmPrzeniesienieDane = nullptr;
}

void TfrmPrzeniesienieDane::vZbuduj()
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kTlo);
    setPalette(pal);

    actZapisz = ui::namedAction(this, QStringLiteral("actZapisz"), QStringLiteral("Zapisz"), QKeySequence(Qt::CTRL | Qt::Key_S),
                                QStringLiteral("Ctrl+S - Zapisz zmiany i zamknij"));
    actAnuluj = ui::namedAction(this, QStringLiteral("actAnuluj"), QStringLiteral("Anuluj"), QKeySequence(Qt::Key_Escape),
                                QStringLiteral("Esc - Anuluj zmiany / wyjście"));
    connect(actZapisz, &QAction::triggered, this, [this] { actZapiszExecute(); });
    connect(actAnuluj, &QAction::triggered, this, [this] { close(); });

    const QStringList strony{QStringLiteral("WN"), QStringLiteral("MA")};
    // The values repeat the captions on purpose of use: the link works with the value, while
    // bZapisz writes the caption from sTekst, so the two lists have to stay equal.
    const QVariantList wartosciStron{QStringLiteral("WN"), QStringLiteral("MA")};
    const QString tytuly[5] = {QStringLiteral(" Konto wejściowe "), QStringLiteral(" Konto wyjściowe 1 "),
                               QStringLiteral(" Konto wyjściowe 2 "), QStringLiteral(" Konto wyjściowe 3"),
                               QStringLiteral(" Konto wyjściowe 4")};
    const QString tytulyStron[5] = {QStringLiteral(" Strona konta wejściowego "), QStringLiteral(" Strona konta"),
                                    QStringLiteral(" Strona konta "), QStringLiteral(" Strona konta "),
                                    QStringLiteral(" Strona konta ")};
    const QString nazwyPaneli[5] = {QStringLiteral("pnlWejscie"), QStringLiteral("pnlWyjscie1"), QStringLiteral("pnlWyjscie2"),
                                    QStringLiteral("pnlWyjscie3"), QStringLiteral("pnlWyjscie4")};
    const QString nazwyStron[5] = {QStringLiteral("rgWejscieWN"), QStringLiteral("rgWyjscieWN_1"), QStringLiteral("rgWyjscieWN_2"),
                                   QStringLiteral("rgWyjscieWN_3"), QStringLiteral("rgWyjscieWN_4")};

    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(4, 4, 4, 0);
    uklad->setSpacing(2);
    for (int p = 0; p < 5; ++p) {
        auto *gbx = ui::named(new QGroupBox(tytuly[p], this), QStringLiteral("gbxKonto%1").arg(p));
        // High enough for its side choice's frame, title and a line of radio buttons.
        gbx->setFixedHeight(std::max(60, gbx->fontMetrics().height() * 2 + 40));
        auto *wiersz = new QHBoxLayout(gbx);
        wiersz->setContentsMargins(0, 0, 6, 2);
        pnlWzorzec[p] = ui::named(new QWidget(gbx), nazwyPaneli[p]);
        // 26 boxes of 18 pixels with 8 on either side make 484; the last box starts at 8 + 18 * 25
        // = 458 and ends at 476.
        pnlWzorzec[p]->setFixedSize(8 + 18 * kZnakow + 8, 36);
        for (int i = 0; i < kZnakow; ++i) {
            // eventFilter recognises the boxes by the prefix edtZnak, so it must be kept. The
            // numbers repeat in each panel, which is why vPrzejdz searches by pointer and not by
            // name.
            auto *e = ui::named(new QLineEdit(pnlWzorzec[p]), QStringLiteral("edtZnak%1").arg(i));
            e->setGeometry(8 + 18 * i, 8, 18, 22);
            e->setMaxLength(1);
            e->setAlignment(Qt::AlignCenter);
            e->setTextMargins(0, 0, 0, 0);
            e->installEventFilter(this);
            m_znaki[p] << e;
        }
        rgStrona[p] = new TGrupaWartosci(tytulyStron[p], strony, wartosciStron, gbx);
        rgStrona[p]->setObjectName(nazwyStron[p]);
        wiersz->addWidget(pnlWzorzec[p]);
        wiersz->addWidget(rgStrona[p], 1);
        uklad->addWidget(gbx);
    }
    // Tab order follows the boxes: the input boxes first, then each output in turn.
    for (int p = 0; p < 5; ++p)
        for (int i = 0; i + 1 < kZnakow; ++i)
            setTabOrder(m_znaki[p][i], m_znaki[p][i + 1]);

    auto *pnlAktywnyWylacz = ui::named(new QWidget(this), QStringLiteral("pnlAktywnyWylacz"));
    auto *flagi = new QHBoxLayout(pnlAktywnyWylacz);
    flagi->setContentsMargins(0, 0, 0, 0);
    const QStringList takNie{QStringLiteral("Tak"), QStringLiteral("Nie")};
    rgAktywny = new TGrupaWartosci(QStringLiteral(" Aktywny "), takNie, {1, 0}, pnlAktywnyWylacz);
    rgAktywny->setObjectName(QStringLiteral("rgAktywny"));
    rgWylacz5Na4 = new TGrupaWartosci(QStringLiteral(" Wylacz przenoszenie 5 na 4  "), takNie, {1, 0}, pnlAktywnyWylacz);
    rgWylacz5Na4->setObjectName(QStringLiteral("rgWylacz5Na4"));
    flagi->addWidget(rgAktywny, 1);
    flagi->addWidget(rgWylacz5Na4, 1);
    uklad->addWidget(pnlAktywnyWylacz);

    ui::ImageList *obrazy = dmMain ? dmMain->PobierzPrzyciski() : nullptr;
    const qz::PrzyciskKlawisza zapisz = qz::przycisk(this, actZapisz, QStringLiteral("btnZapisz"), QStringLiteral("lblZapisz"),
                                                     QStringLiteral("Ctrl+S"), obrazy, 5);
    const qz::PrzyciskKlawisza anuluj = qz::przycisk(this, actAnuluj, QStringLiteral("btnAnuluj"), QStringLiteral("lblAnuluj"),
                                                     QStringLiteral("Esc"), obrazy, 0);
    btnZapisz = zapisz.przycisk;
    btnAnuluj = anuluj.przycisk;
    auto *pnlBottom = ui::named(new QWidget(this), QStringLiteral("pnlBottom"));
    auto *dol = new QHBoxLayout(pnlBottom);
    dol->setContentsMargins(0, 0, 4, 0);
    dol->addStretch(1);
    dol->addWidget(qz::pasekPrzyciskow(QStringLiteral("tlbToolbar"), {zapisz, anuluj}));
    uklad->addStretch(1);
    uklad->addWidget(pnlBottom);
    setMinimumSize(724, 396);
    resize(724, 396);
}

// Loads the patterns into the boxes and links the groups to their columns. For a new rule it also
// gives the groups their starting choices, which a changed rule takes from its row.
void TfrmPrzeniesienieDane::vWypelnijPola()
{
    fb::Query *q = m_zbior;
    if (!q)
        return;
    if (bEdycja) {
        setCaption(QStringLiteral("Treść dekretacji konta : ") + q->fieldByName(QStringLiteral("KONTO_WE")).asString());
        for (int p = 0; p < 5; ++p)
            vUstawWzorzec(p, q->fieldByName(QLatin1String(kPolaKont[p])).asString());
        for (int p = 0; p < 5; ++p)
            rgStrona[p]->vPodlacz(m_zrodlo, QLatin1String(kPolaStron[p]));
        rgAktywny->vPodlacz(m_zrodlo, QStringLiteral("AKTYWNY"));
        rgWylacz5Na4->vPodlacz(m_zrodlo, QStringLiteral("WYLACZ_5_NA_4"));
    } else {
        // The new row has to exist before the groups are linked and set, or their starting values
        // would go to the rule that was current in the list.
        q->append();
        setCaption(QStringLiteral("Treść dekretacji : Nowa treść dekretacji"));
        vUstawWzorzec(0, sWzorzecNowy());
        for (int p = 1; p < 5; ++p)
            vUstawWzorzec(p, QString());
        for (int p = 0; p < 5; ++p) {
            rgStrona[p]->vPodlacz(m_zrodlo, QLatin1String(kPolaStron[p]));
            // Set after linking, since the link carries the choice into the column. Each side
            // starts as WN, even for the blank outputs, whose sides bZapisz clears again.
            rgStrona[p]->vUstawIndeks(0);
        }
        rgAktywny->vPodlacz(m_zrodlo, QStringLiteral("AKTYWNY"));
        rgWylacz5Na4->vPodlacz(m_zrodlo, QStringLiteral("WYLACZ_5_NA_4"));
        // Item 0 is Tak and item 1 is Nie, so a new rule starts with AKTYWNY 1 and WYLACZ_5_NA_4
        // 0.
        rgAktywny->vUstawIndeks(0);
        rgWylacz5Na4->vUstawIndeks(1);
    }
}

// Gives null for a panel outside 0 to 4 or a position outside the pattern, so callers must test
// the result.
QLineEdit *TfrmPrzeniesienieDane::edtZnak(int iPanel, int i) const
{
    if (iPanel < 0 || iPanel > 4 || i < 0 || i >= m_znaki[iPanel].size())
        return nullptr;
    return m_znaki[iPanel][i];
}

// Boxes holding 1, nothing and 3 give "13": the position of a gap is not kept. An unknown panel
// gives an empty string, the same as a blank pattern.
QString TfrmPrzeniesienieDane::sWzorzec(int iPanel) const
{
    QString s;
    if (iPanel >= 0 && iPanel < 5)
        for (QLineEdit *e : m_znaki[iPanel])
            s += e->text();
    return s;
}

// Every box of the panel is set, so nothing stays from an earlier pattern: a text of 4 characters
// fills boxes 0 to 3 and empties 4 to 25. Characters past the 26th are dropped.
void TfrmPrzeniesienieDane::vUstawWzorzec(int iPanel, const QString &sWzor)
{
    if (iPanel < 0 || iPanel > 4)
        return;
    for (int i = 0; i < m_znaki[iPanel].size(); ++i)
        m_znaki[iPanel][i]->setText(i < sWzor.size() ? QString(sWzor[i].toUpper()) : QString());
}

// The boxes have no link to the dataset, so typing alone would leave the row unedited and canClose
// would let the window go without asking. Callers use it for a changed rule only; a new one
// already has its appended row.
void TfrmPrzeniesienieDane::vEdytuj()
{
    if (m_zbior && m_zbior->active() && !m_zbior->isEditing())
        m_zbior->edit();
}

// Finds the panel that holds the box and moves the focus by iKrok inside it. The focus never
// leaves the panel: from box 25 a step of 1 gives 26, which is out of range, and the focus stays.
void TfrmPrzeniesienieDane::vPrzejdz(QLineEdit *edt, int iKrok)
{
    for (int p = 0; p < 5; ++p) {
        const int i = int(m_znaki[p].indexOf(edt));
        if (i < 0)
            continue;
        const int j = i + iKrok;
        if (j >= 0 && j < m_znaki[p].size())
            m_znaki[p][j]->setFocus();
        return;
    }
}

// Makes the boxes of a panel behave like one overtyped field. Keys handled here return true, so
// the line edit does not process them a second time; the rest go on to the base class.
bool TfrmPrzeniesienieDane::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    auto *edt = qobject_cast<QLineEdit *>(obiekt);
    if (edt && zdarzenie->type() == QEvent::KeyPress && edt->parentWidget()
        && edt->objectName().startsWith(QLatin1String("edtZnak"))) {
        auto *k = static_cast<QKeyEvent *>(zdarzenie);
        const Qt::KeyboardModifiers mod = k->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        switch (k->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            vPrzejdz(edt, -1);
            return true;
        case Qt::Key_Right:
        case Qt::Key_Down:
            vPrzejdz(edt, 1);
            return true;
        case Qt::Key_Delete:
            if (bEdycja)
                vEdytuj();
            edt->clear();
            return true;
        case Qt::Key_Backspace:
            if (bEdycja)
                vEdytuj();
            // Backspace empties the box it is pressed in and then steps back, so repeated presses
            // erase the pattern from right to left.
            edt->clear();
            vPrzejdz(edt, -1);
            return true;
        default:
            break;
        }
        const QString s = k->text();
        // Takes a single visible character typed without Ctrl or Alt. Spaces are refused here, so
        // they do not count as pattern characters.
        if (s.size() == 1 && s[0].isPrint() && !s[0].isSpace() && (mod & (Qt::ControlModifier | Qt::AltModifier)) == 0) {
            if (bEdycja)
                vEdytuj();
            // Replaces the content outright; with a maximum length of 1 a full line edit would
            // refuse a further character.
            edt->setText(s.toUpper());
            vPrzejdz(edt, 1);
            return true;
        }
    }
    return ui::MdiChild::eventFilter(obiekt, zdarzenie);
}

// Checks the row, not the controls, so bZapisz must have written the patterns and sides first.
// Errors are numbered and shown together in one message; a false result leaves the row in edit.
bool TfrmPrzeniesienieDane::bSprawdzDane()
{
    fb::Query *q = m_zbior;
    QString sTekst = QStringLiteral(" Znaleziono następujące błędy w formularzu : \n");
    int iBledy = 0;
    auto blad = [&](const QString &s) { sTekst += QString::number(++iBledy) + s + QLatin1Char('\n'); };
    const fb::Field &we = q->fieldByName(QStringLiteral("KONTO_WE"));
    // A blank input pattern arrives here as null, because bZapisz clears the column. It is then
    // the only error reported, as the other checks sit in the else branch.
    if (we.isNull()) {
        blad(QStringLiteral(". Konto wejściowe przeniesienia nie może być puste !"));
    } else {
        if (we.asString().isEmpty())
            blad(QStringLiteral(". Konto wejściowe przeniesienia nie może być puste !"));
        if (q->fieldByName(QStringLiteral("WE_WN")).isNull())
            blad(QStringLiteral(". Strona konta wejściowego przeniesienia nie może być pusta !"));
        const fb::Field &wy1 = q->fieldByName(QStringLiteral("KONTO_WY_1"));
        // Output 1 is required, and its side is checked only once its pattern is there. Outputs 2
        // to 4 may stay blank.
        if (wy1.isNull() || wy1.asString().isEmpty())
            blad(QStringLiteral(". Konto wyjściowe 1 przeniesienia nie może być puste !"));
        else if (q->fieldByName(QStringLiteral("WY_1_WN")).isNull())
            blad(QStringLiteral(". Strona konta wyjściowego 1 przeniesienia nie może być pusta !"));
    }
    if (iBledy == 0)
        return true;
    ui::MessageBox::show(this, QStringLiteral("Znaleziono błędy !! "), sTekst, ui::MessageBox::Icon::Warning);
    return false;
}

// Goes from the boxes to the row, then through the check, then to dmFinanse. Each failure returns
// false before bZapisano is set, so actZapiszExecute and canClose keep the window open.
bool TfrmPrzeniesienieDane::bZapisz()
{
    fb::Query *q = m_zbior;
    if (!q || !q->active())
        return false;
    try {
        // A row that was opened but not touched is not in edit yet, and writing its fields needs
        // that state.
        if (!q->isEditing())
            q->edit();
        for (int p = 0; p < 5; ++p) {
            const QString sWzor = sWzorzec(p);
            fb::Field &konto = q->fieldByName(QLatin1String(kPolaKont[p]));
            fb::Field &strona = q->fieldByName(QLatin1String(kPolaStron[p]));
            // A side means nothing without its account, so both go null together: a blank panel 3
            // clears KONTO_WY_3 and WY_3_WN, whatever its group shows.
            if (sWzor.isEmpty()) {
                konto.clear();
                strona.clear();
            } else {
                konto.setValue(sWzor);
                const QString sStrona = rgStrona[p]->sTekst();
                if (sStrona.isEmpty())
                    strona.clear();
                else
                    strona.setValue(sStrona);
            }
        }
    } catch (const std::exception &e) {
        ui::showMessage(this, TdmMain::sOpisBledu(e));
        return false;
    }
    if (!bSprawdzDane())
        return false;
    const QString sUzytkownik = dmMain ? dmMain->PobierzUzytkownik() : QString();
    try {
        // A missing dmFinanse counts as a failed save and gives the same message as a false
        // result. Exceptions take the other path below.
        if (!dmFinanse || !dmFinanse->bZapiszPrzeniesienie(q, sUzytkownik)) {
            ui::MessageBox::show(this, QStringLiteral("Błąd"),
                                 QStringLiteral("Nie można nadać identyfikatora nowemu przeniesieniu. Przeniesienie nie zostało zapisane."),
                                 ui::MessageBox::Icon::Error);
            return false;
        }
    } catch (const std::exception &e) {
        // The rule stays in the editor as typed, to be mended and saved again, or cancelled.
        if (!qz::bZmienionyPrzezInnego(this, q, e))
            ui::showMessage(this, TdmMain::sOpisBledu(e));
        return false;
    }
    // From here canClose no longer asks and closing no longer cancels. The groups are unlinked at
    // once, so that later moves in the dataset do not reach them.
    bZapisano = true;
    for (TGrupaWartosci *g : rgStrona)
        g->vOdlacz();
    rgAktywny->vOdlacz();
    rgWylacz5Na4->vOdlacz();
    return true;
}

void TfrmPrzeniesienieDane::actZapiszExecute()
{
    if (bZapisz())
        close();
}

// Asks only while the row is in edit and not saved. Yes closes only if bZapisz succeeds, No leaves
// the undoing to closing, and Cancel keeps the window.
bool TfrmPrzeniesienieDane::canClose()
{
    if (bZapisano || !m_zbior || !m_zbior->isEditing())
        return true;
    switch (ui::MessageBox::show(this, QStringLiteral("Ostrzeżenie"), QStringLiteral("Zapisać wprowadzone zmiany ?"),
                                 ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNoCancel)) {
    case ui::MessageBox::Button::Yes:
        return bZapisz();
    case ui::MessageBox::Button::No:
        return true;
    default:
        return false;
    }
}

void TfrmPrzeniesienieDane::closing()
{
    // The links go first, so that the cancel and the repositioning below do not work on the groups
    // of a closing window.
    for (TGrupaWartosci *g : rgStrona)
        g->vOdlacz();
    rgAktywny->vOdlacz();
    rgWylacz5Na4->vOdlacz();
    fb::Query *q = m_zbior;
    int iTag = 0;
    try {
        // Cancelling drops the typed changes or the appended row, then the list returns to the
        // rule it stood on before. iTag stays 0, which tells the list that nothing was saved.
        if (!bZapisano) {
            if (q && q->isEditing())
                q->cancel();
            if (q && dmMain)
                dmMain->vUstawNaDataSet(q, QStringLiteral("ID"), QString::number(iIdPoczatkowe));
        } else if (q) {
            iTag = qz::iIDBiezacy(q, 0);
            if (dmMain)
                dmMain->vUstawNaDataSet(q, QStringLiteral("ID"), QString::number(iTag));
        }
    } catch (const std::exception &e) {
        // The error ends here so that the steps below still run; otherwise the list would stay
        // disabled.
        ui::showMessage(this, TdmMain::sOpisBledu(e));
    }
    // The pointer is guarded and turns null if the list was destroyed before its editor.
    if (m_lista) {
        m_lista->Tag = iTag;
        m_lista->setEnabled(true);
        if (dmMain)
            dmMain->vFindWindowTab(m_lista);
    }
    if (dmMain)
        dmMain->vRemoveWindowTab(this);
    if (frmPrzeniesienieDane == this)
        frmPrzeniesienieDane = nullptr;
}
