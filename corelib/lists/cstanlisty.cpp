#include "corelib/lists/cstanlisty.h"

#include <fb/field.h>

void CStanListy::vZerujListe()
{
    bRosnaco = true;
    sSzukana.clear();
    sPolaCheckbox.clear();
    vCzyscSzukanie();
}

void CStanListy::vCzyscSzukanie()
{
    sTekst.clear();
    sUserTekst.clear();
}

void CStanListy::vUstawSzukana(const QString &sPole)
{
    sSzukana = sPole;
    vCzyscSzukanie();
}

bool CStanListy::bKliknieto(const QString &sPole)
{
    return bKliknieto(sPole, sSortuj);
}

bool CStanListy::bKliknieto(const QString &sPole, const QString &sPorownaj)
{
    m_sSortujPrzed = sSortuj;
    m_bRosnacoPrzed = bRosnaco;
    bRosnaco = sPole == sPorownaj ? !bRosnaco : true;
    sSortuj = sPole;
    return bRosnaco;
}

void CStanListy::vCofnijSortowanie()
{
    sSortuj = m_sSortujPrzed;
    bRosnaco = m_bRosnacoPrzed;
}

void CStanListy::vSortujWedlug(const fb::Field *pole, const QString &sPole)
{
    bKliknieto(sPole, sSzukana);
    sSortowanie = sKlauzula(pole, sPole, bRosnaco);
}

QString CStanListy::sLiniaWarunku(const QString &sWlasny) const
{
    const bool bFiltr = m_filtr.bWlaczony();
    if (!sWlasny.isEmpty())
        return QStringLiteral("WHERE ") + sWlasny + QLatin1Char(' ')
               + (bFiltr ? QStringLiteral("AND (") + m_filtr.sWarunek + QStringLiteral(") ") : QString());
    return m_filtr.sLiniaWarunku();
}

bool CStanListy::bPoleTekstowe(const fb::Field *pole)
{
    return pole && (pole->type() == fb::FieldType::String || pole->type() == fb::FieldType::Memo);
}

QString CStanListy::sPoPolsku(const QString &sWyrazenie)
{
    return sWyrazenie + QStringLiteral(" COLLATE PXW_PLK");
}

QString CStanListy::sPorzadekSql(const QString &sWyrazenie, bool bTekst, bool bRosnaco)
{
    const QString sKierunek = bRosnaco ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    if (bTekst)
        return sPoPolsku(QStringLiteral("UPPER(") + sWyrazenie + QLatin1Char(')')) + sKierunek;
    return sWyrazenie + sKierunek;
}

QString CStanListy::sKlauzula(const fb::Field *pole, const QString &sWyrazenie, bool bRosnaco)
{
    return QStringLiteral("ORDER BY ") + sPorzadekSql(sWyrazenie, bPoleTekstowe(pole), bRosnaco);
}

bool CStanListy::bWpiszLinie(QStringList &linie, int iLinia, const QString &sTekst, int iLinii)
{
    if (linie.size() != iLinii || iLinia < 0 || iLinia >= iLinii)
        return false;
    linie[iLinia] = sTekst;
    return true;
}
