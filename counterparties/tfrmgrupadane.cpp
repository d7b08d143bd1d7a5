/*
 * Edits the name of one counterparty group and shows where in the tree it lies. The constructor
 * works on the group data set of dmKontr, so that module must exist before the form is made. The
 * parent given to it serves three purposes: the path label, ID_NAD of a new row and the search for
 * siblings of the same name.
 */
#include "tfrmgrupadane.h"

#include "tdmkontr.h"

#include "corelib/session/sesja.h"
#include "corelib/session/teksty.h"

#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <ui/messagebox.h>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

TfrmGrupaDane *frmGrupaDane = nullptr;

TfrmGrupaDane::TfrmGrupaDane(QWidget *owner, bool bEdycja, int iIdNad)
    : TEdytorKontr(owner, QStringLiteral("TfrmGrupaDane"), dmKontr->queGrupyKontr, dmKontr->dscGrupyKontr, bEdycja),
      m_idNad(iIdNad)
{
    frmGrupaDane = this;
    m_rozmiar = QSize(420, 120);
    lblSciezka = ui::named(new QLabel(sSciezka(iIdNad), this), QStringLiteral("lblSciezka"));
    vZbuduj({{"edtNazwa", QStringLiteral("Nazwa : "), "NAZWA", 30}});
    m_siatka->addWidget(lblSciezka, 1, 0, 1, 4);
    vOtworz();
    setCaption(bEdycja ? QStringLiteral("Grupa kontrahentów : ") + m_zbior->fieldByName(QStringLiteral("NAZWA")).asString()
                       : QStringLiteral("Nowa grupa kontrahentów"));
}

// Clears the global only if it still points here, since a form created later has taken it over.
TfrmGrupaDane::~TfrmGrupaDane()
{
    if (frmGrupaDane == this)
        frmGrupaDane = nullptr;
}

// Climbs from the given group through ID_NAD, putting each name in front: B under A gives
// "Wszystkie>A>B>", and 0 gives "Wszystkie>" alone. The limit of 100 steps ends the climb even if
// the parents form a loop.
QString TfrmGrupaDane::sSciezka(int iIdNad)
{
    QString s;
    int id = iIdNad;
    for (int krok = 0; krok < 100 && id != 0; ++krok) {
        auto q = CSesja::sqlOtworz(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                                    QStringLiteral("SELECT ID,ID_NAD,NAZWA FROM KL_KONTAKT_GRUPA WHERE ID = ?"), {id}, false);
        if (!q || q->eof() || q->field(0).asInteger() == 0)
            break;
        s = q->field(2).asString() + QStringLiteral(">") + s;
        id = q->field(1).asInteger();
    }
    return QStringLiteral("Wszystkie>") + s;
}

void TfrmGrupaDane::vNowyWiersz()
{
    m_zbior->fieldByName(QStringLiteral("ID_NAD")).setValue(m_idNad);
}

QStringList TfrmGrupaDane::bledy()
{
    const QString sNazwa = edycja("edtNazwa")->text();
    if (sNazwa.isEmpty())
        return {QStringLiteral(" Pole nazwa grupy nie może być puste")};
    // The same name is allowed under another parent. The edited group is excluded by its ID, a new
    // one uses -1.
    auto s = CSesja::sqlOtworz(sesjaMain()->dbGlowna, sesjaMain()->tsnGlowna,
                                QStringLiteral("SELECT COUNT(*) FROM KL_KONTAKT_GRUPA WHERE ID_NAD = ? AND ID <> ? AND NAZWA = ?"),
                                {m_idNad, m_edycja ? m_id : -1, sNazwa}, false);
    if (s && s->field(0).asInteger() > 0)
        return {QStringLiteral(" Pole nazwa grupy nie może być unikalne")};
    return {};
}

// A failed commit is shown to the user and reported as false instead of letting the exception out.
bool TfrmGrupaDane::bZatwierdz()
{
    try {
        dmKontr->vZatwierdz(sesjaMain()->tsnGlowna);
        return true;
    } catch (const std::exception &e) {
        ui::MessageBox::show(this, QStringLiteral("Błąd zapisu danych"), CTeksty::sOpisBledu(e),
                             ui::MessageBox::Icon::Warning);
        return false;
    }
}
