#include "importprzelewow.h"

#include "corelib/cdane.h"

#include <fb/savepoint.h>
#include <fb/sql.h>
#include <fb/transaction.h>
#include <sys/codepage.h>
#include <sys/settings.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>

namespace importprzelewow {

namespace {

const QString kNrFaktury = QStringLiteral("Import ");

QString sTylkoCyfry(const QString &t)
{
    QString c;
    for (const QChar z : t)
        if (z.isDigit() && z.unicode() < 128)
            c += z;
    return c;
}

QString sBezCudzyslowow(QString t)
{
    return t.remove(QLatin1Char('"'));
}

QString sTekstPliku(const QByteArray &b)
{
    if (b.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(b.mid(3));
    if (b.startsWith("\xFF\xFE") || b.startsWith("\xFE\xFF")) {
        QStringDecoder d(b.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        return d.decode(b.mid(2));
    }
    return sys::fromCp1250(b);
}

} // namespace

QString sSystemPlacowy()
{
    try {
        sys::Registry r(sys::Root::LocalMachine);
        if (r.openKeyReadOnly(QStringLiteral("\\Software\\Kelm\\Przelewy"))) {
            const QString s = r.readString(QStringLiteral("SystemPlacowy")).trimmed();
            if (!s.isEmpty())
                return s;
        }
    } catch (...) {
        // An unreadable setting names the usual source.
    }
    return QStringLiteral("VESMAR (DOS)");
}

QList<Linia> analizuj(const QString &sPlik, QString *blad)
{
    const QString sNazwa = QFileInfo(sPlik).fileName();
    auto odmowa = [&](int n, const QString &t) {
        if (blad)
            *blad = n > 0 ? QStringLiteral("Plik %1, wiersz %2: %3").arg(sNazwa).arg(n).arg(t)
                          : QStringLiteral("Plik %1: %2").arg(sNazwa, t);
        return QList<Linia>();
    };
    QFile f(sPlik);
    if (!f.open(QIODevice::ReadOnly))
        return odmowa(0, QStringLiteral("nie można go odczytać (%1).").arg(f.errorString()));
    QString tekst = sTekstPliku(f.readAll());
    tekst.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList wiersze = tekst.split(QLatin1Char('\n'));
    if (!wiersze.isEmpty() && wiersze.last().isEmpty())
        wiersze.removeLast(); // the line end of the last line
    if (wiersze.isEmpty())
        return odmowa(0, QStringLiteral("nie zawiera żadnego przelewu."));

    // Counterparties by symbol and their accounts by digits, read once.
    QHash<QString, int> kontrahenci;
    QHash<QString, QList<QPair<int, int>>> konta; // digits -> (account, counterparty)
    {
        fb::Sql s(dmMain->dbGlowna, dmMain->tsnGlowna);
        s.setSql(QStringLiteral("select ID, KOD_JV from KL_KONTAKT where KOD_JV is not null order by ID"));
        for (s.execQuery(); !s.eof(); s.next())
            if (!kontrahenci.contains(s.field(1).asString()))
                kontrahenci.insert(s.field(1).asString(), s.field(0).asInteger());
        s.close();
        s.setSql(QStringLiteral("select ID, ID_KONTR, KONTO from KL_BANK_KONTO where ID_KONTR > 0 order by ID"));
        for (s.execQuery(); !s.eof(); s.next())
            konta[sTylkoCyfry(s.field(2).asString())].append({s.field(0).asInteger(), s.field(1).asInteger()});
        s.close();
    }

    QList<Linia> linie;
    for (int i = 0; i < wiersze.size(); ++i) {
        const int n = i + 1;
        const QString &w = wiersze[i];
        if (w.trimmed().isEmpty())
            return odmowa(n, QStringLiteral("pusty wiersz."));
        const QStringList pola = w.split(QLatin1Char(','));
        if (pola.size() < 12)
            return odmowa(n, QStringLiteral("%1 pól zamiast co najmniej 12.").arg(pola.size()));
        if (pola[0] != QLatin1String("110"))
            return odmowa(n, QStringLiteral("pole 1 (typ komunikatu) „%1” zamiast „110”.").arg(pola[0]));
        Linia l;
        l.iWiersz = n;
        const QString &sData = pola[1];
        l.data = QDate::fromString(sData, QStringLiteral("yyyyMMdd"));
        if (sData.size() != 8 || !l.data.isValid())
            return odmowa(n, QStringLiteral("pole 2 (data) „%1” nie jest datą w postaci RRRRMMDD.").arg(sData));
        const QString &sKwota = pola[2];
        bool ok = false;
        const qlonglong grosze = sKwota.toLongLong(&ok);
        if (!ok || sKwota.isEmpty() || !std::all_of(sKwota.begin(), sKwota.end(), [](QChar c) { return c.isDigit(); }))
            return odmowa(n, QStringLiteral("pole 3 (kwota w groszach) „%1” nie jest liczbą groszy.").arg(sKwota));
        if (grosze <= 0)
            return odmowa(n, QStringLiteral("pole 3 (kwota w groszach) „%1” nie jest większe od zera.").arg(sKwota));
        l.kwota = sys::Decimal(grosze, 2);
        const QString sSymbol = sBezCudzyslowow(pola[8]).left(5).trimmed();
        l.iKontrahent = kontrahenci.value(sSymbol);
        if (l.iKontrahent < 1)
            return odmowa(n, QStringLiteral("pole 9 (odbiorca): brak kontrahenta o symbolu JV „%1”.").arg(sSymbol));
        const QString sKonto = sBezCudzyslowow(pola[6]);
        const QList<QPair<int, int>> pasujace = konta.value(sTylkoCyfry(sKonto));
        if (sTylkoCyfry(sKonto).isEmpty() || pasujace.isEmpty())
            return odmowa(n, QStringLiteral("pole 7 (konto odbiorcy): w kartotece kont bankowych brakuje konta „%1”.").arg(sKonto));
        for (const auto &k : pasujace)
            if (k.second == l.iKontrahent) {
                l.iKontoBank = k.first;
                break;
            }
        if (l.iKontoBank < 1)
            return odmowa(n, QStringLiteral("pole 7 (konto odbiorcy): konto „%1” nie należy do kontrahenta o symbolu „%2”.")
                                 .arg(sKonto, sSymbol));
        l.sTresc = sBezCudzyslowow(pola[11]).left(120);
        linie << l;
    }
    return linie;
}

int iJuzZaimportowane(const QList<Linia> &linie)
{
    fb::Sql s(dmMain->dbGlowna, dmMain->tsnGlowna);
    s.setSql(QStringLiteral("select count(*) from PR_PRZELEWY where NR_FAKTURY = ? and ID_KONTRAHENTA = ? and ID_KONTA_BANK = ? "
                            "and TERMIN_ZAPLATY = ? and WARTOSC_CALA = ? and TRESC1 is not distinct from ?"));
    int ile = 0;
    for (const Linia &l : linie) {
        const QVariantList p{kNrFaktury, l.iKontrahent, l.iKontoBank, QDateTime(l.data, QTime(0, 0)),
                             QVariant::fromValue(l.kwota), l.sTresc};
        for (int i = 0; i < p.size(); ++i)
            s.params()[i].setValue(p[i]);
        s.execQuery();
        if (s.field(0).asInteger() > 0)
            ++ile;
        s.close();
    }
    return ile;
}

bool bZapisz(const QList<Linia> &linie, QString *blad)
{
    try {
        fb::Savepoint sp(*dmMain->tsnGlowna);
        fb::Sql s(dmMain->dbGlowna, dmMain->tsnGlowna);
        s.setSql(QStringLiteral(
            "insert into PR_PRZELEWY (ID, ID_KONTRAHENTA, ID_KONTA_BANK, NR_FAKTURY, WN, DATA_WYSTAWIENIA, TERMIN_ZAPLATY, "
            "WARTOSC, WARTOSC_CALA, WPROWADZONY, TRESC1, DODAL, DATA_DODANIA) "
            "values (GEN_ID(GEN_PR_PRZELEWY_ID, 1), ?, ?, ?, '', ?, ?, ?, ?, 0, ?, ?, ?)"));
        const QDateTime dzis(QDate::currentDate(), QTime(0, 0));
        for (const Linia &l : linie) {
            const QDateTime d(l.data, QTime(0, 0));
            const QVariantList p{l.iKontrahent, l.iKontoBank, kNrFaktury, d, d, QVariant::fromValue(l.kwota),
                                 QVariant::fromValue(l.kwota), l.sTresc, dmMain->PobierzUzytkownik(), dzis};
            for (int i = 0; i < p.size(); ++i)
                s.params()[i].setValue(p[i]);
            s.execQuery();
        }
        sp.release();
        dmMain->tsnGlowna->commitRetaining();
        return true;
    } catch (const std::exception &e) {
        if (blad)
            *blad = QStringLiteral("Nie zaimportowano przelewów – nic nie zostało zapisane.\n") + TdmMain::sOpisBledu(e);
        return false;
    }
}

} // namespace importprzelewow
