// Texts of the database's named exceptions.
#include "cibwyjatek.h"

#include "corelib/session/bledybazy.h"
#include "corelib/session/teksty.h"

#include <fb/error.h>
#include <fb/sql.h>

CIBWyjatek::CIBWyjatek(TdmFinanse *owner, fb::Database *db, fb::Transaction *tr) : m_owner(owner), m_db(db), m_tr(tr) {}

QString CIBWyjatek::sKonfliktBlokady()
{
    return QStringLiteral("Dane są właśnie zmieniane przez innego użytkownika. Operacja nie została wykonana, "
                          "nic nie zapisano. Spróbuj ponownie za chwilę.");
}

QString CIBWyjatek::sTekstWyjatku(const std::exception &e)
{
    const auto *blad = dynamic_cast<const fb::Error *>(&e);
    if (!blad)
        return QString::fromUtf8(e.what());
    // An amount the ledger's columns cannot hold (a document's sum among them) is named.
    if (const QString sKwota = sKwotaPozaKolumna(e); !sKwota.isEmpty())
        return sKwota;
    // Two sessions writing one row: the engine's English text would tell the user nothing.
    if (blad->hasCode(fb::codes::lock_conflict) || blad->hasCode(fb::codes::deadlock)
        || blad->hasCode(fb::codes::update_conflict))
        return sKonfliktBlokady();
    // An engine refusal that is no exception of the database's rules is told in Polish through
    // the session's texts (its words go to the log); an exception keeps its own words.
    if (!blad->hasCode(fb::codes::except))
        return CTeksty::sOpisBledu(e);
    QString sWynik = blad->message();
    QString sTekst = sWynik;
    sTekst.remove(QLatin1Char('\r'));
    const QStringList linie = sTekst.split(QLatin1Char('\n'));
    if (linie.size() < 2 || !m_db || !m_tr)
        return sWynik;
    // The engine names a raised exception on the second line of its report.
    try {
        fb::Sql s(m_db, m_tr);
        s.setSql(QStringLiteral("SELECT RDB$MESSAGE FROM RDB$EXCEPTIONS WHERE RDB$EXCEPTION_NAME = ?"));
        s.params()[0].setValue(linie.at(1).trimmed());
        s.execQuery();
        if (s.open() && !s.eof() && !s.field(0).isNull())
            sWynik = s.field(0).asString();
        s.close();
    } catch (const std::exception &) {
        // The report's own text stands when the lookup fails.
    }
    return sWynik;
}
