#pragma once
// The account line of the page header of the printouts of one account: "KONTO " and its symbol
// in bold, its name 40 pixels after the end of that text. Read from the chart on the master
// query's connection; a failed lookup leaves "KONTO " alone.

#include <QString>

namespace fb {
class Query;
}
namespace report {
class Band;
class Label;
}

class NaglowekKonta {
public:
    NaglowekKonta(report::Band *naglowek, qreal top = 0);
    void vUstaw(fb::Query *polaczenie, int iKonto);
    QString sSymbol, sNazwa;

private:
    report::Label *m_konto = nullptr, *m_nazwa = nullptr;
};
