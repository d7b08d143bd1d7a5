/*
 * Edits one bank account row on top of the shared editor TEdytorKontr. The constructor describes
 * the text fields to the base, opens the row and ties the two radio buttons to DOMYSLNE by hand,
 * as they aren't among those fields. The overrides supply what is particular to an account: the
 * default flag and the owner of a new row, and the messages about a missing or repeated number and
 * a missing bank name.
 */
#include "tfrmbankkontodane.h"

#include "corelib/session/sesja.h"

#include <fb/datasource.h>
#include <fb/query.h>
#include <fb/sql.h>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>

// The order of steps matters: the group is made before vZbuduj, which receives it, edycja() can
// find an edit only after vZbuduj, and DOMYSLNE is read only after vOtworz.
TfrmBankKontoDane::TfrmBankKontoDane(QWidget *owner, const QString &sSkrot, int iIdKontrahenta, bool bEdycja,
                                     fb::Query *zbior, fb::DataSource *zrodlo)
    : TEdytorKontr(owner, QStringLiteral("TfrmBankKontoDane"), zbior, zrodlo, bEdycja), m_kontrahent(iIdKontrahenta)
{
    auto *grupa = ui::named(new QGroupBox(QStringLiteral(" Domyślny "), this), QStringLiteral("rgDomyslne"));
    rbTak = ui::named(new QRadioButton(QStringLiteral("TAK"), grupa), QStringLiteral("rbTak"));
    rbNie = ui::named(new QRadioButton(QStringLiteral("NIE"), grupa), QStringLiteral("rbNie"));
    auto *l = new QHBoxLayout(grupa);
    l->addWidget(rbTak);
    l->addWidget(rbNie);
    l->addStretch(1);
    vZbuduj({{"edtNazwa", QStringLiteral("Nazwa banku"), "NAZWA", 60},
             {"edtKonto", QStringLiteral("Numer konta"), "KONTO", 60},
             {"edtKod", QStringLiteral("Kod Pocztowy :"), "KOD_POCZT", 6},
             {"edtPoczta", QStringLiteral("Poczta"), "POCZTA", 60},
             {"edtMiejscowosc", QStringLiteral("Miejscowość :"), "MIEJSCOWOSC", 60},
             {"edtUlica", QStringLiteral("Ulica : "), "ULICA", 60},
             {"edtBudynek", QStringLiteral("Nr"), "BUDYNEK", 10},
             {"edtLokal", QStringLiteral("Lokal"), "LOKAL", 10}},
            grupa);
    // The choice of the default account follows the address, before the save and cancel buttons.
    QWidget::setTabOrder(edycja("edtLokal"), rbTak);
    // Each call links one pair, so the chain edtLokal, rbTak, rbNie, btnZapisz is built from its
    // start.
    QWidget::setTabOrder(rbTak, rbNie);
    QWidget::setTabOrder(rbNie, btnZapisz);
    m_rozmiar = QSize(560, 230);
    // A whole account number of 26 digits in its groups shows at once.
    QLineEdit *konto = edycja("edtKonto");
    // The sample has 2 + 6 * 4 = 26 digits with spaces between groups; its width in the current
    // font plus 16 pixels is used, but at least 220.
    konto->setMinimumWidth(
        std::max(220, konto->fontMetrics().horizontalAdvance(QStringLiteral("00 0000 0000 0000 0000 0000 0000")) + 16));
    setCaption(QStringLiteral("Kontrahent : ") + sSkrot + QStringLiteral(" edycja konta bankowego."));
    vOtworz();
    // Any value other than 1 selects NIE.
    const bool bDomyslne = m_zbior->fieldByName(QStringLiteral("DOMYSLNE")).asInteger() == 1;
    (bDomyslne ? rbTak : rbNie)->setChecked(true);
    auto zapisz = [this](int w) {
        if (m_zrodlo->edit())
            m_zbior->fieldByName(QStringLiteral("DOMYSLNE")).setValue(w);
    };
    // clicked comes from the user's action and not from the setChecked above, so opening the form
    // doesn't put the record into edit mode.
    connect(rbTak, &QRadioButton::clicked, this, [zapisz] { zapisz(1); });
    connect(rbNie, &QRadioButton::clicked, this, [zapisz] { zapisz(0); });
}

// A new account starts as not the default, the same 0 that NIE writes.
void TfrmBankKontoDane::vNowyWiersz()
{
    m_zbior->fieldByName(QStringLiteral("DOMYSLNE")).setValue(0);
}

// The owner is set for a new row only; an edited account stays with its counterparty.
void TfrmBankKontoDane::vPrzedZapisem(bool bNowy)
{
    if (bNowy)
        m_zbior->fieldByName(QStringLiteral("ID_KONTR")).setValue(m_kontrahent);
}

// Gathers the messages instead of stopping at the first. Each one moves the focus, so when both
// number and name are missing the cursor ends in edtNazwa.
QStringList TfrmBankKontoDane::bledy()
{
    QStringList l;
    fb::Field &konto = m_zbior->fieldByName(QStringLiteral("KONTO"));
    if (konto.isNull()) {
        l << QStringLiteral(". Brak numeru konta bankowego!\n");
        edycja("edtKonto")->setFocus();
    } else {
        const QString sKonto = konto.asString();
        // The edited row is left out by its ID, or it would clash with itself; -1 stands in for a
        // new row. The number is compared as typed, so the same digits grouped differently count
        // as another number.
        auto s = CSesja::sqlOtworz(m_zbior->database(), m_zbior->transaction(),
                                    QStringLiteral("SELECT COUNT(*) FROM KL_BANK_KONTO WHERE ID <> ? AND KONTO = ?"),
                                    {m_edycja ? m_id : -1, sKonto}, false);
        if (s && s->field(0).asInteger() > 0) {
            QString sLinia = QStringLiteral(". Podane konto już występuje w kartotece kont bankowych!\n");
            // Several rows may hold the number; the one with the lowest ID is named. Without a
            // result the message goes out with no name.
            auto w = CSesja::sqlOtworz(m_zbior->database(), m_zbior->transaction(),
                                        QStringLiteral("SELECT FIRST 1 k.KOD_JV, k.PELNA FROM KL_KONTAKT k JOIN KL_BANK_KONTO b "
                                                       "ON b.ID_KONTR = k.ID WHERE b.KONTO = ? AND b.ID <> ? ORDER BY b.ID"),
                                        {sKonto, m_edycja ? m_id : -1}, false);
            if (w && !w->eof())
                sLinia += QStringLiteral("\n ") + w->field(0).asString() + QStringLiteral(" - ") + w->field(1).asString()
                          + QStringLiteral("\n\n");
            l << sLinia;
            edycja("edtKonto")->setFocus();
        }
    }
    if (m_zbior->fieldByName(QStringLiteral("NAZWA")).isNull()) {
        l << QStringLiteral(". Brak nazwy banku!\n");
        edycja("edtNazwa")->setFocus();
    }
    return l;
}
