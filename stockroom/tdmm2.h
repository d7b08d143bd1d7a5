#pragma once
// The stockroom's statements data module (reached through DMM2): the item-code mask and the
// items marked for a statement.

#include <QObject>
#include <QString>
#include <array>
#include <memory>

class CPieczatka;
namespace report {
class Report;
}

namespace fb {
class Database;
class Query;
class Transaction;
} // namespace fb

class TDMM2 : public QObject {
    Q_OBJECT
public:
    explicit TDMM2(QObject *owner = nullptr);
    TDMM2(QObject *owner, fb::Transaction *transakcja, fb::Database *baza);
    ~TDMM2() override;
    TDMM2(const TDMM2 &) = delete;
    TDMM2 &operator=(const TDMM2 &) = delete;

    fb::Query *queParametry = nullptr;

    QString sMaskaIndeksu;
    // Items marked for a statement: slots 0 .. iLiczbaZaznaczonych.
    static constexpr int kMaksZaznaczonych = 99;
    std::array<int, kMaksZaznaczonych> iZaznaczoneIndeksy{};
    int iLiczbaZaznaczonych = -1;

    // Every stock printout's stamp and footer; the footer's address is the installation's
    // setting, shown after the version caption.
    std::unique_ptr<CPieczatka> objPieczatka;
    // The letterhead of the session's company (else the common one) in the page header.
    void vWstawPieczatke(report::Report *rep, int iLewy, int iProg);
    // The footer with the printout's code (" ( M5.2 ) ") and today's date at the right margin.
    void vWstawStopke(report::Report *rep, const QString &sKod);

private:
    void vUtworz(fb::Database *baza, fb::Transaction *transakcja);
};

extern TDMM2 *DMM2;
