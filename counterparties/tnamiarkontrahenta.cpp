/*
 * Supplies the contact person's part of the row editor built on TEdytorKontr: three input fields,
 * the values a new row needs, and the check that contact and person are filled in. It also adds a
 * keyboard shortcut that passes deletion on to the counterparty card that opened the editor.
 */
#include "tnamiarkontrahenta.h"

#include "tedycjakontrahenta.h"

#include <fb/query.h>

#include <QAction>
#include <QKeySequence>
#include <QLineEdit>

TNamiarKontrahenta::TNamiarKontrahenta(QWidget *owner, const QString &sSkrot, int iIdKontrahenta, bool bEdycja,
                                       fb::Query *zbior, fb::DataSource *zrodlo)
    : TEdytorKontr(owner, QStringLiteral("TNamiarKontrahenta"), zbior, zrodlo, bEdycja), m_kontrahent(iIdKontrahenta)
{
    m_rozmiar = QSize(330, 129);
    vZbuduj({{"edtTyp", QStringLiteral("Typ namiaru :"), "TYP", 20},
             {"edtNamiar", QStringLiteral("Namiar osoby :"), "NAMIAR", 30},
             {"edtOsoba", QStringLiteral("Osoba kontaktowa"), "OSOBA", 40}});
    setCaption(QStringLiteral("Kontrahent : ") + sSkrot + QStringLiteral(" edycja kontaktu"));
    auto *usun = new QAction(this);
    usun->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // Works with the focus on any control inside this editor, but not elsewhere in the program.
    usun->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(usun);
    connect(usun, &QAction::triggered, this, [this] {
        // The cast gives null when the owner is gone or is not a counterparty card; the shortcut
        // then does nothing.
        if (auto *karta = qobject_cast<TEdycjaKontrahenta *>(m_owner.data()))
            karta->vUsunSzczegol(6);
    });
    vOtworz();
}

void TNamiarKontrahenta::vPrzedZapisem(bool bNowy)
{
    // Existing rows keep their counterparty and their DOMYSLNY value; only a new row receives both
    // here, DOMYSLNY starting at 0.
    if (!bNowy)
        return;
    m_zbior->fieldByName(QStringLiteral("ID_KONTAKTU")).setValue(m_kontrahent);
    m_zbior->fieldByName(QStringLiteral("DOMYSLNY")).setValue(0);
}

QString TNamiarKontrahenta::sNaglowekBledow() const
{
    return QStringLiteral(" Znaleziono następujące błędy w formularzu : \n\n");
}

QStringList TNamiarKontrahenta::bledy()
{
    QStringList l;
    if (edycja("edtNamiar")->text().isEmpty())
        l << QStringLiteral(". Brak namiaru na osobę !\n");
    if (edycja("edtOsoba")->text().isEmpty())
        l << QStringLiteral(". Brak danych osoby !\n");
    return l;
}
