#include "pieczatka.h"

#include "tdmsql.h"
#include "tfrmpieczatka.h"

#include <fb/sql.h>

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>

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
