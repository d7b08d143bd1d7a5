// Window rights and numbered special rights of the current user, read afresh at every question
// so a change made in the administration console applies to the next window or action.

#include "corelib/session/uprawnienia.h"
#include "corelib/session/sesja.h"

#include <fb/query.h>
#include <fb/sql.h>
#include <fb/transaction.h>

#include <ui/messagebox.h>

namespace {

// The session's administration transaction keeps the snapshot of its start; rights are read
// in a short transaction of their own, so a right changed in the administration console
// applies to the next window opened.
void ustawOdczyt(fb::Transaction &t)
{
    t.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait"),
                 QStringLiteral("read")});
    t.setDefaultAction(fb::Transaction::Action::Rollback);
}

} // namespace

int CUprawnienia::iPobierzUprawnienieOkna(const QString &sKlasaOkna)
{
    int poziom = 4;
    if (m_sesja.PobierzUzytkownikID() == 0)
        return poziom;
    try {
        fb::Transaction odczyt(m_sesja.dbRodzic);
        ustawOdczyt(odczyt);
        fb::Query zapytanie(&m_sesja);
        m_sesja.vPrzydzielDane(&zapytanie, m_sesja.dbRodzic, &odczyt, false);
        zapytanie.setSql(QStringLiteral("SELECT a.*, b.FORM FROM AD_FORM_WORK a, AD_FORM b "
                                        "WHERE a.ID_FORMY = b.ID AND a.ID_UZYTKOWNIKA = :UZYTKOWNIK_ID AND b.FORM = :FORM"));
        zapytanie.paramByName(QStringLiteral("UZYTKOWNIK_ID")).setValue(m_sesja.PobierzUzytkownikID());
        zapytanie.paramByName(QStringLiteral("FORM")).setValue(sKlasaOkna);
        zapytanie.open();
        if (zapytanie.isEmpty() || zapytanie[QStringLiteral("ID")].isNull()) {
            // No restriction for the user, but only for a window the catalogue knows: one
            // missing there could never be restricted, so it is refused.
            fb::Sql katalog(m_sesja.dbRodzic, &odczyt);
            katalog.setSql(QStringLiteral("SELECT FIRST 1 ID FROM AD_FORM WHERE FORM = ?"));
            katalog.params()[0].setValue(sKlasaOkna);
            katalog.execQuery();
            poziom = katalog.eof() ? -1 : 4;
            katalog.close();
        } else {
            poziom = zapytanie[QStringLiteral("PODGLAD")].asInteger() + zapytanie[QStringLiteral("EDYCJA")].asInteger()
                     + zapytanie[QStringLiteral("DOPIS")].asInteger() + zapytanie[QStringLiteral("USUWANIE")].asInteger() - 1;
        }
        zapytanie.close();
    } catch (...) {
        // An unanswered question refuses, like a row without any flag.
        poziom = -1;
    }
    return poziom;
}

bool CUprawnienia::bPrawoPodgladu(const QString &sKlasaOkna, QWidget *owner)
{
    if (iPobierzUprawnienieOkna(sKlasaOkna) >= 0)
        return true;
    ui::MessageBox::show(owner, QStringLiteral("Brak uprawnień"), sBrakPodgladu, ui::MessageBox::Icon::Error);
    return false;
}

QString CUprawnienia::sPobierzUprawnienieSpecjalne(int iNumer)
{
    QString tekst;
    if (m_sesja.PobierzUzytkownikID() <= 0)
        return tekst;
    const QString numer = QString::number(iNumer);
    try {
        fb::Transaction odczyt(m_sesja.dbRodzic);
        ustawOdczyt(odczyt);
        fb::Sql sql(m_sesja.dbRodzic, &odczyt);
        sql.setSql(QStringLiteral("SELECT b.ID, b.AKTYWNY, a.NUMER, a.NAZWA FROM AD_UPRAWNIENIA a, AD_UPRAWNIENIA_WORK b "
                                  "WHERE b.UPRAWNIENIE_ID = a.ID AND b.UZYTKOWNIK_ID = :UZYTKOWNIK_ID AND a.NUMER = :NUMER"));
        sql.paramByName(QStringLiteral("UZYTKOWNIK_ID")).setValue(m_sesja.PobierzUzytkownikID());
        sql.paramByName(QStringLiteral("NUMER")).setValue(iNumer);
        sql.execQuery();
        if (sql.eof() || sql.field(0).asInteger() <= 0)
            tekst = QStringLiteral("Aktualny użytkownik nie posiada uprawnienia o numerze ") + numer + QLatin1Char('.');
        else if (sql.field(1).asInteger() == 0)
            tekst = QStringLiteral("Aktualny użytkownik ma nieaktywne uprawnienie o numerze ") + numer
                    + QStringLiteral(".\n\n[") + sql.field(3).asString() + QLatin1Char(']');
        sql.close();
    } catch (...) {
        tekst = QStringLiteral("Wystąpił problem z pobraniem uprawnienia o numerze ") + numer + QLatin1Char('.');
    }
    return tekst;
}
