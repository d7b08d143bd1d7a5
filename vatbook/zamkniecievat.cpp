#include "zamkniecievat.h"
#include "tdm.h"

#include "corelib/cdane.h"
#include "ledger/core/tdmfinanse.h"

#include <fb/sql.h>
#include <fb/transaction.h>
#include <sys/decimal.h>
#include <ui/messagebox.h>

#include <QDateTime>
#include <QMap>
#include <QStringList>
#include <vector>

namespace {

struct Przyjecie {
    int id = 0;
    int nr = 0;
    QDateTime data;
    sys::Decimal wartosc;
    QString magazyn;
};

struct SzablonPZ {
    QString magazyn, wn, ma;
};

QString tekstPola(const fb::Sql &q, const char *pole)
{
    const fb::SqlField f = q.fieldByName(QString::fromLatin1(pole));
    return f.isNull() ? QString() : f.asString().trimmed();
}

} // namespace

CZamkniecieVat::CZamkniecieVat(QWidget *owner)
    : m_owner(owner)
{
    hasloAwaryjne = [this] { return dmMain && dmMain->bOknoAwaria(m_owner); };
}

CZamkniecieVat::Stan CZamkniecieVat::stan() const
{
    Stan s;
    s.sDoZamkniecia = QStringLiteral("Zamknięty rok");
    if (!dmMain)
        return s;
    try {
        fb::Transaction tr(dmMain->dbGlowna);
        auto q = fb::executeQuery(dmMain->dbGlowna, &tr,
                                  QStringLiteral("SELECT ID, NAZWA, COALESCE(ZAVATOWANY, 0) FROM JV_ROK_OBRACHUNKOWY "
                                                 "WHERE ID > 0 ORDER BY ID"));
        bool bOtwarty = false;
        for (; !q->eof(); q->next()) {
            const int id = q->field(0).asInteger();
            const QString nazwa = q->field(1).asString();
            if (q->field(2).asInteger() == 1) {
                s.iOstatniZamkniety = id;
                s.sOstatniZamkniety = nazwa;
            } else if (!bOtwarty) {
                bOtwarty = true;
                s.iDoZamkniecia = id;
                s.sDoZamkniecia = nazwa;
            }
        }
        q->close();
        tr.commit();
    } catch (const std::exception &e) {
        ui::error(m_owner, QStringLiteral("Błąd"), TdmMain::sOpisBledu(e));
    }
    return s;
}

bool CZamkniecieVat::bZamknij()
{
    if (!dmMain || !dmFinanse)
        return false;
    if (dmMain->iPobierzUprawnienieOkna(sKlasaOkna()) < 1) {
        ui::error(m_owner, QStringLiteral("Brak uprawnień"), dmMain->sBrakDopisuEdycji);
        return false;
    }
    const Stan s = stan();
    if (s.iDoZamkniecia > 12)
        return false;
    if (ui::MessageBox::show(m_owner, QStringLiteral("Uwaga "),
                             QStringLiteral("Czy zamknąć miesiąc ") + s.sDoZamkniecia + QStringLiteral(" w Rejestrach VAT  ?"),
                             ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo)
        != ui::MessageBox::Button::Yes)
        return false;
    const bool bZamkniety = bZamknijMiesiac(s.iDoZamkniecia, s.sDoZamkniecia);
    if (DM)
        DM->vWczytajParametry();
    return bZamkniety;
}

bool CZamkniecieVat::bZamknijMiesiac(int iMiesiac, const QString &sNazwa)
{
    fb::Database *db = dmMain->dbGlowna;
    fb::Transaction tr(db);
    try {
        // The month's row is held for the whole closing: a second workstation closing or
        // reopening at the same time waits or is refused, and the state is read again here.
        {
            auto m = fb::executeQuery(db, &tr,
                                      QStringLiteral("SELECT COALESCE(ZAVATOWANY, 0) FROM JV_ROK_OBRACHUNKOWY WHERE ID = ? WITH LOCK"),
                                      {iMiesiac});
            const bool bOtwarty = !m->eof() && m->field(0).asInteger() == 0;
            m->close();
            auto w = fb::executeQuery(db, &tr,
                                      QStringLiteral("SELECT COUNT(*) FROM JV_ROK_OBRACHUNKOWY WHERE ID > 0 AND ID < ? "
                                                     "AND COALESCE(ZAVATOWANY, 0) = 0"),
                                      {iMiesiac});
            const bool bPierwszy = w->field(0).asInteger() == 0;
            w->close();
            if (!bOtwarty || !bPierwszy)
                throw BladDekretu(QStringLiteral("Stan miesięcy zmienił się na innym stanowisku; otwórz okno ponownie."));
        }

        // The receipts without a ledger document, from the source the parameters name.
        int iZXq = 0;
        {
            auto p = fb::executeQuery(db, &tr, QStringLiteral("SELECT FIRST 1 COALESCE(CZY_PZ_Z_XQ, 0) FROM RE_PARAMETRY"));
            iZXq = p->eof() ? 0 : p->field(0).asInteger();
            p->close();
        }
        const QString sTabela = iZXq == 1 ? QStringLiteral("XQ_DOKUMENTY") : QStringLiteral("RE_PZ");
        std::vector<Przyjecie> przyjecia;
        {
            auto q = fb::executeQuery(db, &tr,
                                      QStringLiteral("SELECT a.ID, a.NR_DOKUMENTU, a.DATA_DOKUMENTU, a.WARTOSC, m.NR_MAGAZYNU "
                                                     "FROM %1 a LEFT JOIN KL_MAGAZYNY m ON m.ID = a.ID_MAGAZYNU "
                                                     "WHERE a.ID_KODU_DOK = 1 AND a.ID_DOKUMENTU_JV IS NULL AND a.ID_OKRESU = ? "
                                                     "ORDER BY a.NR_DOKUMENTU, a.ID")
                                          .arg(sTabela),
                                      {iMiesiac});
            for (; !q->eof(); q->next()) {
                Przyjecie p;
                p.id = q->field(0).asInteger();
                p.nr = q->field(1).isNull() ? 0 : q->field(1).asInteger();
                p.data = q->field(2).isNull() ? QDateTime() : q->field(2).asDateTime();
                p.wartosc = q->field(3).isNull() ? sys::Decimal(0, 2) : q->field(3).asDecimal();
                p.magazyn = q->field(4).isNull() ? QString() : q->field(4).asString();
                przyjecia.push_back(p);
            }
            q->close();
        }
        std::vector<SzablonPZ> szablony;
        {
            auto q = fb::executeQuery(db, &tr,
                                      QStringLiteral("SELECT NR_MAGAZYNU, WZOR_WN, WZOR_MA FROM RE_TAB_DEKRETY_PZ "
                                                     "WHERE RODZAJ = '1' ORDER BY ID"));
            for (; !q->eof(); q->next())
                szablony.push_back({q->field(0).isNull() ? QString() : q->field(0).asString(), tekstPola(*q, "WZOR_WN"),
                                    tekstPola(*q, "WZOR_MA")});
            q->close();
        }

        // A warehouse without a template refuses the whole closing, naming its receipts:
        // closed, the month would keep them out of the ledger for good.
        QMap<QString, QStringList> bezSzablonu;
        for (const Przyjecie &p : przyjecia) {
            bool bJest = false;
            for (const SzablonPZ &t : szablony)
                bJest = bJest || t.magazyn == p.magazyn;
            if (!bJest)
                bezSzablonu[p.magazyn].append(QString::number(p.nr));
        }
        if (!bezSzablonu.isEmpty()) {
            tr.rollback();
            QStringList linie;
            for (auto it = bezSzablonu.cbegin(); it != bezSzablonu.cend(); ++it)
                linie << QStringLiteral("Brak w tablicy dekretacji szablonu dla magazynu ") + it.key()
                             + QStringLiteral(" (PZ nr ") + it.value().join(QStringLiteral(", ")) + QLatin1Char(')');
            ui::error(m_owner, QStringLiteral("Nie wszystkie PZ zostaną zaksięgowane !"),
                      linie.join(QLatin1Char('\n')) + QStringLiteral("\n\nMiesiąc ") + sNazwa
                          + QStringLiteral(" nie został zamknięty, nic nie zapisano."));
            return false;
        }

        int iDokument = 0;
        int iDekretow = 0;
        for (const Przyjecie &p : przyjecia) {
            const sys::Decimal kwota = p.wartosc.rescaled(2);
            bool bZaksiegowane = false;
            for (const SzablonPZ &t : szablony) {
                if (t.magazyn != p.magazyn || kwota.isZero())
                    continue;
                if (iDokument <= 0)
                    iDokument = dmFinanse->iWstawDokumentJV(db, &tr, iMiesiac, -1, 5, QStringLiteral("PZ"), przyjecia.front().data,
                                                            przyjecia.front().data, QStringLiteral("PZ bez faktur "), QString());
                dmFinanse->iWstawDekret(db, &tr, iDokument, t.wn, t.ma, kwota, QStringLiteral("PZ - bez faktur"), p.data,
                                        QDateTime(), QStringLiteral("PZ - ") + QString::number(p.nr), 0, QString());
                bZaksiegowane = true;
                ++iDekretow;
            }
            if (bZaksiegowane) {
                fb::executeImmediate(*db, tr, QStringLiteral("UPDATE %1 SET ID_DOKUMENTU_JV = ? WHERE ID = ?").arg(sTabela),
                                     {iDokument, p.id});
                if (poDekrecie)
                    poDekrecie(p.id);
            }
        }

        fb::executeImmediate(*db, tr,
                             QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET ZAVATOWANY = 1, DATA_ZAMKNIECIA_VAT = CURRENT_DATE "
                                            "WHERE ID = ?"),
                             {iMiesiac});
        tr.commit();
        dmMain->vZapisLog(QStringLiteral("VAT"),
                          QStringLiteral("Zamknięto miesiąc %1 w rejestrach VAT (użytkownik %2, dekretów PZ: %3)")
                              .arg(sNazwa, dmMain->PobierzUzytkownik())
                              .arg(iDekretow));
        if (przyjecia.empty())
            ui::MessageBox::show(m_owner, QStringLiteral("Uwaga"),
                                 QStringLiteral("Brak PZ do przeniesienia z wybranego m-ca: ") + QString::number(iMiesiac),
                                 ui::MessageBox::Icon::Information);
        ui::MessageBox::show(m_owner, QStringLiteral("Uwaga"),
                             QStringLiteral("Rejestr VAT został zamknięty!  Wszelkie zmiany w Rejestrze  \n z datą wcześniejszą  "
                                            "będą niemożliwe !"),
                             ui::MessageBox::Icon::Information);
        return true;
    } catch (const std::exception &e) {
        if (tr.inTransaction())
            tr.rollback();
        const QString sPowod =
            dynamic_cast<const BladDekretu *>(&e) ? static_cast<const BladDekretu &>(e).tekst() : TdmMain::sOpisBledu(e);
        ui::error(m_owner, QStringLiteral("Uwaga! "),
                  QStringLiteral("Nie utworzono dekretów do PZ  - Zamknięcie niepoprawne\n") + sPowod
                      + QStringLiteral("\nMiesiąc ") + sNazwa + QStringLiteral(" pozostaje otwarty, nic nie zapisano."));
        return false;
    }
}

bool CZamkniecieVat::bWycofaj()
{
    if (!dmMain)
        return false;
    if (dmMain->iPobierzUprawnienieOkna(sKlasaOkna()) < 3) {
        ui::error(m_owner, QStringLiteral("Brak uprawnień"),
                  QStringLiteral("Wycofanie zamknięcia miesiąca wymaga uprawnienia usuwania (co najmniej 3) do okna "
                                 "zamknięcia rejestrów VAT."));
        return false;
    }
    if (!hasloAwaryjne || !hasloAwaryjne()) {
        ui::error(m_owner, QStringLiteral("Błąd."), QStringLiteral("Nie dokonano wycofania z zamknięcia m-ca!"));
        return false;
    }
    const Stan s = stan();
    if (s.iOstatniZamkniety <= 0) {
        ui::MessageBox::show(m_owner, QStringLiteral("Uwaga"), QStringLiteral("Żaden miesiąc nie jest zamknięty w rejestrach VAT."),
                             ui::MessageBox::Icon::Information);
        return false;
    }
    if (ui::MessageBox::show(m_owner, QStringLiteral("Uwaga "),
                             QStringLiteral("Czy wycofujesz się z zamkniętego  miesiąca : ") + s.sOstatniZamkniety
                                 + QStringLiteral(" w Rejestrach VAT  ?"),
                             ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo)
        != ui::MessageBox::Button::Yes)
        return false;
    fb::Database *db = dmMain->dbGlowna;
    fb::Transaction tr(db);
    try {
        // Only the last closed month: no later month may have been closed meanwhile.
        auto m = fb::executeQuery(db, &tr,
                                  QStringLiteral("SELECT COALESCE(ZAVATOWANY, 0) FROM JV_ROK_OBRACHUNKOWY WHERE ID = ? WITH LOCK"),
                                  {s.iOstatniZamkniety});
        const bool bZamkniety = !m->eof() && m->field(0).asInteger() == 1;
        m->close();
        auto p = fb::executeQuery(db, &tr,
                                  QStringLiteral("SELECT COUNT(*) FROM JV_ROK_OBRACHUNKOWY WHERE ID > ? AND ZAVATOWANY = 1"),
                                  {s.iOstatniZamkniety});
        const bool bOstatni = p->field(0).asInteger() == 0;
        p->close();
        if (!bZamkniety || !bOstatni)
            throw BladDekretu(QStringLiteral("Stan miesięcy zmienił się na innym stanowisku; otwórz okno ponownie."));
        fb::executeImmediate(*db, tr,
                             QStringLiteral("UPDATE JV_ROK_OBRACHUNKOWY SET ZAVATOWANY = 0, DATA_ZAMKNIECIA_VAT = CURRENT_DATE "
                                            "WHERE ID = ?"),
                             {s.iOstatniZamkniety});
        tr.commit();
    } catch (const std::exception &e) {
        if (tr.inTransaction())
            tr.rollback();
        const QString sPowod =
            dynamic_cast<const BladDekretu *>(&e) ? static_cast<const BladDekretu &>(e).tekst() : TdmMain::sOpisBledu(e);
        ui::error(m_owner, QStringLiteral("Błąd"), QStringLiteral("Błąd zapisu ") + sPowod);
        return false;
    }
    dmMain->vZapisLog(QStringLiteral("VAT"), QStringLiteral("Wycofano zamknięcie miesiąca %1 w rejestrach VAT (użytkownik %2)")
                                                 .arg(s.sOstatniZamkniety, dmMain->PobierzUzytkownik()));
    if (DM)
        DM->vWczytajParametry();
    return true;
}
