/*
 * Asks for a range of characters of the account symbol and for a set of synthetic accounts, and
 * returns both as text. The constructor fills the fields and ticks the accounts from the texts it
 * is given; sStart, sEnd and sKontaSynt read the controls back in the same form. The list rows and
 * m_ids run in parallel, so a row's index leads to its account ID.
 */
#include "tfrmwyborwarunekagr.h"

#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"

#include <fb/sql.h>
#include <ui/actions.h>
#include <ui/mdi.h>
#include <ui/messagebox.h>

#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSet>
#include <QVBoxLayout>

TfrmWyborWarunekAgr::TfrmWyborWarunekAgr(QWidget *owner, const QString &sStartTekst, const QString &sEndTekst,
                                         const QString &sKonta)
    : TfrmQZWybor(owner)
{
    setObjectName(QStringLiteral("frmWyborWarunekAgr"));
    setWindowTitle(QStringLiteral("Wybór warunków agregacji"));
    edtStart = ui::named(new QLineEdit(pnlWybor), QStringLiteral("edtStart"));
    edtEnd = ui::named(new QLineEdit(pnlWybor), QStringLiteral("edtEnd"));
    // Both positions accept whole numbers from 0 to 60 when typed.
    for (QLineEdit *e : {edtStart, edtEnd}) {
        e->setValidator(new QIntValidator(0, 60, e));
        e->setMaximumWidth(60);
    }
    // Blank texts open the dialog with the widest usual range, 1 to 60.
    edtStart->setText(sStartTekst.trimmed().isEmpty() ? QStringLiteral("1") : sStartTekst.trimmed());
    edtEnd->setText(sEndTekst.trimmed().isEmpty() ? QStringLiteral("60") : sEndTekst.trimmed());
    lstSynt = ui::named(new QListWidget(pnlWybor), QStringLiteral("lstSynt"));
    lstSynt->setMinimumSize(360, 260);

    // A piece that is not a number becomes 0 here and ticks nothing, because the query below
    // returns only IDs above 0.
    QSet<int> wybrane;
    for (const QString &s : sKonta.split(QLatin1Char(','), Qt::SkipEmptyParts))
        wybrane.insert(s.trimmed().toInt());
    if (dmMain) {
        try {
            fb::Sql s(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna);
            s.setSql(QStringLiteral("SELECT ID, NUMER, NAZWA FROM JV_PLANKONT WHERE SYNTETYCZNE = 1 AND ID > 0 ORDER BY NUMER"));
            s.execQuery();
            while (s.open() && !s.eof()) {
                auto *pozycja = new QListWidgetItem(s.field(1).asString() + QStringLiteral("  -  ") + s.field(2).asString(), lstSynt);
                pozycja->setFlags(pozycja->flags() | Qt::ItemIsUserCheckable);
                const int id = s.field(0).asInteger();
                pozycja->setCheckState(wybrane.contains(id) ? Qt::Checked : Qt::Unchecked);
                // Appended in the same turn as the list item, and the list is not sorted
                // afterwards; reordering one without the other would return the wrong accounts.
                m_ids << id;
                s.next();
            }
            s.close();
        } catch (const std::exception &e) {
            ui::showMessage(this, CTeksty::sOpisBledu(e));
        }
    }
    auto *formularz = new QFormLayout;
    formularz->addRow(QStringLiteral(" Sumowanie symbolu konta od znaku "), edtStart);
    formularz->addRow(QStringLiteral("do znaku"), edtEnd);
    auto *uklad = new QVBoxLayout(pnlWybor);
    uklad->addLayout(formularz);
    uklad->addWidget(new QLabel(QStringLiteral(" Wybór kont syntetycznych : "), pnlWybor));
    uklad->addWidget(lstSynt, 1);
}

// Going through a number tidies the text: "07" gives "7", and an emptied field gives "0".
QString TfrmWyborWarunekAgr::sStart() const
{
    return QString::number(edtStart->text().trimmed().toInt());
}

QString TfrmWyborWarunekAgr::sEnd() const
{
    return QString::number(edtEnd->text().trimmed().toInt());
}

// The IDs come out in list order, that is by account number, whatever order the constructor
// received. IDs that matched no row are not returned. The check against m_ids keeps the index in
// range should a failed read leave the list one item longer.
QString TfrmWyborWarunekAgr::sKontaSynt() const
{
    QStringList ids;
    for (int i = 0; i < lstSynt->count() && i < m_ids.size(); ++i)
        if (lstSynt->item(i)->checkState() == Qt::Checked)
            ids << QString::number(m_ids[i]);
    return ids.join(QLatin1Char(','));
}
