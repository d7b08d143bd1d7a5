#pragma once
// The base of the library's report forms (Tfrm001 ... Tfrm307): the report form base with the
// master query on the printouts' year connection, its data copied from the caller's query
// (TdmRep::PrepareMainDataSet), the vertical-lines question, and what the ledger's forms build
// their layouts and head lines with.

#include "corelib/printing/tfrmwydrukbaza.h"

#include <QVariantList>
#include <memory>

namespace fb {
class Field;
}

class TfrmWydruk : public TfrmWydrukBaza {
    Q_OBJECT
public:
    explicit TfrmWydruk(QWidget *owner, bool bPoziomo = false);

    // Line i of the caller's list, counted before "PARAMS_END". A list too short for it, or a
    // line that is not the whole number expected, is an error naming the printout and the
    // line: the selection window shows it and nothing is printed.
    static QString sLinia(const QStringList *params, int i, const QString &sWydruk);
    static int iLinia(const QStringList *params, int i, const QString &sWydruk);

protected:
    using TfrmWydrukBaza::vPrzygotujDane;
    // The master data as a copy of the caller's query.
    void vPrzygotujDane(fb::Query *callerQuery);
    // The master data from the form's own statement with bound values, on the caller's
    // connection; an error is thrown, so no blank printout reaches the preview.
    void vOtworzWlasne(fb::Query *callerQuery, const QString &sSql, const QVariantList &wartosci = {});
    // Asks "Wydruk z liniami pionowymi?" and draws the lines on the detail band on yes.
    bool bLiniePionowe();

    // A statement with bound values on the connection of the master query, opened.
    std::unique_ptr<fb::Query> zapytanie(const QString &sSql, const QVariantList &wartosci = {}) const;
    // A date in the program's date format; empty for none.
    static QString sData(const fb::Field &f);
    // A label on a band, not sized to its text.
    static report::Label *napis(report::Band *band, const QString &sTekst, qreal left, qreal top, qreal width,
                                qreal height, int iPiksele = 8, bool bPogrubiony = false,
                                Qt::Alignment align = Qt::AlignLeft);
    // The same with its font size in points, as the letters and the official forms give it.
    static report::Label *etykietaPkt(report::Band *band, const QString &sTekst, qreal left, qreal top, qreal width,
                                      qreal height, int iPunkty, bool bPogrubiony = false,
                                      Qt::Alignment align = Qt::AlignLeft);
    // A head line of the page header: its name begins with "_sys", so the stamp moves it below
    // the title.
    report::Label *naglowek(const QString &sNazwa, qreal left, qreal top, qreal width, int iPiksele = 8,
                            bool bPogrubiony = false);
};
