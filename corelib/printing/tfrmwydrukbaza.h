#pragma once
// The base of the report forms of every library: a hidden form that carries one report and its
// master query `queRep`, with what every printout shares: A4 with 10 mm margins and a frame,
// the standard bands (page header with the page number, title, grey column header, detail,
// page footer with its "KONIEC WYDRUKU" child), the master data run from the form's own SQL on
// the caller's connection, the row count, the page-sum cycle ("Z przeniesienia",
// "Suma strony ", "Razem"), suppression of all-zero rows and "TAK"/"NIE" columns. The master
// query has no connection until a form gives it one.
//
// Ownership: the form is owned by the calling window and freed with it. The preview takes the
// report over (takeReport) and frees it; the form's queries outlive it.

#include <report/report.h>
#include <sys/decimal.h>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

class QWidget;

namespace fb {
class DataSet;
class Query;
}

class TfrmWydrukBaza : public QObject {
    Q_OBJECT
public:
    // Builds the report with its standard bands; bPoziomo gives landscape.
    explicit TfrmWydrukBaza(QWidget *owner, bool bPoziomo = false);
    ~TfrmWydrukBaza() override;

    report::Report *rep() const { return m_rep.data(); }
    // Hands the report over to the preview, which frees it.
    report::Report *takeReport();

    // Reads the parameter list; the base keeps the lines before "PARAMS_END".
    virtual void vPodstawParametry(QStringList *params);

    fb::Query *queRep = nullptr;
    QString sKlasaWlasciciela;
    int iIloscRekordow = 0;
    bool bKoniec = false;          // the page footer of the last data page has printed
    QStringList sParametry;        // the parameter lines before "PARAMS_END"

    report::Band *bndHeader = nullptr, *bndTitle = nullptr, *bndColumn = nullptr, *bndData = nullptr,
                 *bndFoot = nullptr, *bndFootChild = nullptr;
    report::SysData *qrStrona = nullptr;
    report::Label *lblKoniec = nullptr;

    // Layout widths of a band in pixels.
    static constexpr int kSzerokoscPionowo = 718;
    static constexpr int kSzerokoscPoziomo = 1047;
    static QString sTakNie(const QVariant &wartosc);

protected:
    // The master data from the form's own statement, on the caller's connection.
    void vPrzygotujDane(fb::DataSet *callerDataSet, const QString &sSql);
    // Counts the master rows and zeroes the sums.
    void vPoliczRekordy();

    // A column caption on the grey column band and the field under it on the detail band.
    report::Label *kolumna(const QString &sNapis, qreal left, qreal width, Qt::Alignment align = Qt::AlignLeft);
    report::DBText *pole(const QString &sPole, qreal left, qreal width, const QString &sMaska = {},
                         Qt::Alignment align = Qt::AlignLeft);
    // A yes/no column: "TAK" for 1, "NIE" otherwise.
    report::DBText *poleTakNie(const QString &sPole, qreal left, qreal width);
    // A summed column: its three page-footer rows under the column; the captions go left of
    // the first summed column.
    void vDodajSume(const QString &sPole, qreal left, qreal width, const QString &sMaska = QStringLiteral("### ### ##0.00"));
    // Rows whose fields are all zero are neither printed nor summed.
    void vPomijajZerowe(const QStringList &pola) { m_zerowe = pola; }

    // Sums of one column: on this page and over all pages printed so far.
    struct Suma {
        QString pole;
        QString maska;
        report::Label *przeniesienie = nullptr, *strona = nullptr, *razem = nullptr;
        sys::Decimal dStrona, dRazem;
    };
    std::vector<Suma> m_sumy;

    virtual void bndDataBeforePrint(report::Band &band, bool &print);
    virtual void bndDataAfterPrint(report::Band &band, bool printed);
    virtual void bndColumnBeforePrint(report::Band &band, bool &print);
    virtual void bndFootBeforePrint(report::Band &band, bool &print);
    virtual void bndFootAfterPrint(report::Band &band, bool printed);
    virtual void bndFootChildBeforePrint(report::Band &band, bool &print);

private:
    void vZerujSumy();
    QPointer<report::Report> m_rep;
    QStringList m_zerowe;
};
