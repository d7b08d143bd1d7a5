#include "pieczatka.h"

#include "tdmsql.h"
#include "tfrmpieczatka.h"

#include <fb/error.h>
#include <fb/sql.h>
#include <fb/transaction.h>

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <ui/failures.h>

int iPokazLiniePieczatki(QGroupBox *grupa, int iFirma, bool bSzerokoscGrupy)
{
    if (!grupa || !dmSql)
        return 20;
    struct Linia {
        QString tekst, czcionka;
        int wielkosc = 8, wyrownanie = 0, dlugosc = 0;
        bool bold = false;
    };
    QList<Linia> linie;
    try {
        fb::Sql q(dmSql->dbAdmin, dmSql->tsnTransakcja);
        q.setSql(QStringLiteral("SELECT * FROM AD_PIECZATKA WHERE ID_FIRMA = :ID_FIRMA ORDER BY ID"));
        q.paramByName(QStringLiteral("ID_FIRMA")).setAsInteger(iFirma);
        q.execQuery();
        while (!q.eof()) {
            Linia l;
            l.tekst = q.fieldByName(QStringLiteral("WARTOSC")).asString();
            l.czcionka = q.fieldByName(QStringLiteral("CZCIONKA_NAZWA")).asString();
            l.wielkosc = q.fieldByName(QStringLiteral("CZCIONKA_WIELKOSC")).asInteger();
            l.bold = q.fieldByName(QStringLiteral("CZCIONKA_BOLD")).asInteger() == 1;
            l.wyrownanie = q.fieldByName(QStringLiteral("WYROWNANIE")).asInteger();
            l.dlugosc = q.fieldByName(QStringLiteral("WARTOSC_DLUGOSC")).asInteger();
            linie << l;
            q.next();
        }
        q.close();
    } catch (const std::exception &) {
        return 20;
    }
    if (linie.isEmpty() && !bSzerokoscGrupy)
        return 20;
    for (QLabel *stara : grupa->findChildren<QLabel *>(QStringLiteral("lblLiniaPieczatki"), Qt::FindDirectChildrenOnly))
        delete stara;
    if (bSzerokoscGrupy) {
        // Never narrower than its title and its button, so both read whole.
        const QFontMetrics fm(grupa->font());
        const int iNajmniej = std::max(fm.horizontalAdvance(grupa->title()) + 24, 130);
        grupa->setFixedWidth(std::max((linie.isEmpty() ? 0 : linie.first().dlugosc) + 50, iNajmniej));
    }
    int top = 20;
    for (const Linia &l : linie) {
        auto *lbl = new QLabel(l.tekst, grupa);
        lbl->setObjectName(QStringLiteral("lblLiniaPieczatki"));
        QFont f = lbl->font();
        if (!l.czcionka.isEmpty())
            f.setFamily(l.czcionka);
        if (l.wielkosc > 0)
            f.setPointSize(l.wielkosc);
        f.setBold(l.bold);
        lbl->setFont(f);
        lbl->setAlignment((l.wyrownanie == 1 ? Qt::AlignRight : l.wyrownanie == 2 ? Qt::AlignHCenter : Qt::AlignLeft)
                          | Qt::AlignVCenter);
        const int wysokosc = QFontMetrics(f).height();
        const int szerokosc = std::max(l.dlugosc, 1);
        lbl->setGeometry((grupa->width() - szerokosc) / 2, top, szerokosc, wysokosc);
        lbl->show();
        top += wysokosc + 4;
    }
    grupa->setMinimumHeight(std::max(grupa->minimumHeight(), top + 30));
    return top;
}

bool bEdytorPieczatkiDostepny()
{
    return true;
}

bool bPokazEdytorPieczatki(QWidget *owner, int iFirma)
{
    const int wynik = TfrmPieczatka::iPokaz(owner, iFirma);
    if (owner)
        owner->setEnabled(true);
    return wynik == QDialog::Accepted;
}

QString sZapisanaPieczatka(int iFirma, fb::Transaction *tr)
{
    fb::Sql sql(dmSql->dbAdmin, tr);
    sql.setSql(QStringLiteral("SELECT ID, LINIA, CZCIONKA_NAZWA, CZCIONKA_WIELKOSC, CZCIONKA_KOLOR, CZCIONKA_BOLD, CZCIONKA_ITALIC, "
                              "CZCIONKA_UNDERLINE, WYROWNANIE, WARTOSC, WARTOSC_DLUGOSC FROM AD_PIECZATKA "
                              "WHERE ID_FIRMA = :ID_FIRMA ORDER BY ID"));
    sql.paramByName(QStringLiteral("ID_FIRMA")).setValue(iFirma);
    QStringList wiersze;
    for (sql.execQuery(); !sql.eof(); sql.next()) {
        QStringList pola;
        for (int i = 0; i < sql.fieldCount(); ++i)
            pola << (sql.field(i).isNull() ? QStringLiteral("\\N") : sql.field(i).asString());
        wiersze << pola.join(QChar(0x1f));
    }
    sql.close();
    return wiersze.join(QChar(0x1e));
}

ZapisPieczatki zapiszPieczatke(int iFirma, const QList<LiniaPieczatki> &linie, int iSzerokosc, const QString &sOdczytana,
                               QString *sBlad)
{
    fb::Transaction *tr = dmSql->tsnTransakcja;
    bool bZmieniona = false;
    try {
        dmSql->vWJednostce([&] {
            if (sZapisanaPieczatka(iFirma, tr) != sOdczytana) {
                bZmieniona = true;
                return;
            }
            fb::executeQuery(dmSql->dbAdmin, tr, QStringLiteral("DELETE FROM AD_PIECZATKA WHERE ID_FIRMA = ?"), {iFirma});
            fb::Sql wstaw(dmSql->dbAdmin, tr);
            wstaw.setSql(QStringLiteral(
                "INSERT INTO AD_PIECZATKA (ID, ID_FIRMA, LINIA, CZCIONKA_NAZWA, CZCIONKA_WIELKOSC, CZCIONKA_KOLOR, CZCIONKA_BOLD, "
                "CZCIONKA_ITALIC, CZCIONKA_UNDERLINE, WYROWNANIE, WARTOSC, WARTOSC_DLUGOSC) VALUES (GEN_ID(GEN_AD_PIECZATKA_ID, 1), "
                ":ID_FIRMA, :LINIA, :CZCIONKA_NAZWA, :CZCIONKA_WIELKOSC, NULL, :CZCIONKA_BOLD, :CZCIONKA_ITALIC, "
                ":CZCIONKA_UNDERLINE, :WYROWNANIE, :WARTOSC, :WARTOSC_DLUGOSC)"));
            for (int j = 0; j < linie.size(); ++j) {
                const LiniaPieczatki &l = linie[j];
                wstaw.paramByName(QStringLiteral("ID_FIRMA")).setValue(iFirma);
                wstaw.paramByName(QStringLiteral("LINIA")).setValue(j + 1);
                wstaw.paramByName(QStringLiteral("CZCIONKA_NAZWA")).setValue(l.font.family().left(40));
                wstaw.paramByName(QStringLiteral("CZCIONKA_WIELKOSC")).setValue(l.font.pointSize());
                wstaw.paramByName(QStringLiteral("CZCIONKA_BOLD")).setValue(l.font.bold() ? 1 : 0);
                wstaw.paramByName(QStringLiteral("CZCIONKA_ITALIC")).setValue(l.font.italic() ? 1 : 0);
                wstaw.paramByName(QStringLiteral("CZCIONKA_UNDERLINE")).setValue(l.font.underline() ? 1 : 0);
                wstaw.paramByName(QStringLiteral("WYROWNANIE")).setValue(l.iWyrownanie);
                wstaw.paramByName(QStringLiteral("WARTOSC")).setValue(l.sTekst);
                wstaw.paramByName(QStringLiteral("WARTOSC_DLUGOSC")).setValue(iSzerokosc);
                wstaw.execQuery();
                wstaw.close();
            }
        });
    } catch (const std::exception &e) {
        // Nothing of the failed save stays: the unit of work was undone whole.
        *sBlad = ui::failureText(e);
        return ZapisPieczatki::Blad;
    }
    return bZmieniona ? ZapisPieczatki::ZmienionaPrzezInnego : ZapisPieczatki::Zapisana;
}
