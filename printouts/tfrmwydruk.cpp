/*
 * Gives report forms their common services: checked access to parameter lines, data for queRep and
 * ready-made labels. A form gets its rows either from the caller's query through vPrzygotujDane()
 * or from its own SQL through vOtworzWlasne(); both finish by counting the records. zapytanie()
 * opens further queries on whatever connection queRep has at that moment, so it belongs after that
 * choice.
 */
#include "tfrmwydruk.h"

#include "tdmrep.h"

#include "corelib/session/sesja.h"
#include <corelib/printing/cpieczatka.h>

#include <fb/datasource.h>
#include <fb/field.h>
#include <fb/query.h>
#include <sys/formats.h>
#include <ui/messagebox.h>

#include <stdexcept>

TfrmWydruk::TfrmWydruk(QWidget *owner, bool bPoziomo) : TfrmWydrukBaza(owner, bPoziomo)
{
    // This is the starting connection; vOtworzWlasne() can replace it with the caller's.
    if (dmRep) {
        queRep->setDatabase(dmRep->dbYear);
        queRep->setTransaction(dmRep->tsnYear);
    }
}

QString TfrmWydruk::sLinia(const QStringList *params, int i, const QString &sWydruk)
{
    // Only lines before PARAMS_END count. In "5", "a", "PARAMS_END", "x" rows 0 and 1 are valid
    // and row 2 throws. Without the marker the whole list counts, and a null list has no rows.
    const int koniec = params ? int(params->indexOf(QStringLiteral("PARAMS_END"))) : -1;
    const int ile = params ? (koniec < 0 ? int(params->size()) : koniec) : 0;
    if (i < 0 || i >= ile)
        throw std::runtime_error(QStringLiteral("Wydruk %1: lista parametrów nie ma wiersza %2.")
                                     .arg(sWydruk)
                                     .arg(i)
                                     .toStdString());
    return params->at(i);
}

int TfrmWydruk::iLinia(const QStringList *params, int i, const QString &sWydruk)
{
    const QString s = sLinia(params, i, sWydruk).trimmed();
    bool ok = false;
    const int n = s.toInt(&ok);
    // Spaces around the number are accepted, so " 12 " gives 12, but "12a" or an empty line throws
    // instead of passing as 0.
    if (!ok)
        throw std::runtime_error(QStringLiteral("Wydruk %1: wiersz %2 listy parametrów (\"%3\") nie jest liczbą.")
                                     .arg(sWydruk)
                                     .arg(i)
                                     .arg(s)
                                     .toStdString());
    return n;
}

void TfrmWydruk::vPrzygotujDane(fb::Query *callerQuery)
{
    if (callerQuery && dmRep)
        dmRep->PrepareMainDataSet(rep(), queRep, callerQuery);
    vPoliczRekordy();
}

void TfrmWydruk::vOtworzWlasne(fb::Query *callerQuery, const QString &sSql, const QVariantList &wartosci)
{
    // The connection is assigned before the SQL is set, so the statement runs in the caller's
    // transaction and sees its data.
    if (dmMain && callerQuery)
        sesjaMain()->vPrzydzielDane(queRep, callerQuery->database(), callerQuery->transaction(), false);
    if (dmMain)
        sesjaMain()->vPodstawMaskaDouble(queRep, QString());
    queRep->close();
    queRep->setSql(sSql);
    // Stops at the shorter of the two: with three values and two parameters the third value is
    // ignored.
    for (int i = 0; i < wartosci.size() && i < queRep->params().count(); ++i)
        queRep->params()[i] = wartosci[i];
    queRep->open();
    if (dmMain) {
        // Fields exist once the query is open: the masks are set on them.
        sesjaMain()->vPodstawMaskaDouble(queRep, QString());
        sesjaMain()->vPodstawMaskaTime(queRep);
    }
    rep()->dataSet = queRep;
    vPoliczRekordy();
}

// The query comes back already open and belongs to the caller; it closes when the pointer goes.
std::unique_ptr<fb::Query> TfrmWydruk::zapytanie(const QString &sSql, const QVariantList &wartosci) const
{
    auto q = std::make_unique<fb::Query>(queRep->database(), queRep->transaction());
    q->setSql(sSql);
    for (int i = 0; i < wartosci.size() && i < q->params().count(); ++i)
        q->params()[i] = wartosci[i];
    q->open();
    return q;
}

QString TfrmWydruk::sData(const fb::Field &f)
{
    // A null date prints as nothing rather than as some default day.
    if (f.isNull())
        return {};
    const QString format = dmMain ? sesjaMain()->PobierzFormatDaty() : sys::shortDateFormat();
    return sys::formatDate(format, f.asDateTime().date());
}

report::Label *TfrmWydruk::napis(report::Band *band, const QString &sTekst, qreal left, qreal top, qreal width,
                                 qreal height, int iPiksele, bool bPogrubiony, Qt::Alignment align)
{
    auto *l = band->add<report::Label>(sTekst);
    l->font = report::printFont(iPiksele, bPogrubiony);
    // With automatic sizing on, the label would follow its text and lose the box given below.
    l->autoSize = false;
    l->alignment = align | Qt::AlignVCenter;
    l->setGeometry(left, top, width, height);
    return l;
}

report::Label *TfrmWydruk::etykietaPkt(report::Band *band, const QString &sTekst, qreal left, qreal top, qreal width,
                                       qreal height, int iPunkty, bool bPogrubiony, Qt::Alignment align)
{
    return napis(band, sTekst, left, top, width, height, report::pointsToPixels(iPunkty), bPogrubiony, align);
}

report::Label *TfrmWydruk::naglowek(const QString &sNazwa, qreal left, qreal top, qreal width, int iPiksele,
                                    bool bPogrubiony)
{
    // The box is four pixels taller than the font: size 12 gives a height of 16. The text starts
    // empty.
    auto *l = napis(bndHeader, QString(), left, top, width, iPiksele + 4, iPiksele, bPogrubiony);
    l->setObjectName(sNazwa);
    return l;
}

bool TfrmWydruk::bLiniePionowe()
{
    const auto odp = ui::MessageBox::show(nullptr, QStringLiteral("Linie wydruku."),
                                          QStringLiteral("Wydruk z liniami pionowymi?"), ui::MessageBox::Icon::Question,
                                          ui::MessageBox::Buttons::YesNo);
    // Anything but Yes counts as no. The result tells the answer: true comes back even when there
    // is no pieczatka() to draw the lines.
    if (odp != ui::MessageBox::Button::Yes)
        return false;
    if (dmRep && dmRep->pieczatka())
        dmRep->pieczatka()->vWstawLinie(bndData, true, false);
    return true;
}
