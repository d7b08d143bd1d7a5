/*
 * Calls the caller's builder and sends the resulting report either through the layout engine into
 * a PDF or into the preview. Exceptions end here as a false result with a text, which vPodglad
 * turns into a message box. The label helper is independent of both paths.
 */
#include "wydrukraportu.h"

#include "corelib/session/teksty.h"
#include "tfrmpreview.h"

#include <report/engine.h>
#include <report/page.h>
#include <report/render.h>
#include <report/report.h>
#include <ui/messagebox.h>

#include <QWidget>

namespace wydrukraportu {

bool bEksportujPdf(const Budowa &zbuduj, const QString &sPlik, QString *blad)
{
    try {
        std::unique_ptr<report::Report> r = zbuduj();
        if (!r)
            return false;
        // Declared after the report, so pages and engine are destroyed before the report they were
        // made from.
        report::PageStore strony;
        report::Engine silnik(*r, strony);
        silnik.run();
        return report::exportPages(strony, report::ExportFormat::Pdf, sPlik, blad);
    } catch (const std::exception &e) {
        if (blad)
            *blad = CTeksty::sOpisBledu(e);
        return false;
    }
}

bool bPodglad(QWidget *owner, const Budowa &zbuduj, QString *blad)
{
    try {
        std::unique_ptr<report::Report> r = zbuduj();
        if (!r)
            return true;
        auto *podglad = new TfrmPreview(owner);
        frmPreview = podglad;
        owner->setEnabled(false);
        // release() leaves r null, so the report has one owner, the preview, even if a later call
        // throws.
        podglad->vUstawRaport(r.release());
        podglad->showMaximized();
        podglad->vPokazRaport();
        delete podglad;
        owner->setEnabled(true);
        return true;
    } catch (const std::exception &e) {
        // Also reached when the builder threw before the owner was disabled.
        owner->setEnabled(true);
        if (blad)
            *blad = CTeksty::sOpisBledu(e);
        return false;
    }
}

void vPodglad(QWidget *owner, const Budowa &zbuduj, const QString &sCo)
{
    QString blad;
    if (!bPodglad(owner, zbuduj, &blad))
        ui::error(owner, QStringLiteral("Błąd druku"), QStringLiteral("Nie wydrukowano ") + sCo + QStringLiteral(": ") + blad);
}

report::Label *etykieta(report::Band *b, const QString &t, qreal x, qreal y, qreal w, bool gruby, int rozmiar,
                        Qt::Alignment a)
{
    auto *l = b->add<report::Label>(t);
    l->font.setPointSize(rozmiar);
    l->font.setBold(gruby);
    // With automatic sizing off, the given width holds and the alignment has room to act; 8 points
    // give a height of 16.
    l->autoSize = false;
    l->alignment = a;
    l->setGeometry(x, y, w, rozmiar * 2);
    return l;
}

} // namespace wydrukraportu
