// The ledger data module's statement services every statement window shares: the list of
// synthetic accounts, the document codes, the column totals and the totals panel.
#include "tdmfinanse.h"

#include "corelib/session/sesja.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <fb/sql.h>
#include <sys/formats.h>
#include <ui/dbgrid.h>
#include <ui/messagebox.h>

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace {

const QColor kInfo(0xFF, 0xFF, 0xE1);

} // namespace

// The returned ids run parallel to the list rows: row 0 is "WSZYSTKIE" with id 0, and row i
// belongs to ids[i]. The query takes only ids above 0, which keeps 0 free for that entry. After a
// read error the rows loaded so far remain.
QList<int> TdmFinanse::iListaSyntetycznych(QListWidget *lista)
{
    QList<int> ids;
    if (!lista)
        return ids;
    lista->hide();
    lista->clear();
    lista->addItem(QStringLiteral("WSZYSTKIE"));
    ids << 0;
    try {
        fb::Sql s(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna);
        s.setSql(QStringLiteral("SELECT ID, NUMER, NAZWA FROM JV_PLANKONT WHERE SYNTETYCZNE = 1 AND ID > 0 ORDER BY NUMER"));
        s.execQuery();
        while (s.open() && !s.eof()) {
            lista->addItem(s.field(1).asString() + QStringLiteral(" - ") + s.field(2).asString());
            ids << s.field(0).asInteger();
            s.next();
        }
        s.close();
    } catch (const std::exception &e) {
        vPokazBlad(QStringLiteral("iListaSyntetycznych"), e);
    }
    lista->show();
    return ids;
}

// Unlike the account list there is no entry for all; every code starts ticked instead. The ids
// match the rows one to one, and sZaznaczonyKodDok relies on that, so the list must not be sorted
// or edited afterwards.
QList<int> TdmFinanse::iListaKodDok(QListWidget *lista)
{
    QList<int> ids;
    if (!lista)
        return ids;
    lista->clear();
    try {
        fb::Sql s(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna);
        s.setSql(QStringLiteral("SELECT ID, KOD, OPIS FROM JV_KODY_DOK ORDER BY KOD"));
        s.execQuery();
        while (s.open() && !s.eof()) {
            auto *poz = new QListWidgetItem(s.field(1).asString() + QStringLiteral(" - ") + s.field(2).asString(), lista);
            poz->setFlags(poz->flags() | Qt::ItemIsUserCheckable);
            poz->setCheckState(Qt::Checked);
            ids << s.field(0).asInteger();
            s.next();
        }
        s.close();
    } catch (const std::exception &e) {
        vPokazBlad(QStringLiteral("iListaKodDok"), e);
    }
    return ids;
}

// With ids 3, 5 and 8 and the middle row unticked the result is "3,8". Nothing ticked gives an
// empty text, which a caller must handle before putting it into an SQL list.
QString TdmFinanse::sZaznaczonyKodDok(QListWidget *lista, const QList<int> &ids)
{
    QStringList wybrane;
    if (!lista)
        return {};
    for (int i = 0; i < lista->count() && i < ids.size(); ++i)
        if (lista->item(i)->checkState() == Qt::Checked)
            wybrane << QString::number(ids[i]);
    return wybrane.join(QLatin1Char(','));
}

// Gives one sum per requested column, in the same order. A column that is not found, an empty
// value and a closed data set all count as 0.
QList<sys::Decimal> TdmFinanse::sumyKolumn(fb::DataSet *zbior, const QStringList &pola)
{
    QList<sys::Decimal> sumy(pola.size(), sys::Decimal(0, 2));
    if (!zbior || !zbior->active())
        return sumy;
    QList<fb::Field *> kolumny;
    // Columns not found stay in the list as null, so that index i still means the same column in
    // kolumny and sumy.
    for (const QString &p : pola)
        kolumny << zbior->findField(p);
    // Summing moves the cursor through the whole set, so the user's row is remembered and
    // restored. Without a current row the cursor goes to the first one.
    const int iWiersz = zbior->recNo();
    zbior->disableControls();
    try {
        for (zbior->first(); !zbior->eof(); zbior->next())
            for (int i = 0; i < kolumny.size(); ++i)
                if (kolumny[i] && !kolumny[i]->isNull())
                    sumy[i] += kolumny[i]->asDecimal();
        if (iWiersz > 0)
            zbior->setRecNo(iWiersz);
        else
            zbior->first();
    } catch (...) {
        // Controls are switched back on before the error goes on; otherwise the grid would stay
        // frozen.
        zbior->enableControls();
        throw;
    }
    zbior->enableControls();
    return sumy;
}

QString TdmFinanse::sKwotaSumy(const sys::Decimal &kwota)
{
    return sys::formatNumber(QStringLiteral("### ### ### ##0.00"), kwota);
}

// The panel is rebuilt from nothing on each call. sOpisy and sPola are comma-separated lists
// paired by position, so a caption cannot contain a comma itself.
void TdmFinanse::vZestawieniePodsumowanie(QWidget *panel, fb::Query *zapytanie, const QString &sOpisy,
                                          const QString &sPola, int iSzerokosc)
{
    if (!panel)
        return;
    if (!bPokazSumaZest) {
        panel->hide();
        return;
    }
    panel->hide();
    // Only direct children are listed, because deleting a widget deletes its own children too; a
    // recursive list would hold pointers already freed.
    for (QWidget *w : panel->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        delete w;
    // Splitting an empty text in Qt gives a list with one empty element, not an empty list, which
    // would put one nameless column on the panel.
    QStringList opisy = sOpisy.isEmpty() ? QStringList() : sOpisy.split(QLatin1Char(','));
    QStringList pola = sPola.isEmpty() ? QStringList() : sPola.split(QLatin1Char(','));
    // Captions that do not pair with the columns give an empty panel.
    if (opisy.size() != pola.size())
        opisy = pola = QStringList();
    const QList<sys::Decimal> sumy = sumyKolumn(zapytanie, pola);
    QFont czcionka(QStringLiteral("Tahoma"));
    czcionka.setPointSize(7);
    // x is the left edge of the next column. With a width of 80 the columns start at 2 and 84, and
    // after two of them x is 166, which becomes the panel's minimum width.
    int x = 2;
    for (int i = 0; i < pola.size(); ++i) {
        auto *opis = new QLabel(opisy[i], panel);
        opis->setObjectName(QStringLiteral("lblSuma_") + pola[i]);
        opis->setFont(czcionka);
        opis->setAlignment(Qt::AlignCenter);
        opis->setGeometry(x, 2, iSzerokosc, 14);
        auto *pole = new QLineEdit(sKwotaSumy(sumy[i]), panel);
        pole->setObjectName(QStringLiteral("edtSuma_") + pola[i]);
        pole->setFont(czcionka);
        pole->setReadOnly(true);
        pole->setFocusPolicy(Qt::NoFocus);
        pole->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QPalette p = pole->palette();
        p.setColor(QPalette::Base, kInfo);
        pole->setPalette(p);
        pole->setGeometry(x, 17, iSzerokosc, 20);
        x += iSzerokosc + 2;
    }
    panel->setFixedHeight(40);
    panel->setMinimumWidth(x);
    panel->show();
}
