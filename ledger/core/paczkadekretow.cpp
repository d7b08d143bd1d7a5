/*
 * Passes documents and postings to TdmFinanse's in-transaction routines, handing itself along so
 * that they can reuse what earlier calls looked up. What it keeps holds for one run of the
 * transaction, so every new start empties it. A new document goes through iDokument first, because
 * iDekret needs its ID.
 */
#include "paczkadekretow.h"

#include "tdmfinanse.h"

#include "corelib/session/sesja.h"

#include <fb/database.h>
#include <fb/transaction.h>

PaczkaDekretow::PaczkaDekretow(TdmFinanse *finanse, fb::Database *db, fb::Transaction *tr)
    : m_finanse(finanse), m_db(db), m_tr(tr), m_sUzytkownik(dmMain ? sesjaMain()->PobierzUzytkownik() : QString())
{
    // A transaction started anew holds no lock and sees only what was committed.
    if (tr)
        m_zStartu = QObject::connect(tr, &fb::Transaction::started, tr, [this] { vNowaPaczka(); });
}

PaczkaDekretow::~PaczkaDekretow()
{
    // The connection's context is the transaction, which may outlive the batch, while the slot
    // captures the batch itself. Left connected, the next start would call into a destroyed
    // object.
    QObject::disconnect(m_zStartu);
}

void PaczkaDekretow::vNowaPaczka()
{
    m_konta.clear();
    m_glowki.clear();
    m_lp.clear();
    m_okresy.clear();
    m_kody.clear();
    m_blokady.clear();
}

int PaczkaDekretow::iDokument(int iOkres, int iNumer, int iKodId, const QString &sPodrodzaj,
                              const QDateTime &tDataDokumentu, const QDateTime &tDataWprowadzenia, const QString &sOpis,
                              const QString &sImportInfo)
{
    return m_finanse->iDokumentWTransakcji(m_db, m_tr, iOkres, iNumer, iKodId, sPodrodzaj, tDataDokumentu,
                                           tDataWprowadzenia, sOpis, sImportInfo, this);
}

int PaczkaDekretow::iDekret(int iDokumentId, const QString &sWn, const QString &sMa, const sys::Decimal &kwota,
                            const QString &sTresc, const QDateTime &tDataOperacji, const QDateTime &tDataPlatnosci,
                            const QString &sNrRach, int iZaksiegowany, const QString &sParagraf)
{
    return m_finanse->iDekretWTransakcji(m_db, m_tr, iDokumentId, sWn, sMa, kwota, sTresc, tDataOperacji,
                                         tDataPlatnosci, sNrRach, iZaksiegowany, sParagraf, false, nullptr, this);
}
