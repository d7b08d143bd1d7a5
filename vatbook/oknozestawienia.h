#pragma once
// What the VAT statements' parameter windows share: the periods' lists, the window base (Esc closes; opened from
// the statement chooser, the chooser, disabled meanwhile by the caller, is enabled again when
// the window closes) and the parts their printouts lay out alike.

#include <ui/mdi.h>

#include <QString>

#include <initializer_list>
#include <vector>

class QComboBox;

// The year's periods (ID above 0) in order into every one of `listy`, the period iWybrany chosen
// in each; `okresy` gets their IDs in the lists' order. False when they could not be read, the
// reason told over `okno`.
bool bWczytajOkresy(QWidget *okno, std::vector<int> &okresy, std::initializer_list<QComboBox *> listy, int iWybrany);

namespace report {
class Band;
class Label;
class Report;
}

class TfrmOknoZestawienia : public ui::MdiChild {
    Q_OBJECT
protected:
    // iTryb 1: `owner` is enabled again when the window closes. bEnterDalej: Enter goes on from
    // a field to the next.
    TfrmOknoZestawienia(const QString &sKlasa, QWidget *owner, int iTryb, bool bEnterDalej = false);

    void closing() override;

private:
    QWidget *m_wlasciciel = nullptr;
};

namespace wydrukzestawien {

// An empty statement report under its title, with margins of 10 mm on every side.
report::Report *nowyRaport(const QString &sTytul);
// A text at (x, y) in the print font of `px` pixels, one line high.
report::Label *napis(report::Band *b, qreal x, qreal y, const QString &t, int px = 10, bool gruby = false);
// "za okres: " and the first period, then "  -  " and the last one when they differ.
QString sZaOkres(const QString &sOd, const QString &sDo);
// The company's stamp, at least iWysokosc high, and the page footer with the print date; nothing
// without a session.
void vPieczatkaIStopka(report::Report *r, int iWysokosc);

} // namespace wydrukzestawien
