#pragma once
// The default printout of a list window: a report laid out at run time from the columns of the
// window's grid over a copy of the window's query (its text, parameter values and field
// presentation), each cell printing the text the grid shows. The form is never shown; it
// carries the report until the preview takes it (takeReport).

#include <QObject>
#include <QString>
#include <memory>

namespace fb {
class Query;
}
namespace report {
class Band;
class Label;
class Report;
class SysData;
}

class TfrmDynamic : public QObject {
    Q_OBJECT
public:
    // Builds the whole layout; shows the column choice when the owner has a grid.
    TfrmDynamic(QWidget *owner, const QString &sFormatDaty, int iNumer, fb::Query *dane);
    ~TfrmDynamic() override;

    report::Report *rep() const { return m_rep.get(); }
    // Hands the report over (to the preview, which frees it).
    report::Report *takeReport() { return m_rep.release(); }
    fb::Query *queRep() const { return m_queRep.get(); }
    int iIloscRekordow() const { return m_iloscRekordow; }
    int iNumer() const { return m_numer; }

    report::Band *bndHeader = nullptr, *bndTitle = nullptr, *bndColumn = nullptr, *bndData = nullptr,
                 *bndSum = nullptr, *bndFoot = nullptr;
    report::SysData *qrStrona = nullptr;
    report::Label *qrlKoniec = nullptr;

private:
    void vUtworzRaport();
    void vKolumny(QWidget *owner);

    std::unique_ptr<report::Report> m_rep;
    std::unique_ptr<fb::Query> m_queRep;
    QString m_formatDaty;
    int m_numer;
    int m_iloscRekordow = 0;
    int m_widoczneKolumny = 0;
};
