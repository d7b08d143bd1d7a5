/*
 * Lists postings from the procedure JV_WYKAZ_DEKRETOW_NA_KONTACH for a document condition given by
 * the caller. The statement has two lines: vNarrow rewrites the first from the criteria groups and
 * the user's filter, vKliknietoTytul the second from the clicked column, so each keeps the other's
 * work. Both close the dataset, hand over the condition again, reopen and return to the former row
 * by its ID. A panel under the grid shows the current row while it is open, and the printout is
 * described by a list of texts built from the same state.
 */
#include "tfrmwykazdekretow.h"

#include "bases/qzbazy.h"
#include "ledger/core/tdmfinanse.h"

#include "corelib/cdane.h"
#include "printouts/tdmrep.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <ui/actions.h>
#include <ui/dbgrid.h>
#include <ui/messagebox.h>

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>

TfrmWykazDekretow *frmWykazDekretow = nullptr;

namespace {

// With no finance module loaded, documents are ordered by number.
bool bNumerRdok()
{
    return !dmFinanse || dmFinanse->bNumerRdok;
}

// True only when the finance module is there and has a document mask; sKolejnosc then sorts the
// number column by its own text.
bool bMaskaDok()
{
    return dmFinanse && !dmFinanse->sMaskaDok.isEmpty();
}

} // namespace

// bDla says that the window was opened on behalf of another one, which closing() then enables
// again. A null transaction means the session's main one.
TfrmWykazDekretow::TfrmWykazDekretow(QWidget *wlasciciel, bool bDla, const QString &sWarunekDok,
                                     const QString &sZakresDok, const QString &sOpis, fb::Transaction *transakcja)
    : TfrmQZZest(nullptr, false, QStringLiteral("TfrmWykazDekretow")), bDlaWywolujacego(bDla),
      m_wlasciciel(wlasciciel)
{
    // queData is a second name for the base's dataset, not another dataset; changes made through
    // one show through the other.
    queData = queDane;
    queData->setObjectName(QStringLiteral("queData"));
    // A blank condition means all documents, and the caller's range and filter texts are then not
    // taken over. The condition travels as the value of the parameter par, so it is not part of
    // the statement's own text.
    if (sWarunekDok.trimmed().isEmpty()) {
        sWarunek = QStringLiteral(" a.ID>0 ");
        sZakres = QStringLiteral(" WSZYSTKIE DOKUMENTY ");
    } else {
        sWarunek = sWarunekDok;
        sZakres = sZakresDok;
        sOpisFiltra = sOpis;
    }
    setCaption(QStringLiteral("Wykaz dekretów na dokumentach JV "));
    setMinimumSize(900, 600);
    tabTop->hide();
    vPokazLewyPanel(false);
    sPolaCheckbox = QStringLiteral("ROZRACHUNKOWE,BILANSOWE,ZAKSIEGOWANY,");

    // The four criteria groups in one row.
    rgBilansowe = rgSelect1;
    rgBilansowe->setObjectName(QStringLiteral("rgBilansowe"));
    rgKsiegowane = rgSelect2;
    rgKsiegowane->setObjectName(QStringLiteral("rgKsiegowane"));
    // The groups come from the base, which has its own reactions to them in this window. They are
    // cut off here so that a click runs just the handlers connected below.
    rgBilansowe->disconnect(this);
    rgKsiegowane->disconnect(this);
    rgBilansowe->setTitle(QStringLiteral(" Bilansowe "));
    rgBilansowe->vUstawPozycje({QStringLiteral("Wszystkie"), QStringLiteral("Pozabilansowe"), QStringLiteral("Bilansowe")}, 3);
    rgKsiegowane->setTitle(QStringLiteral(" Księgowane "));
    rgKsiegowane->vUstawPozycje({QStringLiteral("Wszystkie"), QStringLiteral("Niezaksiegowane"), QStringLiteral("Zaksięgowane")}, 3);
    rgTypKonta = ui::named(new TQZGrupaWyboru(pnlRadioGroup), QStringLiteral("rgTypKonta"));
    rgTypKonta->setTitle(QStringLiteral(" Typ konta "));
    rgTypKonta->vUstawPozycje({QStringLiteral("Analityczne"), QStringLiteral("Syntetyczne")}, 2);
    rgSumowanie = ui::named(new TQZGrupaWyboru(pnlRadioGroup), QStringLiteral("rgSumowanie"));
    rgSumowanie->setTitle(QStringLiteral(" Sumowanie"));
    rgSumowanie->vUstawPozycje({QStringLiteral("Nie"), QStringLiteral("Tak")}, 2);
    // Hidden for synthetic accounts, the group keeps its place: the others stay where the
    // mouse found them.
    QSizePolicy miejsce = rgSumowanie->sizePolicy();
    miejsce.setRetainSizeWhenHidden(true);
    rgSumowanie->setSizePolicy(miejsce);
    if (auto *grupy = qobject_cast<QHBoxLayout *>(pnlRadioGroup->layout())) {
        // With the two groups added below, the shares are 30, 34, 22 and 14, which make 100, so
        // each reads as a percentage of the row.
        grupy->setStretch(0, 30);
        grupy->setStretch(1, 34);
        grupy->addWidget(rgTypKonta, 22);
        grupy->addWidget(rgSumowanie, 14);
    }
    // These choices must agree with the statement opened at the end of the constructor: balance
    // accounts only, booked or not, analytic, without summing. They are set before the handlers
    // are connected, so they cannot start a query on a dataset not yet prepared.
    rgBilansowe->setItemIndex(2);
    rgKsiegowane->setItemIndex(0);
    rgTypKonta->setItemIndex(0);
    rgSumowanie->setItemIndex(0);
    for (TQZGrupaWyboru *g : {rgBilansowe, rgKsiegowane, rgTypKonta, rgSumowanie})
        g->show();
    pnlRadioGroup->setFixedHeight(44);
    // The window opens wide enough for the four groups' items to show whole.
    setMinimumWidth(std::max(900, pnlRadioGroup->minimumSizeHint().width() + 20));
    // The item index less one is the value compared in the query: "Wszystkie" gives -1, no
    // condition, "Pozabilansowe" 0 and "Bilansowe" 1. Clicking the item already chosen changes
    // nothing and runs no query.
    connect(rgBilansowe, &TQZGrupaWyboru::kliknieto, this, [this] {
        if (rgBilansowe->itemIndex() - 1 != iBilansowe) {
            iBilansowe = rgBilansowe->itemIndex() - 1;
            vNarrow();
        }
    });
    connect(rgKsiegowane, &TQZGrupaWyboru::kliknieto, this, [this] {
        // The same shift as above: -1 for all, 0 for unbooked, 1 for booked.
        if (rgKsiegowane->itemIndex() - 1 != iKsiegowane) {
            iKsiegowane = rgKsiegowane->itemIndex() - 1;
            vNarrow();
        }
    });
    connect(rgTypKonta, &TQZGrupaWyboru::kliknieto, this, [this] {
        // Summing is offered for analytic accounts only. Hiding the group does not change the item
        // chosen in it.
        rgSumowanie->setVisible(rgTypKonta->itemIndex() == 0);
        vNarrow();
    });

    // The range of documents and the caller's filter above the grid.
    QString sInfo = QStringLiteral(" Zakres : ") + sZakres.trimmed();
    // Line breaks in the filter's description become spaces, so that it fits the one-line
    // information bar.
    if (!sOpisFiltra.trimmed().isEmpty())
        sInfo += QStringLiteral("    Filtr : ") + QString(sOpisFiltra).replace(QLatin1Char('\n'), QLatin1Char(' ')).trimmed();
    pnlInfo->setText(sInfo);
    vPokazInfo(true);

    // Details of the current row under the grid.
    actSzczegoly = ui::namedAction(this, QStringLiteral("actSzczegoly"), QStringLiteral("Szczegóły"),
                                   QKeySequence(Qt::CTRL | Qt::Key_I), QStringLiteral("Ctrl+I - Szczegóły"));
    connect(actSzczegoly, &QAction::triggered, this, [this] { vSzczegoly(); });
    PopUp->addAction(actSzczegoly);
    PopUp->addAction(actShowFilter);
    PopUp->addAction(actFiltrOn);
    auto *siatka = new QGridLayout(pnlPodglad);
    siatka->setContentsMargins(4, 4, 4, 4);
    siatka->setHorizontalSpacing(6);
    siatka->setVerticalSpacing(2);
    const QList<QPair<QString, QString>> pola{
        {QStringLiteral("KONTO"), QStringLiteral("Konto")},
        {QStringLiteral("NAZWA"), QStringLiteral("Nazwa")},
        {QStringLiteral("DATA_DOKUMENTU"), QStringLiteral("Data dokumentu")},
        {QStringLiteral("NUMER_DOK"), QStringLiteral("Numer dokumentu")},
        {QStringLiteral("DATA_WPROWADZENIA"), QStringLiteral("Data wprow.")},
        {QStringLiteral("DATA_KSIEGOWANIA"), QStringLiteral("Data księg")},
        {QStringLiteral("KONTO_PRZECIWSTAWNE"), QStringLiteral("Konto przeciwstawne")},
        {QStringLiteral("DATA_OP_GOSP"), QStringLiteral("Data op. gosp.")},
        {QStringLiteral("OKRES_NAZWA"), QStringLiteral("Okres")},
        {QStringLiteral("NR_DZIENNIKA"), QStringLiteral("Nr. dziennika")},
        {QStringLiteral("NR_RACH"), QStringLiteral("Nr. rachunku")},
        {QStringLiteral("DATA_PLATNOSCI"), QStringLiteral("Data płatności")},
        {QStringLiteral("PARAGRAF"), QStringLiteral("Pargraf")},
        {QStringLiteral("DODAL"), QStringLiteral("Dodał")},
        {QStringLiteral("DATA_DODANIA"), QStringLiteral("Data dodania")},
        {QStringLiteral("ZMIENIL"), QStringLiteral("Zmienił")},
        {QStringLiteral("DATA_ZMIANY"), QStringLiteral("Data zmiany")},
        {QStringLiteral("KWOTA_WN"), QStringLiteral("Kwota WN")},
        {QStringLiteral("KWOTA_MA"), QStringLiteral("Kwota MA")},
        {QStringLiteral("KOD_ZADANIE"), QStringLiteral("Kod zadania")},
        {QStringLiteral("NAZWA_ZADANIE"), QStringLiteral("Nazwa zadania")},
        {QStringLiteral("TRESC"), QStringLiteral("Treść")}};
    // Four pairs of label and field make a row, so the grid has eight columns. Field number 5,
    // counted from 0, lands in row 1 with its label in column 2 and its edit in column 3.
    const int iKolumny = 4;
    int i = 0;
    for (const auto &p : pola) {
        auto *pole = ui::named(new QLineEdit(pnlPodglad), QStringLiteral("edt") + p.first);
        pole->setReadOnly(true);
        pole->setFocusPolicy(Qt::NoFocus);
        const int w = i / iKolumny, k = (i % iKolumny) * 2;
        siatka->addWidget(new QLabel(p.second, pnlPodglad), w, k, Qt::AlignRight);
        siatka->addWidget(pole, w, k + 1);
        // The key is the name of the dataset's field; vPokazSzczegoly uses it to find the value,
        // so a new entry in the list above needs no other change.
        m_szczegoly.insert(p.first, pole);
        ++i;
    }
    // Rounded up to the first row free of fields: 22 fields give (22 + 3) / 4 = 6, and rows 0 to 5
    // are taken. The check boxes go to columns 1, 3 and 5, under the edits.
    const int w = (i + iKolumny - 1) / iKolumny;
    int k = 0;
    for (const auto &p : {QPair<QString, QString>{QStringLiteral("BILANSOWE"), QStringLiteral("Bilansowe")},
                          {QStringLiteral("ROZRACHUNKOWE"), QStringLiteral("Rozrachunkowe")},
                          {QStringLiteral("ZAKSIEGOWANY"), QStringLiteral("Zaksięgowany")}}) {
        auto *znacznik = ui::named(new QCheckBox(p.second, pnlPodglad), QStringLiteral("chk") + p.first);
        znacznik->setEnabled(false);
        siatka->addWidget(znacznik, w, 1 + 2 * k++);
        m_znaczniki.insert(p.first, znacznik);
    }
    // Only the odd columns, those with the edits, share the spare width; the labels keep their
    // natural size.
    for (int c = 1; c < iKolumny * 2; c += 2)
        siatka->setColumnStretch(c, 1);
    pnlPodglad->setFixedHeight(std::max(160, pnlPodglad->sizeHint().height()));
    vPokazPodglad(false);
    // While the panel is hidden the row's details are not read, which saves work on each move
    // through the list; vSzczegoly fills the panel when it opens.
    connect(dscDane, &fb::DataSource::dataChanged, this, [this](fb::Field *) {
        if (!pnlPodglad->isHidden())
            vPokazSzczegoly();
    });

    grdGrid->setColumns({{QStringLiteral("ID"), QStringLiteral("ID"), 50, false},
                         {QStringLiteral("KONTO"), QStringLiteral("Konto"), 180},
                         {QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 165},
                         {QStringLiteral("NUMER_DOK"), QStringLiteral("Nr dok."), 132},
                         {QStringLiteral("LP"), QStringLiteral("LP"), 40},
                         {QStringLiteral("KWOTA_WN"), QStringLiteral("Kwota WN"), 95},
                         {QStringLiteral("KWOTA_MA"), QStringLiteral("Kwota MA"), 95},
                         {QStringLiteral("KONTO_PRZECIWSTAWNE"), QStringLiteral("Konto przec."), 113},
                         {QStringLiteral("BILANSOWE"), QStringLiteral("Bilansowe"), 65},
                         {QStringLiteral("ROZRACHUNKOWE"), QStringLiteral("Rozrachunkowe"), 85},
                         {QStringLiteral("DATA_DOKUMENTU"), QStringLiteral("Data dok."), 75},
                         {QStringLiteral("DATA_WPROWADZENIA"), QStringLiteral("Data wprow."), 75},
                         {QStringLiteral("DATA_KSIEGOWANIA"), QStringLiteral("Data księg."), 75},
                         {QStringLiteral("ZAKSIEGOWANY"), QStringLiteral("Zaksięg."), 55},
                         {QStringLiteral("INDEKS_RDOK"), QStringLiteral("Indeks rodz. dok"), 50},
                         {QStringLiteral("DATA_OP_GOSP"), QStringLiteral("Data op. gosp."), 75},
                         {QStringLiteral("OKRES_ID"), QStringLiteral("Id okresu"), 50},
                         {QStringLiteral("OKRES_NAZWA"), QStringLiteral("Okres"), 80},
                         {QStringLiteral("NR_DZIENNIKA"), QStringLiteral("Nr. dziennika"), 70},
                         {QStringLiteral("NR_RACH"), QStringLiteral("Nr. rach."), 100},
                         {QStringLiteral("DATA_PLATNOSCI"), QStringLiteral("Data płat."), 75},
                         {QStringLiteral("PARAGRAF"), QStringLiteral("Paragraf"), 80},
                         {QStringLiteral("TRESC"), QStringLiteral("Treść"), 200},
                         {QStringLiteral("DODAL"), QStringLiteral("Dodał"), 60},
                         {QStringLiteral("DATA_DODANIA"), QStringLiteral("Data dodania"), 75},
                         {QStringLiteral("ZMIENIL"), QStringLiteral("Zmienił"), 60},
                         {QStringLiteral("DATA_ZMIANY"), QStringLiteral("Data zmiany"), 75},
                         {QStringLiteral("ID_ZADANIE"), QStringLiteral("ID_ZADANIE"), 50},
                         {QStringLiteral("KOD_ZADANIE"), QStringLiteral("KOD_ZADANIE"), 60},
                         {QStringLiteral("NAZWA_ZADANIE"), QStringLiteral("Nazwa zadania"), 150}});
    sSzukana = sPoleSortowania;

    // The caller's transaction (the session's main one from the menu).
    if (dmMain)
        dmMain->vPrzydzielDane(queData, dmMain->dbGlowna, transakcja ? transakcja : dmMain->tsnGlowna, false);
    // The procedure yields its rows in this order (account, document, line), so the list asks
    // for no sort of them and its first screen comes before the rest is computed.
    queData->setSql({QStringLiteral("SELECT * FROM JV_WYKAZ_DEKRETOW_NA_KONTACH(:par,0,0) WHERE BILANSOWE=1"), QString()});
    // A failed opening is reported but does not stop the construction. The dataset then stays
    // closed, and FormActivate tries again.
    try {
        queData->paramByName(QStringLiteral("par")).setAsString(sWarunek);
        qz::vOtworzZMaskami(queData);
    } catch (const std::exception &e) {
        ui::showMessage(this, QStringLiteral("frmWykazDekretow->actSQL(...) \n\n") + TdmMain::sOpisBledu(e));
    }
    if (dmMain)
        dmMain->vUpdateSQL(this, queData->sql());
    move(0, 0);
}

TfrmWykazDekretow::~TfrmWykazDekretow()
{
    // Qt drops connections to this object only in the QObject destructor, after the members of
    // this class are gone. A dataChanged sent in between would reach the handler with its field
    // maps already destroyed.
    disconnect(dscDane, nullptr, this, nullptr);
    // Another window may have taken over the global pointer; it is cleared only if it still means
    // this one.
    if (frmWykazDekretow == this)
        frmWykazDekretow = nullptr;
}

// Rebuilds the first line of the statement from the current criteria and reopens the list.
// Analytic accounts without summing, balance accounts and unbooked postings give "SELECT * FROM
// JV_WYKAZ_DEKRETOW_NA_KONTACH(:par,0,0) WHERE BILANSOWE=1 AND ZAKSIEGOWANY=0".
void TfrmWykazDekretow::vNarrow()
{
    const int iTyp = rgTypKonta->itemIndex() == 1 ? 1 : 0;
    const int iSuma = rgSumowanie->itemIndex() == 1 ? 1 : 0;
    QString sLinia = QStringLiteral("SELECT * FROM JV_WYKAZ_DEKRETOW_NA_KONTACH(:par,%1,%2)").arg(iTyp).arg(iSuma);
    QStringList warunki;
    if (iBilansowe != -1)
        warunki << QStringLiteral("BILANSOWE=") + QString::number(iBilansowe);
    if (iKsiegowane != -1)
        warunki << QStringLiteral("ZAKSIEGOWANY=") + QString::number(iKsiegowane);
    // The user's filter takes part only when one is chosen and its condition is not blank; a blank
    // text would leave a dangling AND.
    if (m_filtr.iId > 0 && !m_filtr.sWarunek.trimmed().isEmpty())
        warunki << m_filtr.sWarunek;
    // With no criterion at all the WHERE is left out too.
    if (!warunki.isEmpty())
        sLinia += QStringLiteral(" WHERE ") + warunki.join(QStringLiteral(" AND "));
    // An ID set beforehand has priority. Otherwise the current row is taken, and this must happen
    // before the dataset closes.
    if (iIDPowrotu < 1)
        iIDPowrotu = qz::iIDBiezacy(queData, 0);
    queData->disableControls();
    try {
        queData->close();
        QStringList &sql = queData->sql();
        // The line is added first if the statement is empty, so that index 0 exists. The order in
        // the next line, if there is one, stays as the last title click left it.
        if (sql.isEmpty())
            sql << QString();
        sql[0] = sLinia;
        queData->paramByName(QStringLiteral("par")).setAsString(sWarunek);
        qz::vOtworzZMaskami(queData);
        // The remembered posting may not meet the new criteria; the list then starts at its first
        // row.
        if (iIDPowrotu > 0 && !queData->locate(QStringLiteral("ID"), iIDPowrotu))
            queData->first();
    } catch (const std::exception &e) {
        ui::showMessage(this, QStringLiteral("frmWykazDekretow->actSQL(...) \n\n") + TdmMain::sOpisBledu(e));
    }
    // Forgotten after use, so the next call takes the row current at that time. This and the line
    // below are also reached after a reported error, which keeps the controls from staying
    // disabled.
    iIDPowrotu = 0;
    queData->enableControls();
}

// Goes through the full rebuild, so the criteria, the order and the current row survive a refresh.
void TfrmWykazDekretow::vOdswiez()
{
    vNarrow();
}

// Sorts by the clicked column, then by document in the same direction, then by line. LP stays
// ascending even in a descending sort, so the lines of one document read from the top down.
// KWOTA_WN descending without the number setting gives "ORDER BY KWOTA_WN DESC, INDEKS_RDOK DESC,
// LP ASC".
QString TfrmWykazDekretow::sKolejnosc(const QString &sPole, bool bTekst, bool bRosnaco, bool bNumer, bool bMaska)
{
    const QString k = bRosnaco ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    const QString sDok = bNumer ? CStanListy::sPoPolsku(QStringLiteral("NUMER_DOK")) : QStringLiteral("INDEKS_RDOK");
    QString sPierwszy;
    // The number column is ordered by the document's index when neither the number setting nor a
    // mask is in force. In the other cases a text column is compared in upper case and the rest go
    // in by their bare name.
    if (sPole == QLatin1String("NUMER_DOK") && !bNumer && !bMaska)
        sPierwszy = QStringLiteral("INDEKS_RDOK");
    else if (bTekst)
        sPierwszy = CStanListy::sPoPolsku(QStringLiteral("UPPER(") + sPole + QLatin1Char(')'));
    else
        sPierwszy = sPole;
    return QStringLiteral("ORDER BY ") + sPierwszy + k + QStringLiteral(", ") + sDok + k + QStringLiteral(", LP ASC");
}

void TfrmWykazDekretow::vKliknietoTytul(ui::GridColumn *kolumna)
{
    if (!kolumna)
        return;
    // A copy of the column, since it is used again after the dataset has been closed and reopened.
    ui::GridColumn kol = *kolumna;
    // Only the query's own columns go into the order line.
    const fb::Field *pole = queData->active() ? queData->findField(kol.fieldName) : nullptr;
    if (!pole)
        return;
    // The field goes with the dataset's closing: what the order needs of it is read now.
    const bool bTekstowe = qz::bPoleTekstowe(pole);
    // Called while sPoleSortowania still names the previous column, which it is given for
    // comparison; the direction in bRosnaco is read later, when the order line is built.
    bKliknieto(kol.fieldName, sPoleSortowania);
    iIDPowrotu = qz::iIDBiezacy(queData, 0);
    // The search text belonged to the column sorted before, so it is dropped before the search
    // moves to the new one.
    edtTekst->clear();
    sTekst.clear();
    sUserTekst.clear();
    queData->disableControls();
    try {
        queData->close();
        QStringList &sql = queData->sql();
        // The order has its place in the second line; the statement is padded so that index 1
        // exists. The first line, with the criteria, is left alone.
        while (sql.size() < 2)
            sql << QString();
        sql[1] = sKolejnosc(kol.fieldName, bTekstowe, bRosnaco, bNumerRdok(), bMaskaDok());
        queData->paramByName(QStringLiteral("par")).setAsString(sWarunek);
        qz::vOtworzZMaskami(queData);
        if (iIDPowrotu > 0 && !queData->locate(QStringLiteral("ID"), iIDPowrotu))
            queData->first();
    } catch (const std::exception &e) {
        ui::showMessage(this, QStringLiteral("dmFinanse->grdTitleClick() \n\n") + TdmMain::sOpisBledu(e));
    }
    iIDPowrotu = 0;
    queData->enableControls();
    // The new column is recorded even when the reopening failed and the error was shown.
    sPoleSortowania = kol.fieldName;
    vUstawSzukanie(&kol);
}

// Opens or closes the details panel. It is filled at once on opening, because changes of row were
// not followed while it was hidden.
void TfrmWykazDekretow::vSzczegoly()
{
    const bool bPokaz = pnlPodglad->isHidden();
    vPokazPodglad(bPokaz);
    if (bPokaz)
        vPokazSzczegoly();
}

// Copies the current row into the panel. With no row, or when the result lacks a field, the text
// is emptied and the box unticked, so nothing of an earlier row remains.
void TfrmWykazDekretow::vPokazSzczegoly()
{
    const bool bWiersz = queData->active() && !queData->isEmpty();
    for (auto it = m_szczegoly.begin(); it != m_szczegoly.end(); ++it) {
        const fb::Field *pole = bWiersz ? queData->findField(it.key()) : nullptr;
        it.value()->setText(pole ? pole->displayText() : QString());
        // Setting a text leaves the cursor at its end; moving it back shows long texts from their
        // beginning.
        it.value()->setCursorPosition(0);
    }
    for (auto it = m_znaczniki.begin(); it != m_znaczniki.end(); ++it) {
        const fb::Field *pole = bWiersz ? queData->findField(it.key()) : nullptr;
        // Only the value 1 ticks the box; NULL and any other number leave it empty.
        it.value()->setChecked(pole && !pole->isNull() && pole->asInteger() == 1);
    }
}

// Puts together the texts that describe the printout. Their order matters: the condition, the
// range, the filter's description and the summing flag come first and end with PARAMS_END; after
// that follow the sorting, the month line and the criteria in words.
void TfrmWykazDekretow::vBudujParametryWydruku()
{
    QStringList *l = lstWydruk;
    l->clear();
    // isHidden tells whether the group itself was hidden, which happens for synthetic accounts;
    // the summing flag is then "0" whatever item it holds.
    const bool bSumowanie = !rgSumowanie->isHidden();
    *l << sWarunek << sZakres << sOpisFiltra
       << (bSumowanie ? QString::number(rgSumowanie->itemIndex() == 1 ? 1 : 0) : QStringLiteral("0"))
       << QStringLiteral("PARAMS_END");
    // Without the main module the list ends at PARAMS_END.
    if (!dmMain)
        return;
    dmMain->vDodajWydrukSortowanie(l, grdGrid, sPoleSortowania, bRosnaco);
    dmMain->vDodajWydrukMiesiacZamk(l);
    // Gives the chosen item's text in capitals, or an empty text when nothing is chosen. Item 2 of
    // the booking group makes the line "Dekrety ZAKSIĘGOWANE".
    auto wybor = [](TQZGrupaWyboru *g) {
        const int i = g->itemIndex();
        return i >= 0 && i < g->pozycje().size() ? g->pozycje().at(i).toUpper() : QString();
    };
    *l << QStringLiteral("Dekrety ") + wybor(rgKsiegowane) << QStringLiteral("Konta ") + wybor(rgBilansowe)
       << QStringLiteral("Rodzaj konta ") + wybor(rgTypKonta);
    if (bSumowanie)
        *l << QStringLiteral("Sumowanie ") + wybor(rgSumowanie);
    // The filter's description may come back null and is then left out. Its lines are copied into
    // the list, and the returned object is freed at the end of the statement.
    if (m_filtr.iId > 0)
        if (std::unique_ptr<QStringList> filtr = dmMain->BuildUserDefFilter(m_filtr.iId))
            *l << *filtr;
}

// The list is built anew at each call, so the printout gets the criteria and sorting in force at
// that moment.
void TfrmWykazDekretow::vDrukuj()
{
    vBudujParametryWydruku();
    if (dmRep)
        dmRep->ShowSelectWindow(this, this, queData, lstWydruk);
}

void TfrmWykazDekretow::vHelp()
{
    if (dmMain)
        dmMain->ShowHelpWindow(this, QStringLiteral("HTML/J_V/WykazDekretow.html"));
}

void TfrmWykazDekretow::FormActivate()
{
    TfrmQZZest::FormActivate();
    // The list is reopened only if it is closed, for example after a failed opening; coming back
    // to an open list costs no query.
    if (!queData->active())
        vNarrow();
}

void TfrmWykazDekretow::resizeEvent(QResizeEvent *event)
{
    // The base must go first, since it sets the width limits that are lifted below; in the other
    // order they would return at each resize.
    TfrmQZZest::resizeEvent(event);
    // Four groups share the row by their stretch, each at least as wide as its items' texts:
    // the base's half-width booking group would cover the others.
    rgKsiegowane->setMinimumWidth(0);
    // QWIDGETSIZE_MAX is Qt's value for no upper limit.
    rgKsiegowane->setMaximumWidth(QWIDGETSIZE_MAX);
}

// The calling window is enabled again only if this one was opened on its behalf; opened from the
// menu, it has nothing to release.
void TfrmWykazDekretow::closing()
{
    TfrmQZZest::closing();
    if (bDlaWywolujacego && m_wlasciciel)
        m_wlasciciel->setEnabled(true);
}
