// Balance confirmations: a letter in two parts per settlement account, part A (the request
// to the counterparty) and part B (the reply slip, sender and addressee swapped), each on
// pages of its own, listing the account's open items by bill with their totals and balance.
// 109 confirms every qualifying account of the balances list, 110 one account.
#include "adresat.h"
#include "formularze.h"
#include "parametrywydruku.h"
#include "tdmrep.h"
#include "tfrmrozrachunkisalda.h"
#include "tfrmwydruk.h"

#include "corelib/session/sesja.h"
#include <corelib/lists/cstanlisty.h>

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <report/report.h>
#include <sys/decimal.h>
#include <sys/formats.h>
#include <ui/messagebox.h>
#include <ui/radiogroup.h>
#include <ui/failures.h>

#include <QColor>
#include <QComboBox>
#include <QDateEdit>
#include <QRadioButton>
#include <QSet>
#include <memory>
#include <vector>

namespace {

const QString kMaska = QStringLiteral("### ### ### ##0.00");
const QString kPodkreslenia = QString(36, QLatin1Char('_'));

// Formats every amount on the letter with one mask, so lines, totals and balances look alike.
QString kwota(const sys::Decimal &d)
{
    return sys::formatNumber(kMaska, d);
}

// An empty amount counts as zero, which lets the item loop add and compare without testing for
// null each time.
sys::Decimal dKwota(const fb::Field &f)
{
    return f.isNull() ? sys::Decimal() : f.asDecimal();
}

// Base of both forms. The constructor builds the bands, and the report then pulls rows through
// bPotrzebaDanych, which steps through bill lines, parts and accounts. A derived class only
// supplies the accounts through bNastepneKonto and rewinds them in vOdNowa. The band handlers read
// m_konto, m_czesc and m_linia, so these must change only in the order that bPotrzebaDanych and
// vNaglowek keep.
class TfrmPotwierdzenie : public TfrmWydruk {
public:
    TfrmPotwierdzenie(QWidget *owner, fb::Query *callerQuery, int iWydruk)
        : TfrmWydruk(owner), m_wydruk(iWydruk), m_wzor(callerQuery)
    {
        queKonto = new fb::Query(this);
        queKonto->setObjectName(QStringLiteral("queKonto"));
        if (callerQuery) {
            // The item query works in the caller's database and transaction, so the letters are
            // built from the same view of the data as the list they were started from.
            queKonto->setDatabase(callerQuery->database());
            queKonto->setTransaction(callerQuery->transaction());
        }
        // vUklad only stores handlers that call the virtual methods. Calling vOdNowa or
        // bNastepneKonto directly from this constructor would not reach the derived class, which
        // does not exist yet.
        vUklad();
        m_data = dmMain ? sesjaMain()->PobierzProgramData() : QDateTime::currentDateTime();
    }

protected:
    // One printed line, the sum of a bill's items. Both sides can be filled: an item of 100 debit
    // and another of 40 credit give wn 100 and ma 40.
    struct Rachunek {
        QString rach;
        QDate platnosc, operacja;
        sys::Decimal wn, ma;
    };
    // Everything one letter needs, read before it prints. The totals wn and ma are sums over
    // rachunki, not over all items the query returned.
    struct Konto {
        int id = 0;
        QString nazwa, miasto, ulica, napis;
        std::vector<Rachunek> rachunki;
        sys::Decimal wn, ma;
    };

    // Asks the dialog and takes its answer over the lines read.
    void vZapytaj(int iTypZLinii)
    {
        // Opens with the values taken from the parameter lines, so these must be set before
        // vZapytaj is called.
        TfrmRozrachunkiSalda dlg(nullptr, m_typDaty, m_data, m_okres);
        if (dlg.exec() == 6) {
            if (dlg.rbDzien->isChecked()) {
                // Type 3 means a period, so a day chosen over a period line must change it to 2;
                // otherwise sNaDzien would still print a month end. Other types from the line are
                // kept.
                m_typDaty = iTypZLinii == 3 ? 2 : iTypZLinii;
                m_okres = -1;
            } else {
                m_typDaty = 3;
                m_okres = dlg.cmbOkres->currentIndex();
            }
            m_data = QDateTime(dlg.dtpPlatnosc->date(), QTime(0, 0));
            // Every choice except the first one in the group lets zero balances print.
            m_zerowe = dlg.rgSaldo->itemIndex() != 0;
        } else {
            // Without an accepted dialog the date falls back to the program date, replacing the
            // one from the lines, while m_typDaty and m_okres keep what the lines gave.
            m_data = dmMain ? sesjaMain()->PobierzProgramData() : QDateTime::currentDateTime();
            m_zerowe = false;
        }
    }

    // The open items of the account, grouped by bill. False when the items cannot be read.
    bool bCzytajPozycje(Konto &k, int &iPozycji, sys::Decimal &dRoznica)
    {
        // All results are reset first, so a Konto used before does not carry old lines or totals
        // into the new letter. The address fields are left untouched.
        iPozycji = 0;
        k.rachunki.clear();
        k.wn = k.ma = sys::Decimal();
        queKonto->close();
        // The order by RACH_PAR is what puts items of one bill next to each other; the grouping
        // below compares only with the last line and would split a bill without it.
        queKonto->setSql(QStringList{QStringLiteral("SELECT * FROM JV_ROZRACHUNKI_KONTO(:KONTO,:DATA_TYP,:DATA,:OKRES)"),
                                     QStringLiteral("WHERE ROZLICZONY=0"),
                                     QStringLiteral("ORDER BY ") + CStanListy::sPoPolsku(QStringLiteral("RACH_PAR"))});
        queKonto->paramByName(QStringLiteral("KONTO")).setValue(k.id);
        queKonto->paramByName(QStringLiteral("DATA_TYP")).setValue(m_typDaty);
        queKonto->paramByName(QStringLiteral("DATA")).setValue(m_data);
        queKonto->paramByName(QStringLiteral("OKRES")).setValue(m_okres);
        queKonto->open();
        sys::Decimal dWn, dMa;
        bool bOtwarty = false; // the last bill line takes further items of the same bill
        for (; !queKonto->eof(); queKonto->next()) {
            const fb::Field &klucz = queKonto->fieldByName(QStringLiteral("KLUCZ"));
            if (klucz.isNull())
                continue;
            // The count and the two sums are taken before the settlement date is tested. An
            // account whose items were all settled by m_data therefore has a count above zero but
            // no bill lines.
            ++iPozycji;
            const sys::Decimal d = dKwota(queKonto->fieldByName(QStringLiteral("KWOTA_WN")));
            const sys::Decimal c = dKwota(queKonto->fieldByName(QStringLiteral("KWOTA_MA")));
            dWn += d;
            dMa += c;
            const fb::Field &rozl = queKonto->fieldByName(QStringLiteral("DATA_ROZLICZENIA"));
            // An item settled on or before the confirmation date no longer belongs to the open
            // balance and gets no line.
            if (!rozl.isNull() && rozl.asDateTime() <= m_data)
                continue;
            const fb::Field &rach = queKonto->fieldByName(QStringLiteral("RACH_PAR"));
            // Items of one bill follow one another; an item without a bill is a line of its own.
            if (!bOtwarty || rach.isNull() || k.rachunki.back().rach != rach.asString())
                k.rachunki.push_back(Rachunek{rach.isNull() ? QString() : rach.asString(), {}, {}, {}, {}});
            // Only a line with a bill number may take further items. Rows F1, F1, null, null, F2
            // give four lines: F1, two without a number, and F2. The flag also keeps an item with
            // an empty number from joining a null one.
            bOtwarty = !rach.isNull();
            Rachunek &r = k.rachunki.back();
            // The line shows the dates of the bill's last item.
            r.platnosc = queKonto->fieldByName(QStringLiteral("DATA_PLATNOSCI")).asDateTime().date();
            r.operacja = queKonto->fieldByName(QStringLiteral("DATA_OPERACJI")).asDateTime().date();
            // Each item is reduced to its larger side before it is added: 120 debit with 20 credit
            // adds 100 to wn, and equal sides add nothing.
            if (d > c)
                r.wn += d - c;
            else if (c > d)
                r.ma += c - d;
        }
        queKonto->close();
        for (const Rachunek &r : k.rachunki) {
            k.wn += r.wn;
            k.ma += r.ma;
        }
        // The size of the difference without its sign, as callers only ask whether it is zero: 300
        // against 500 gives 200.
        dRoznica = dWn > dMa ? dWn - dMa : dMa - dWn;
        return true;
    }

    // The addressee and the account caption of the account; every account starts afresh, so a
    // letter never carries another account's address. Throws what the look-up throws.
    void vCzytajKontrahenta(Konto &k)
    {
        const listy::Adresat a = listy::adresat(queKonto->database(), queKonto->transaction(), k.id);
        k.nazwa = a.nazwa;
        k.miasto = a.miasto;
        k.ulica = a.ulica;
        k.napis = a.konto;
    }

    // Reads the account's letter; false (after a message) when its addressee cannot be read.
    bool bKontrahentOdczytany(Konto &k)
    {
        try {
            vCzytajKontrahenta(k);
            return true;
        } catch (const std::exception &e) {
            // An account is reported once in the life of the form. The set is not emptied when a
            // run starts afresh, so printing again does not repeat the message.
            if (!m_zgloszone.contains(k.id)) {
                m_zgloszone.insert(k.id);
                ui::MessageBox::show(nullptr, QStringLiteral("Potwierdzenie salda."),
                                     QStringLiteral("Nie odczytano adresata konta %1; jego potwierdzenia salda nie "
                                                    "wydrukowano.\n\n%2")
                                         .arg(k.id)
                                         .arg(ui::failureText(e)),
                                     ui::MessageBox::Icon::Warning);
            }
            return false;
        }
    }

    // The next letter to print: false when there is none.
    virtual bool bNastepneKonto() = 0;
    // Puts the source of accounts back to its start, so that the next bNastepneKonto returns the
    // first account again.
    virtual void vOdNowa() = 0;

    bool bPotrzebaDanych()
    {
        // A new account waits in m_nastepne until its letterhead prints: the closing totals
        // of the part before it still print from m_konto.
        if (!m_trwa) {
            m_trwa = true;
            m_czesc = 0;
            if (!bNastepneKonto())
                return false;
            m_maNastepne = true;
            m_linia = m_nastepne.rachunki.empty() ? -1 : 0;
            return true;
        }
        // Reads m_konto, which vNaglowek has filled by now: the header of a part prints after its
        // first row is fed and before the second is asked for.
        if (m_linia >= 0 && m_linia + 1 < int(m_konto.rachunki.size())) {
            ++m_linia;
            return true;
        }
        const std::vector<Rachunek> *linie = &m_konto.rachunki;
        // An odd part is the reply slip, the last one for its account, so only then is another
        // account fetched. After part A the same lines are simply run through again.
        if (m_czesc % 2 == 1) {
            if (!bNastepneKonto())
                return false;
            m_maNastepne = true;
            // m_konto still holds the finished account here, so whether the new part has lines
            // must be judged from the waiting one.
            linie = &m_nastepne.rachunki;
        }
        // The number grows through the whole run instead of returning to 0, so the group key
        // changes at every part, also between two accounts.
        ++m_czesc;
        // A part without bills still feeds one row, marked -1, because its header and footer have
        // to print.
        m_linia = linie->empty() ? -1 : 0;
        return true;
    }

    // For a period the text is the last day of month m_okres in the report year; otherwise it is
    // m_data in the program's date format, or the system's short format when none is set.
    QString sNaDzien() const
    {
        if (m_typDaty == 3)
            return dmRep ? dmRep->sOstatniDzienMiesiaca(m_okres) : QString();
        return sys::formatDate(dmMain && !sesjaMain()->PobierzFormatDaty().isEmpty() ? sesjaMain()->PobierzFormatDaty()
                                                                                : sys::shortDateFormat(),
                               m_data.date());
    }

    void vNaglowek()
    {
        // Only the header of a part A finds a waiting account. Part B finds the flag cleared and
        // prints from the same m_konto. The moved-from object is replaced by an empty one, so
        // nothing of it can be reused.
        if (m_maNastepne) {
            m_konto = std::move(m_nastepne);
            m_nastepne = Konto();
            m_maNastepne = false;
        }
        const bool a = m_czesc % 2 == 0;
        const QString firma[4] = {dmRep ? dmRep->sNazwa1() : QString(), dmRep ? dmRep->sNazwa2() : QString(),
                                  dmRep ? dmRep->sMiejscowosc() : QString(), dmRep ? dmRep->sUlica() : QString()};
        // The name is cut at 128 characters to fill two labels: 150 characters give 128 on the
        // first and 22 on the second, and a shorter name leaves the second one empty.
        const QString kontr[4] = {m_konto.nazwa.left(128), m_konto.nazwa.mid(128), m_konto.miasto, m_konto.ulica};
        _sysOdcinek->caption = a ? QStringLiteral("Odcinek A") : QStringLiteral("Odcinek B");
        for (int i = 0; i < 4; ++i) {
            // Both address blocks are built once and swapped by part, so the company sends part A
            // and the counterparty sends part B.
            m_nadawca[i]->caption = a ? firma[i] : kontr[i];
            m_adresat[i]->caption = a ? kontr[i] : firma[i];
        }
        const QString naDzien = sNaDzien();
        // The memo is the same object for every part; without clearing it the texts of earlier
        // letters would pile up.
        _sysTekst->lines.clear();
        if (a) {
            _sysTekst->lines
                << QStringLiteral("\tNa podstawie art. 26 ust. 1 pkt 2 ustawy o rachunkowości z dnia 29.09.1994 r/ DZ. U. Nr 152 "
                                  "poz. 1223 z 2009 r")
                << QStringLiteral("tekst jednolity / wzywamy Was do potwierdzenia w terminie 10 dni zgodności następujących "
                                  "SALD figurujących")
                << QStringLiteral("w naszych księgach na dzień ") + naDzien
                       + QStringLiteral(". Przypominamy, że do bilansu mogą być przyjęte salda wyłącznie")
                << QStringLiteral("potwierdzone w formie pisemnej /nie ma akceptu milczącego/.")
                << QStringLiteral("Jednocześnie prosimy o uregulowanie należności.");
        } else {
            _sysTekst->lines << QStringLiteral("      Potwierdzamy zgodność niżej wymienionych sald na dzień :") + naDzien
                                    + QLatin1Char('.');
        }
        vNaglowekKonta();
    }

    void vNaglowekKonta()
    {
        const bool a = m_czesc % 2 == 0;
        _sysKontoInfo->caption = a ? QStringLiteral("Wasze konto:") : QStringLiteral("Nasze konto:");
        _sysKonto->caption = m_konto.napis;
        // The side headings follow the sender: the left one reads "Nasze" in part A and "Wasze" in
        // part B, while the amounts below keep their columns.
        qrWNInfo->caption = a ? QStringLiteral("Nasze") : QStringLiteral("Wasze");
        qrMAInfo->caption = a ? QStringLiteral("Wasze") : QStringLiteral("Nasze");
    }

    int m_wydruk;
    QPointer<fb::Query> m_wzor;
    fb::Query *queKonto = nullptr;
    // Goes to the item query as DATA_TYP; the value 3 also makes sNaDzien print a month end
    // instead of m_data.
    int m_typDaty = 0;
    int m_okres = -1;
    // Used three times: as a query parameter, as the limit for settled items and as the date
    // printed in the letter.
    QDateTime m_data;
    bool m_zerowe = false;
    // The account now printing and the one read ahead. They are kept apart because the footer of
    // the old part prints after the new account has been fetched.
    Konto m_konto, m_nastepne;
    bool m_maNastepne = false;
    QSet<int> m_zgloszone;
    bool m_trwa = false;
    // Even numbers are part A and odd numbers part B; it also serves as the key of both group
    // bands.
    int m_czesc = 0;
    // Index into m_konto.rachunki, or -1 for a part without lines.
    int m_linia = -1;

    report::Band *bndNaglowek = nullptr, *bndKontoNaglowek = nullptr, *bndStopkaKonta = nullptr;
    report::Label *_sysOdcinek = nullptr, *_sysKontoInfo = nullptr, *_sysKonto = nullptr, *qrWNInfo = nullptr,
                  *qrMAInfo = nullptr, *qrSaldoWN = nullptr, *qrSaldoMA = nullptr;
    report::Label *m_nadawca[4] = {}, *m_adresat[4] = {};
    report::Memo *_sysTekst = nullptr;

private:

    void vUklad()
    {
        report::Report *r = rep();
        const qreal W = bndData->width();
        // Neither title nor column header; the title band's turn starts each run afresh.
        bndTitle->enabled = false;
        bndTitle->beforePrint = [this](report::Band &, bool &print) {
            print = false;
            // With the flag down, the next bPotrzebaDanych asks for a first account again instead
            // of continuing after the last run's final part.
            m_trwa = false;
            m_maNastepne = false;
            m_czesc = 0;
            m_linia = -1;
            vOdNowa();
        };
        bndColumn->enabled = false;
        bndColumn->beforePrint = nullptr;
        bndFootChild->enabled = false;
        bndFootChild->beforePrint = nullptr;
        bndFoot->height = 20;
        bndFoot->frameBottom = true;
        bndFoot->beforePrint = nullptr;
        bndFoot->afterPrint = nullptr;
        bndHeader->removeControl(qrStrona);
        qrStrona = nullptr;
        bndHeader->frameBottom = true;
        bndHeader->enabled = m_wydruk != 109;

        bndNaglowek = r->addBand(report::BandType::GroupHeader, 325);
        bndNaglowek->setObjectName(m_wydruk == 109 ? QStringLiteral("bndGroupKonto") : QStringLiteral("QRGroup1"));
        // Together with the key below this starts every part on a new page, so the reply slip can
        // be separated from the request.
        bndNaglowek->forceNewPage = true;
        bndNaglowek->groupKey = [this] { return m_czesc; };
        bndNaglowek->beforePrint = [this](report::Band &, bool &) { vNaglowek(); };
        _sysOdcinek = etykietaPkt(bndNaglowek, {}, 0, 4, W, 28, 18, true, Qt::AlignHCenter);
        _sysOdcinek->setObjectName(QStringLiteral("_sysOdcinek"));
        etykietaPkt(bndNaglowek, QStringLiteral("NADAWCA"), 8, 44, W / 2 - 16, 24, 16, true);
        etykietaPkt(bndNaglowek, QStringLiteral("ADRESAT"), W / 2, 44, W / 2 - 8, 24, 16, true, Qt::AlignHCenter);
        static const char *const kNadawca[] = {"_sysNadawcaNazwa", "_sysNadawcaNazwa2", "_sysNadawcaMiasto",
                                               "_sysNadawcaAdres"};
        static const char *const kAdresat[] = {"_sysAdresatNazwa", "_sysAdresatNazwa2", "_sysAdresatMiasto",
                                               "_sysAdresatAdres"};
        for (int i = 0; i < 4; ++i) {
            // The four rows stand at 76, 94, 112 and 130 and end at 146, above the text block that
            // starts at 160. A fifth row or a larger step would run into it.
            m_nadawca[i] = etykietaPkt(bndNaglowek, {}, 8, 76 + i * 18, W / 2 - 16, 16, 9);
            m_nadawca[i]->setObjectName(QString::fromLatin1(kNadawca[i]));
            m_adresat[i] = etykietaPkt(bndNaglowek, {}, W / 2, 76 + i * 18, W / 2 - 8, 16, 9, false, Qt::AlignHCenter);
            m_adresat[i]->setObjectName(QString::fromLatin1(kAdresat[i]));
        }
        _sysTekst = bndNaglowek->add<report::Memo>();
        _sysTekst->setObjectName(QStringLiteral("_sysTekst"));
        _sysTekst->font = report::printFont(report::pointsToPixels(8));
        _sysTekst->autoSize = false;
        _sysTekst->wordWrap = true;
        // The text ends at 320, inside the band height of 325; a longer text needs both numbers
        // raised.
        _sysTekst->setGeometry(8, 160, W - 16, 160);

        bndKontoNaglowek = r->addBand(report::BandType::GroupHeader, 58);
        bndKontoNaglowek->setObjectName(m_wydruk == 109 ? QStringLiteral("QRGroup1") : QStringLiteral("QRGroup2"));
        bndKontoNaglowek->groupKey = [this] { return m_czesc; };
        // The headings and the account number sit in a second group with the same key, so a long
        // list of bills repeats them on its next page without repeating the addresses.
        bndKontoNaglowek->repeatOnNewPage = true;
        bndKontoNaglowek->beforePrint = [this](report::Band &, bool &) { vNaglowekKonta(); };
        _sysKontoInfo = etykietaPkt(bndKontoNaglowek, {}, 8, 2, 200, 14, 8);
        _sysKontoInfo->setObjectName(QStringLiteral("_sysKontoInfo"));
        _sysKonto = etykietaPkt(bndKontoNaglowek, {}, 8, 16, W - 16, 20, 12, true);
        _sysKonto->setObjectName(QStringLiteral("_sysKonto"));
        const QColor szary = report::fromBgr(14606046);
        // The headings fill the strip from 40 to 56, between the two lines drawn at 39 and 56.
        auto naglowek = [&](const QString &t, qreal l, qreal w, Qt::Alignment al) {
            report::Label *e = etykietaPkt(bndKontoNaglowek, t, l, 40, w, 16, 8, true, al);
            e->color = szary;
            return e;
        };
        naglowek(QStringLiteral("Numer rachunku"), 4, 196, Qt::AlignLeft);
        naglowek(QStringLiteral("Data płatności"), 204, 96, Qt::AlignHCenter);
        naglowek(QStringLiteral("Data operacji"), 304, 96, Qt::AlignHCenter);
        // Three labels run as one phrase over both amount columns: 404 to 474, 474 to 570 and 570
        // to 640, the same right edge as the credit column.
        qrWNInfo = naglowek({}, 404, 70, Qt::AlignLeft);
        qrWNInfo->setObjectName(QStringLiteral("qrWNInfo"));
        naglowek(QStringLiteral("na dobro"), 474, 96, Qt::AlignHCenter);
        qrMAInfo = naglowek({}, 570, 70, Qt::AlignRight);
        qrMAInfo->setObjectName(QStringLiteral("qrMAInfo"));
        naglowek(QString(), 644, W - 648, Qt::AlignLeft);
        auto *linia1 = bndKontoNaglowek->add<report::Shape>(report::Shape::Kind::HorizontalLine);
        linia1->setGeometry(0, 39, W, 1);
        auto *linia2 = bndKontoNaglowek->add<report::Shape>(report::Shape::Kind::HorizontalLine);
        linia2->setGeometry(0, 56, W, 1);

        // One bill line per fed row; a part without lines feeds one row that prints nothing.
        bndData->setObjectName(QStringLiteral("bndKonto"));
        bndData->frameBottom = false;
        bndData->height = 16;
        auto linia = [this](report::Label &, QString &, int kolumna) -> QString {
            // The checked at() throws for -1, but bndDataBeforePrint keeps the band from printing
            // when a part has no lines.
            const Rachunek &b = m_konto.rachunki.at(m_linia);
            const QString fmt = dmMain && !sesjaMain()->PobierzFormatDaty().isEmpty() ? sesjaMain()->PobierzFormatDaty()
                                                                                : sys::shortDateFormat();
            switch (kolumna) {
            case 0: return b.rach;
            // A date that was empty in the database is an invalid QDate and prints as a blank
            // cell.
            case 1: return b.platnosc.isValid() ? sys::formatDate(fmt, b.platnosc) : QString();
            case 2: return b.operacja.isValid() ? sys::formatDate(fmt, b.operacja) : QString();
            case 3: return kwota(b.wn);
            default: return kwota(b.ma);
            }
        };
        const struct { qreal l, w; Qt::Alignment al; } kKolumny[] = {
            {4, 196, Qt::AlignLeft}, {204, 96, Qt::AlignHCenter}, {304, 96, Qt::AlignHCenter},
            {404, 116, Qt::AlignRight}, {524, 116, Qt::AlignRight}};
        for (int i = 0; i < 5; ++i) {
            report::Label *e = etykietaPkt(bndData, {}, kKolumny[i].l, 1, kKolumny[i].w, 14, 8, false, kKolumny[i].al);
            // The lambda and the column number are captured by value, since both locals are gone
            // when the report prints. The text is worked out at print time, when m_linia points at
            // the current bill.
            e->onPrint = [linia, i](report::Label &l, QString &t) { t = linia(l, t, i); };
        }

        bndStopkaKonta = r->addBand(report::BandType::GroupFooter, 110);
        bndStopkaKonta->setObjectName(m_wydruk == 109 ? QStringLiteral("bndFootKonto") : QStringLiteral("bndGroupFooter"));
        bndStopkaKonta->frameTop = true;
        // Tied to the account header, so the footer closes each part when m_czesc changes. By then
        // the next account may already be fetched, which is why it reads m_konto and not
        // m_nastepne.
        bndKontoNaglowek->groupFooter = bndStopkaKonta;
        etykietaPkt(bndStopkaKonta, QStringLiteral("RAZEM"), 304, 4, 96, 14, 8, true, Qt::AlignRight);
        auto *razemWn = etykietaPkt(bndStopkaKonta, {}, 404, 4, 116, 14, 8, true, Qt::AlignRight);
        auto *razemMa = etykietaPkt(bndStopkaKonta, {}, 524, 4, 116, 14, 8, true, Qt::AlignRight);
        etykietaPkt(bndStopkaKonta, QStringLiteral("SALDO"), 304, 20, 96, 14, 8, true, Qt::AlignRight);
        qrSaldoWN = etykietaPkt(bndStopkaKonta, {}, 404, 20, 116, 14, 8, true, Qt::AlignRight);
        qrSaldoWN->setObjectName(QStringLiteral("qrSaldoWN"));
        qrSaldoMA = etykietaPkt(bndStopkaKonta, {}, 524, 20, 116, 14, 8, true, Qt::AlignRight);
        qrSaldoMA->setObjectName(QStringLiteral("qrSaldoMA"));
        const QString podpis(30, QLatin1Char('_'));
        const qreal szer = 220;
        etykietaPkt(bndStopkaKonta, podpis, 12, 62, szer, 14, 8);
        etykietaPkt(bndStopkaKonta, QStringLiteral("dnia"), 12, 76, szer, 14, 8, false, Qt::AlignHCenter);
        // Mirrors the left signature line: the same width, and 12 units from the right edge.
        etykietaPkt(bndStopkaKonta, podpis, W - 12 - szer, 62, szer, 14, 8);
        auto *upowazniony = etykietaPkt(bndStopkaKonta, QStringLiteral("Pieczątka i podpis osoby upoważnionej i wierzyciela"),
                                     W - 12 - szer, 76, szer, 28, 8, false, Qt::AlignHCenter);
        upowazniony->wordWrap = true;
        bndStopkaKonta->beforePrint = [this, razemWn, razemMa](report::Band &, bool &print) {
            print = true;
            razemWn->caption = kwota(m_konto.wn);
            razemMa->caption = kwota(m_konto.ma);
            // The balance shows on the larger side only: totals of 250 and 100 give 150 and zero,
            // and equal totals give zero on both sides.
            qrSaldoWN->caption = kwota(m_konto.wn > m_konto.ma ? m_konto.wn - m_konto.ma : sys::Decimal());
            qrSaldoMA->caption = kwota(m_konto.ma > m_konto.wn ? m_konto.ma - m_konto.wn : sys::Decimal());
        };

        // With no data set attached, the report takes its rows from onNeedData, the only place
        // where m_linia and m_czesc move on.
        r->dataSet = nullptr;
        r->onNeedData = [this](report::Report &) { return bPotrzebaDanych(); };
    }

protected:
    // Hides the placeholder row of a part without bills; its header and footer are bands of their
    // own and still print.
    void bndDataBeforePrint(report::Band &, bool &print) override { print = m_linia >= 0; }
    void bndDataAfterPrint(report::Band &, bool) override {}
};

// 109: every account of the balances list that has an open balance (or any open item, with
// zero balances printing), in the list's order.
class Tfrm109 : public TfrmPotwierdzenie {
public:
    Tfrm109(QWidget *owner, fb::Query *callerQuery) : TfrmPotwierdzenie(owner, callerQuery, 109)
    {
        if (callerQuery && dmRep)
            dmRep->PrepareMainDataSet(rep(), queRep, callerQuery);
        // Cleared again after the report was handed to PrepareMainDataSet: queRep is walked by
        // bNastepneKonto, and a report stepping through it as well would skip accounts.
        rep()->dataSet = nullptr;
    }

    void vPodstawParametry(QStringList *params) override
    {
        // The base call comes first because sParametry is read right after it. The lines used are
        // 0, 2 and 3; a missing line, or one that is not a number where one is needed, throws
        // before the dialog opens.
        TfrmWydruk::vPodstawParametry(params);
        m_typDaty = parametry::iLinia(sParametry, 0, 109);
        const QString data = parametry::sLinia(sParametry, 2, 109);
        m_okres = parametry::iLinia(sParametry, 3, 109);
        m_data = dmRep ? dmRep->tUstalData(data) : QDateTime();
        vZapytaj(m_typDaty);
    }

private:
    void vOdNowa() override
    {
        m_pierwszy = true;
    }

    bool bNastepneKonto() override
    {
        // A closed list query ends the run at once, giving no letters instead of an error.
        if (!queRep->active())
            return false;
        // The first call goes to the top of the list and later calls step past the account
        // returned last. The loop itself moves on only over rows that were turned down.
        if (m_pierwszy) {
            queRep->first();
            m_pierwszy = false;
        } else {
            queRep->next();
        }
        for (; !queRep->eof(); queRep->next()) {
            const fb::Field &id = queRep->fieldByName(QStringLiteral("ID"));
            if (id.isNull())
                continue;
            // A first filter on the list's own columns, which saves the item query for accounts
            // without a positive balance on either side.
            if (!m_zerowe && !(dKwota(queRep->fieldByName(QStringLiteral("WN_SALDO"))) > sys::Decimal())
                && !(dKwota(queRep->fieldByName(QStringLiteral("MA_SALDO"))) > sys::Decimal()))
                continue;
            Konto k;
            k.id = id.asInteger();
            int iPozycji = 0;
            sys::Decimal dRoznica;
            bCzytajPozycje(k, iPozycji, dRoznica);
            // The second filter uses the items actually read. No items means no letter whatever
            // the setting; items of 500 against 500 give a letter only when zero balances are
            // wanted.
            if (iPozycji == 0 || (dRoznica.isZero() && !m_zerowe))
                continue;
            // Tested last, so the address is looked up, and a failure reported, only for accounts
            // that would print. The run goes on with the next account.
            if (!bKontrahentOdczytany(k))
                continue;
            m_nastepne = std::move(k);
            return true;
        }
        return false;
    }

    bool m_pierwszy = true;
};

// 110 and 111: the one account of the parameter lines.
class Tfrm110 : public TfrmPotwierdzenie {
public:
    Tfrm110(QWidget *owner, fb::Query *callerQuery) : TfrmPotwierdzenie(owner, callerQuery, 110) {}

    void vPodstawParametry(QStringList *params) override
    {
        TfrmWydruk::vPodstawParametry(params);
        // Reset before the dialog, so a form used again does not keep the earlier answer.
        m_zerowe = false;
        // The account id comes first here, so the other values stand one line further down than in
        // Tfrm109: type 1, date 3, period 4.
        m_idKonta = parametry::iLinia(sParametry, 0, 110);
        m_typDaty = parametry::iLinia(sParametry, 1, 110);
        const QString data = parametry::sLinia(sParametry, 3, 110);
        m_okres = parametry::iLinia(sParametry, 4, 110);
        m_data = dmRep ? dmRep->tUstalData(data) : QDateTime();
        vZapytaj(m_typDaty);
        // The address is read once, before printing starts, so a failure stops the whole printout;
        // Tfrm109 only leaves out the account concerned.
        m_adres = Konto();
        m_adres.id = m_idKonta;
        // A letter without its addressee is not printed: the message tells why.
        try {
            vCzytajKontrahenta(m_adres);
        } catch (const std::exception &e) {
            throw std::runtime_error(
                QStringLiteral("Nie odczytano adresata konta %1; potwierdzenia salda nie wydrukowano.\n\n%2")
                    .arg(m_idKonta)
                    .arg(ui::failureText(e))
                    .toStdString());
        }
    }

private:
    void vOdNowa() override { m_wydane = false; }

    bool bNastepneKonto() override
    {
        if (m_wydane)
            return false;
        // Set before the items are read, so an account turned down below is not tried again in the
        // same run.
        m_wydane = true;
        int iPozycji = 0;
        sys::Decimal dRoznica;
        // A copy, because vNaglowek moves m_nastepne away; m_adres has to stay whole for another
        // run. bCzytajPozycje then fills in the bills and leaves the address as copied.
        m_nastepne = m_adres;
        bCzytajPozycje(m_nastepne, iPozycji, dRoznica);
        // An account whose open items net to zero prints only when zero balances are asked for.
        return iPozycji > 0 && (!dRoznica.isZero() || m_zerowe);
    }

    int m_idKonta = 0;
    Konto m_adres;
    bool m_wydane = false;
};

// The object is there for its construction at program start, which ties the name to a function
// creating the form. The caller receives a plain pointer to a new form with a.owner as its owner.
const RejestracjaWydruku r109(QStringLiteral("Tfrm109"), [](const ArgumentyWydruku &a) -> TfrmWydruk * {
    return new Tfrm109(a.owner, a.query);
});
const RejestracjaWydruku r110(QStringLiteral("Tfrm110"), [](const ArgumentyWydruku &a) -> TfrmWydruk * {
    return new Tfrm110(a.owner, a.query);
});

} // namespace
