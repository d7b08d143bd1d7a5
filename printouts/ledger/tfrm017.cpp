// The accounting order of one document: a line per account side of every posting, the sums
// stored in the document, and the boxes for attachments and signatures.
#include "printouts/formularze.h"
#include "printouts/tdmrep.h"
#include "printouts/tfrmwydruk.h"

#include "corelib/session/sesja.h"

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <sys/formats.h>

#include <stdexcept>

namespace {

// Prints one document as an accounting order: a head with its dates, a line per account side, its
// stored sums and a block for signatures. The constructor lays out the bands and then calls
// vPrzygotujDane, which takes the document's identifier from the current row of the caller's query
// and opens the query for the lines. vPodstawParametry reads the document's head separately and
// writes it into labels that vUklad has created, so the layout must come first. The booking date
// found there also decides what the signature block shows at print time.
const QString kMaska = QStringLiteral("### ### ### ##0.00");

class Tfrm017 : public TfrmWydruk {
public:
    Tfrm017(QWidget *owner, fb::Query *query) : TfrmWydruk(owner)
    {
        vUklad();
        vPrzygotujDane(query);
    }

    // Fills the captions from a query of its own, since the sums and dates belong to the document
    // and not to the lines. The sums are printed as stored; nothing here adds up the lines.
    void vPodstawParametry(QStringList *params) override
    {
        TfrmWydruk::vPodstawParametry(params);
        const int id = iLinia(params, 1, QStringLiteral("W17"));
        // The comma joins are inner joins, so a document without a matching kind or year also
        // returns no row and ends in the exception below.
        auto q = zapytanie(QStringLiteral("SELECT\n"
                                          "b.opis,b.kod,r.NAZWA,\n"
                                          "a.numer_dok,a.data_dokumentu,a.data_ksiegowania,a.data_wprowadzenia,\n"
                                          "a.suma_winien,a.suma_ma,a.suma_winien_p,a.suma_ma_p\n"
                                          "FROM JV_DOKUMENTY a,JV_KODY_DOK b,JV_ROK_OBRACHUNKOWY R\n"
                                          "WHERE a.rodzaj_id = b.id and r.id=a.id_okresu and a.id = ?"),
                           {id});
        if (q->eof())
            throw std::runtime_error(
                QStringLiteral("Wydruk W17: nie ma dokumentu o identyfikatorze %1.").arg(id).toStdString());
        auto pole = [&q](const char *p) -> fb::Field & { return q->fieldByName(QString::fromLatin1(p)); };
        // A null sum prints as zero in the mask instead of leaving the place blank.
        auto kwota = [&pole](const char *p) {
            return sys::formatNumber(kMaska, pole(p).isNull() ? sys::Decimal() : pole(p).asDecimal());
        };
        m_okres->caption = QStringLiteral("Okres : ") + pole("NAZWA").asString();
        m_kodOpis->caption = pole("OPIS").asString();
        m_numer->caption = QStringLiteral("Numer : ") + pole("NUMER_DOK").asString();
        m_dataDok->caption = QStringLiteral("Data dokumentu : ") + sData(pole("DATA_DOKUMENTU"));
        m_dataWprow->caption = QStringLiteral("Data wprowadzenia : ") + sData(pole("DATA_WPROWADZENIA"));
        // The flag is kept because the signature block is printed later and needs it again.
        // Without a booking date the caption offers a blank to be filled in by hand.
        m_bZaksiegowany = !pole("DATA_KSIEGOWANIA").isNull();
        m_dataKsieg->caption = m_bZaksiegowany ? QStringLiteral("Data księgowania : ") + sData(pole("DATA_KSIEGOWANIA"))
                                               : QStringLiteral("Zaksięgować pod datą _______________");
        lblWN->caption = kwota("SUMA_WINIEN");
        lblMA->caption = kwota("SUMA_MA");
        lblWN_P->caption = kwota("SUMA_WINIEN_P");
        lblMA_P->caption = kwota("SUMA_MA_P");
        rep()->title = QString();
    }

private:
    // Stops with an exception when there is no query, it is closed or empty, or its identifier is
    // null, so no order is printed without a document. For document 42 the text a.id=42 is passed
    // as the single bound value of the procedure.
    void vPrzygotujDane(fb::Query *query)
    {
        if (!query || !query->active() || query->isEmpty())
            throw std::runtime_error("Wydruk W17: nie wybrano dokumentu.");
        // When the owner is TfrmDokumentyDane, the document's identifier is in ID_DOKUMENTU and
        // not in ID. Any other owner is expected to supply a query whose ID is the document's own.
        const QString kolumna = sKlasaWlasciciela == QLatin1String("TfrmDokumentyDane") ? QStringLiteral("ID_DOKUMENTU")
                                                                                       : QStringLiteral("ID");
        fb::Field &f = query->fieldByName(kolumna);
        if (f.isNull())
            throw std::runtime_error("Wydruk W17: nie wybrano dokumentu.");
        // The condition is built from the identifier as a number, never from text.
        vOtworzWlasne(query, QStringLiteral("SELECT * FROM JV_ROZBIJ_DEKRETY(?)\nORDER BY LP"),
                      {QStringLiteral("a.id=") + QString::number(f.asInteger())});
    }

    void vUklad()
    {
        // No page number, no page sums, no end marker: the order ends with its signatures.
        qrStrona->enabled = false;
        bndFoot->enabled = false;
        bndFootChild->enabled = false;

        // The six labels form two rows of three, at heights 0 and 12. They start without captions;
        // vPodstawParametry writes them.
        m_okres = naglowek(QStringLiteral("_sysOkres"), 0, 0, 150, 8, true);
        m_kodOpis = naglowek(QStringLiteral("_sysKodOpis"), 155, 0, 150, 8, true);
        m_numer = naglowek(QStringLiteral("_sysNumer"), 310, 0, 160, 8, true);
        m_dataDok = naglowek(QStringLiteral("_sysDataDok"), 0, 12, 150, 8, true);
        m_dataWprow = naglowek(QStringLiteral("_sysDataWprow"), 155, 12, 150, 8, true);
        m_dataKsieg = naglowek(QStringLiteral("_sysDataKsieg"), 310, 12, 200, 8, true);

        // The captions here and the fields below repeat the same positions and widths, so a change
        // to one list has to be made in the other.
        kolumna(QStringLiteral("LP"), 4, 24);
        kolumna(QStringLiteral("Konto"), 32, 110);
        kolumna(QStringLiteral("Nazwa"), 145, 180);
        kolumna(QStringLiteral("Kwota WN"), 330, 85, Qt::AlignRight);
        kolumna(QStringLiteral("Kwota MA"), 420, 85, Qt::AlignRight);
        kolumna(QStringLiteral("Nr Rach."), 510, 60, Qt::AlignHCenter);
        kolumna(QStringLiteral("Treść"), 575, 140);

        bndData->height = 20;
        pole(QStringLiteral("LP"), 4, 24);
        pole(QStringLiteral("KONTO"), 32, 110);
        pole(QStringLiteral("NAZWA"), 145, 180);
        pole(QStringLiteral("KWOTA_WN"), 330, 85, {}, Qt::AlignRight);
        pole(QStringLiteral("KWOTA_MA"), 420, 85, {}, Qt::AlignRight);
        pole(QStringLiteral("NR_RACH"), 510, 60, {}, Qt::AlignHCenter);
        memTresc = bndData->add<report::Memo>();
        memTresc->setObjectName(QStringLiteral("memTresc"));
        memTresc->font = report::printFont(7);
        memTresc->clipToHeight = true;
        // The height comes from the band, 20 - 2 = 18, so the band's height has to be set before
        // this line.
        memTresc->setGeometry(575, 1, 140, bndData->height - 2);
        // The handler calls bndDataBeforePrint itself, so that hook still runs and can settle
        // whether the line prints, and then loads the memo from the current row.
        bndData->beforePrint = [this](report::Band &band, bool &print) {
            bndDataBeforePrint(band, print);
            fb::Field *f = band.report()->dataSet ? band.report()->dataSet->findField(QStringLiteral("TRESC")) : nullptr;
            // The lines are replaced for every row. A null text gives an empty list, otherwise the
            // previous row's text would stay in the memo.
            memTresc->lines = f && !f->isNull() ? f->asString().split(QLatin1Char('\n')) : QStringList();
        };

        // The sums stored in the document head, once after the last line.
        qrGroupFooter = rep()->addBand(report::BandType::Summary, 28);
        qrGroupFooter->setObjectName(QStringLiteral("qrGroupFooter"));
        napis(qrGroupFooter, QStringLiteral("Razem             bilansowe"), 145, 2, 180, 12, 8, true, Qt::AlignRight);
        // The sums use the positions and widths of the two amount columns, 330 and 420, so they
        // stand under the figures they belong to. The second row holds the pair read from the _P
        // fields.
        lblWN = napis(qrGroupFooter, QString(), 330, 2, 85, 12, 8, true, Qt::AlignRight);
        lblMA = napis(qrGroupFooter, QString(), 420, 2, 85, 12, 8, true, Qt::AlignRight);
        napis(qrGroupFooter, QStringLiteral("pozabilansowe"), 145, 14, 180, 12, 8, true, Qt::AlignRight);
        lblWN_P = napis(qrGroupFooter, QString(), 330, 14, 85, 12, 8, true, Qt::AlignRight);
        lblMA_P = napis(qrGroupFooter, QString(), 420, 14, 85, 12, 8, true, Qt::AlignRight);

        SummaryBand1 = rep()->addBand(report::BandType::Child, 44);
        SummaryBand1->setObjectName(QStringLiteral("SummaryBand1"));
        // Linking the signature block as the child of the sums band makes it follow the sums.
        qrGroupFooter->child = SummaryBand1;
        const int px = report::pointsToPixels(8);
        napis(SummaryBand1, QStringLiteral("Załączników _______________"), 4, 6, 155, 14, px);
        napis(SummaryBand1, QStringLiteral("Sporządził"), 160, 6, 55, 14, px);
        edtDane = SummaryBand1->add<report::Memo>();
        edtDane->setObjectName(QStringLiteral("edtDane"));
        edtDane->font = report::printFont(px);
        edtDane->setGeometry(218, 6, 130, 14);
        // Without dmMain there is no session to ask for the user's name, and the place stays
        // empty.
        if (dmMain)
            edtDane->lines = {sesjaMain()->PobierzUzytkownikImie() + QLatin1Char(' ') + sesjaMain()->PobierzUzytkownikNazwisko()};
        lblSprawdzil = napis(SummaryBand1, QStringLiteral("Sprawdził _________________"), 352, 6, 175, 14, px);
        lblZatwierdzil = napis(SummaryBand1, QStringLiteral("Zatwierdził _________________"), 530, 6, 185, 14, px);
        _sysZakDnia = napis(SummaryBand1, QStringLiteral("Zaksięgowano dnia _______________"), 4, 26, 250, 14, px, true);
        _sysZakPodpis = napis(SummaryBand1, QStringLiteral("Podpis _______________"), 352, 26, 200, 14, px, true);
        // For a booked document the blank for the booking date is dropped, because the head
        // already shows that date. The test runs at print time, as m_bZaksiegowany is not yet
        // known when the layout is built.
        _sysZakDnia->onPrint = [this](report::Label &, QString &t) {
            if (m_bZaksiegowany)
                t.clear();
        };
        // This copies the handler just set, so it must come after that assignment; both labels
        // then appear or vanish together.
        _sysZakPodpis->onPrint = _sysZakDnia->onPrint;
        // The setting is read when the band prints. Only the value 1 shows the two signature
        // places; any other value, or no dmRep, hides both.
        SummaryBand1->beforePrint = [this](report::Band &, bool &) {
            const bool bPodpisy =
                dmRep && dmRep->sPobierzPoleJV(QStringLiteral("0"), QStringLiteral("WYSWIETL_ZATWIERDZIL_SPRAWDZIL"))
                             == QLatin1String("1");
            lblSprawdzil->enabled = bPodpisy;
            lblZatwierdzil->enabled = bPodpisy;
        };
    }

    // Until the head has been read, the document counts as not booked.
    bool m_bZaksiegowany = false;
    report::Label *m_okres = nullptr, *m_kodOpis = nullptr, *m_numer = nullptr, *m_dataDok = nullptr,
                  *m_dataWprow = nullptr, *m_dataKsieg = nullptr;
    report::Memo *memTresc = nullptr, *edtDane = nullptr;
    report::Band *qrGroupFooter = nullptr, *SummaryBand1 = nullptr;
    report::Label *lblWN = nullptr, *lblMA = nullptr, *lblWN_P = nullptr, *lblMA_P = nullptr;
    report::Label *lblSprawdzil = nullptr, *lblZatwierdzil = nullptr, *_sysZakDnia = nullptr, *_sysZakPodpis = nullptr;
};

// Ties the name to a factory that passes on the owner and the caller's query; an exception from
// the constructor passes through it.
const RejestracjaWydruku rejestracja(QStringLiteral("Tfrm017"), [](const ArgumentyWydruku &a) -> TfrmWydruk * {
    return new Tfrm017(a.owner, a.query);
});

} // namespace
