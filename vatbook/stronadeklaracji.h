#pragma once
// One page of a tax return's printout: texts, boxes with their value in a frame at the right,
// and mark boxes, laid out top to bottom on the report's title band.

#include <report/engine.h>
#include <report/report.h>

#include <QString>

namespace vat {

class StronaDeklaracji {
public:
    explicit StronaDeklaracji(report::Report &r)
    {
        m_band = r.addBand(report::BandType::Title, r.printableHeight() - 4);
        m_szer = r.printableWidth();
    }
    void tekst(const QString &t, bool pogrubiony = false, int rozmiar = 8)
    {
        auto *l = m_band->add<report::Label>(t);
        l->font.setPointSize(rozmiar);
        l->font.setBold(pogrubiony);
        l->wordWrap = true;
        l->autoSize = false;
        l->setGeometry(4, m_y, m_szer - 8, rozmiar * 2 + 2);
        m_y += rozmiar * 2 + 4;
    }
    // A box of the form: its caption (with its number when above 0) and the value in a frame at
    // the right, amounts right-aligned, texts bold at the left.
    void pole(int nr, const QString &opis, const QString &wartosc, bool kwota = true)
    {
        pole(nr > 0 ? QStringLiteral("%1. %2").arg(nr).arg(opis) : opis, wartosc, kwota);
    }
    void pole(const QString &opis, const QString &wartosc, bool kwota = true)
    {
        auto *ramka = m_band->add<report::Shape>(report::Shape::Kind::Rectangle);
        ramka->setGeometry(2, m_y, m_szer - 4, 18);
        auto *l = m_band->add<report::Label>(opis);
        l->font.setPointSize(7);
        l->autoSize = false;
        l->setGeometry(6, m_y + 3, m_szer * 0.7, 14);
        auto *w = m_band->add<report::Label>(wartosc);
        w->font.setPointSize(8);
        w->font.setBold(!kwota);
        w->autoSize = false;
        w->alignment = kwota ? Qt::AlignRight : Qt::AlignLeft;
        w->setGeometry(m_szer * 0.7 + 6, m_y + 3, m_szer * 0.3 - 14, 14);
        m_y += 20;
    }
    // A mark box: "X" when chosen, then its caption.
    void znak(const QString &opis, bool zaznaczony)
    {
        auto *ramka = m_band->add<report::Shape>(report::Shape::Kind::Rectangle);
        ramka->setGeometry(8, m_y + 2, 12, 12);
        auto *x = m_band->add<report::Label>(QStringLiteral("X"));
        x->font.setPointSize(8);
        x->font.setBold(true);
        x->enabled = zaznaczony;
        x->setGeometry(10, m_y + 2, 10, 12);
        auto *l = m_band->add<report::Label>(opis);
        l->font.setPointSize(8);
        l->setGeometry(26, m_y + 2, m_szer - 40, 14);
        m_y += 17;
    }
    void odstep(int px = 6) { m_y += px; }

private:
    report::Band *m_band = nullptr;
    qreal m_szer = 0;
    qreal m_y = 0;
};

} // namespace vat
