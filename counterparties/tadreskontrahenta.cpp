/*
 * Builds the editor for one additional address of a counterparty and opens its record. The
 * constructor lists the fields, titles the window and hands the delete shortcut over to the owning
 * card. The overrides then fill in what the form does not ask for, the default type and the link
 * to the counterparty, and collect messages for a missing town or postal code.
 */
#include "tadreskontrahenta.h"

#include "tedycjakontrahenta.h"

#include <fb/query.h>

#include <QAction>
#include <QKeySequence>

TAdresKontrahenta::TAdresKontrahenta(QWidget *owner, const QString &sSkrot, int iIdKontrahenta, bool bEdycja,
                                     fb::Query *zbior, fb::DataSource *zrodlo)
    : TEdytorKontr(owner, QStringLiteral("TAdresKontrahenta"), zbior, zrodlo, bEdycja), m_kontrahent(iIdKontrahenta)
{
    vZbuduj({{"edtTyp", QStringLiteral("Typ Adresu :"), "TYP", 20},
             {"edtKod", QStringLiteral("Kod Pocztowy :"), "KOD_POCZT", 6},
             {"edtPoczta", QStringLiteral("Poczta"), "POCZTA", 20},
             {"edtMiejscowosc", QStringLiteral("Miejscowość :"), "MIEJSCOWOSC", 30},
             {"edtUlica", QStringLiteral("Ulica : "), "ULICA", 30},
             {"edtBudynek", QStringLiteral("Nr"), "BUDYNEK", 6},
             {"edtLokal", QStringLiteral("Lokal"), "LOKAL", 6}});
    setCaption(QStringLiteral("Kontrahent : ") + sSkrot + QStringLiteral(" edycja adresu"));
    // Ctrl+Del deletes the card's current address, with the card's rights check and question.
    auto *usun = new QAction(this);
    usun->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    usun->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(usun);
    // The owner is looked up when the shortcut fires, not earlier. If it is null or some other
    // kind of widget, the cast gives null and nothing is deleted.
    connect(usun, &QAction::triggered, this, [this] {
        if (auto *karta = qobject_cast<TEdycjaKontrahenta *>(m_owner.data()))
            karta->vUsunSzczegol(1);
    });
    vOtworz();
}

void TAdresKontrahenta::vNowyWiersz()
{
    m_zbior->fieldByName(QStringLiteral("TYP")).setValue(QStringLiteral("Adres dodatkowy"));
}

void TAdresKontrahenta::vPrzedZapisem(bool bNowy)
{
    // An existing address keeps the counterparty it was saved with; just a new row needs the link.
    if (bNowy)
        m_zbior->fieldByName(QStringLiteral("ID_KONTAKTU")).setValue(m_kontrahent);
}

QStringList TAdresKontrahenta::bledy()
{
    QStringList l;
    if (m_zbior->fieldByName(QStringLiteral("MIEJSCOWOSC")).isNull())
        l << QStringLiteral(". Brak nazwy miejscowości !\n");
    if (m_zbior->fieldByName(QStringLiteral("KOD_POCZT")).isNull())
        l << QStringLiteral(". Brak kodu pocztowego !\n");
    return l;
}
