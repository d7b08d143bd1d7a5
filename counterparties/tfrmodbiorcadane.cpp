/*
 * Supplies the recipient's part of the row editor built on TEdytorKontr. The constructor describes
 * four input fields with their columns and opens the editor; the overrides then fill a new row's
 * keys, stamp who wrote it and when, and check the input. Each new row is tied to the counterparty
 * held in m_kontrahent, which also limits the uniqueness check.
 */
#include "tfrmodbiorcadane.h"

#include "corelib/session/sesja.h"

#include <fb/datasource.h>
#include <fb/query.h>
#include <fb/sql.h>

#include <QDateTime>
#include <QLineEdit>

TfrmOdbiorcaDane::TfrmOdbiorcaDane(QWidget *owner, const QString &sSkrot, int iIdKontrahenta, bool bEdycja,
                                   fb::Query *zbior, fb::DataSource *zrodlo)
    : TEdytorKontr(owner, QStringLiteral("TfrmOdbiorcaDane"), zbior, zrodlo, bEdycja), m_kontrahent(iIdKontrahenta)
{
    m_rozmiar = QSize(434, 264);
    vZbuduj({{"edtPlatnik", QStringLiteral("Kod odbiorcy"), "PLATNIK", 20},
             {"edtNazwa", QStringLiteral("Nazwa "), "NAZWA", 60},
             {"edtTelefon", QStringLiteral("Telefon"), "TELEFON", 60},
             {"edtOpis", QStringLiteral("Opis"), "OPIS", 256}});
    setCaption(QStringLiteral("Kontrahent : ") + sSkrot + QStringLiteral(" edycja odbiorcy."));
    // Has to come last: the input fields exist by now, m_kontrahent is set, and virtual calls made
    // from this constructor body already reach the overrides below.
    vOtworz();
}

void TfrmOdbiorcaDane::vNowyWiersz()
{
    m_zbior->fieldByName(QStringLiteral("ID")).setValue(-1);
    m_zbior->fieldByName(QStringLiteral("ID_KONTR")).setValue(m_kontrahent);
}

void TfrmOdbiorcaDane::vPrzedZapisem(bool bNowy)
{
    // Midnight of the local day, so the stamps carry a date without a time of day.
    const QDateTime dzis(QDate::currentDate(), QTime(0, 0));
    if (bNowy) {
        m_zbior->fieldByName(QStringLiteral("DATA_DODANIA")).setValue(dzis);
        m_zbior->fieldByName(QStringLiteral("DODAL")).setValue(sesjaMain()->PobierzUzytkownik());
    } else {
        // An existing row gets only the change stamp; who added it and when stays as it was.
        m_zbior->fieldByName(QStringLiteral("DATA_ZMIANY")).setValue(dzis);
        m_zbior->fieldByName(QStringLiteral("ZMIENIL")).setValue(sesjaMain()->PobierzUzytkownik());
    }
}

QStringList TfrmOdbiorcaDane::bledy()
{
    QStringList l;
    const QString sKod = edycja("edtPlatnik")->text();
    if (edycja("edtNazwa")->text().isEmpty())
        l << QStringLiteral(". Pole nazwa nie może być puste !\n");
    if (sKod.isEmpty()) {
        l << QStringLiteral(". Pole kod odbiorcy nie może być puste !\n");
    } else {
        // The row's own ID is excluded, or saving an unchanged code would clash with itself: for
        // counterparty 7 and row 12 only rows of 7 other than 12 are counted, and one match is
        // already an error.
        auto s = CSesja::sqlOtworz(m_zbior->database(), m_zbior->transaction(),
                                    QStringLiteral("SELECT COUNT(*) FROM KL_ODBIORCA WHERE ID_KONTR = ? AND ID <> ? AND PLATNIK = ?"),
                                    {m_kontrahent, m_id, sKod}, false);
        if (s && s->field(0).asInteger() > 0)
            l << QStringLiteral(". Pole kod odbiorcy musi być unikalne w ramach kontrahenta !\n");
    }
    return l;
}
