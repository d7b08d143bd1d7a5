#pragma once
// One page of a tax return's printout drawn as the form, laid out top to bottom on the report's
// title band: shaded section bars, rows of framed boxes with their numbers, amount rows with
// their columns, mark boxes, the form's notes and the page's mark.

#include <report/engine.h>
#include <report/report.h>

#include <QString>

#include <utility>
#include <vector>

namespace vat {

class StronaDeklaracji {
public:
    explicit StronaDeklaracji(report::Report &r)
    {
        m_band = r.addBand(report::BandType::Title, r.printableHeight() - 4);
        m_szer = r.printableWidth();
    }
    // A framed box of a row: its number and caption at the top, then its value (bold text at
    // the left, an amount at the right) or its marks ("X" in a square before each choice).
    struct Pole {
        int nr = 0;
        QString opis;
        QString wartosc{};
        qreal udzial = 1;                             // share of the row's width
        bool kwota = false;
        std::vector<std::pair<QString, bool>> znaki{}; // choices instead of a value
    };
    // A shaded bar across the page: the section's title, its note after it in small letters.
    void sekcja(const QString &tytul, const QString &uwaga = {})
    {
        auto *tlo = napis(QString(), 2, m_y, m_szer - 4, 17, 9);
        tlo->color = kTlo();
        ramka(2, m_y, m_szer - 4, 17);
        auto *t = napis(tytul, 6, m_y + 2, m_szer - 12, 13, 9, true);
        t->autoSize = true;
        if (!uwaga.isEmpty())
            napis(uwaga, 6 + report::textWidth(t->font, tytul) + 12, m_y + 4, m_szer - 20 - report::textWidth(t->font, tytul), 11, 7);
        m_y += 17;
    }
    void wiersz(const std::vector<Pole> &pola, qreal wysokosc = 30)
    {
        qreal suma = 0;
        for (const Pole &p : pola)
            suma += p.udzial;
        qreal x = 2;
        const qreal szer = m_szer - 4;
        for (const Pole &p : pola) {
            const qreal w = szer * p.udzial / suma;
            ramka(x, m_y, w, wysokosc);
            const QString opis = p.nr > 0 ? QStringLiteral("%1. %2").arg(p.nr).arg(p.opis) : p.opis;
            napis(opis, x + 3, m_y + 2, w - 6, 10, 7);
            if (!p.znaki.empty()) {
                qreal xz = x + 8;
                for (const auto &[tekst, zaznaczony] : p.znaki) {
                    znakW(xz, m_y + wysokosc - 13, zaznaczony);
                    auto *l = napis(tekst, xz + 14, m_y + wysokosc - 13, w, 11, 8);
                    l->autoSize = true;
                    xz += 14 + report::textWidth(l->font, tekst) + 24;
                }
            } else {
                auto *v = napis(p.wartosc, x + 3, m_y + wysokosc - 14, w - 8, 12, 9, !p.kwota);
                if (p.kwota)
                    v->alignment = Qt::AlignRight;
            }
            x += w;
        }
        m_y += wysokosc;
    }
    // The headings over an amount section's two columns (base and tax, net and input tax).
    void kolumnyKwot(const QString &lewa, const QString &prawa)
    {
        const qreal xk = 2 + szerOpisu(), wk = (m_szer - 4 - szerOpisu()) / 2;
        for (int i = 0; i < 2; ++i) {
            auto *l = napis(i == 0 ? lewa : prawa, xk + i * wk, m_y, wk, 14, 7, true);
            l->alignment = Qt::AlignCenter;
            l->color = kTlo();
            ramka(xk + i * wk, m_y, wk, 14);
        }
        m_y += 14;
    }
    // An amount row: its wording at the left, then the base's and the tax's boxes, each with its
    // number at the left and the amount at the right; a box the row lacks is shaded.
    void kwoty(const QString &opis, int nrLewe, const QString &lewe, int nrPrawe, const QString &prawe)
    {
        const qreal h = report::textWidth(report::printFont(7), opis) > szerOpisu() - 8 ? 24 : 19;
        ramka(2, m_y, szerOpisu(), h);
        auto *o = napis(opis, 5, m_y + 1, szerOpisu() - 8, h - 2, 7);
        o->wordWrap = true;
        o->alignment = Qt::AlignLeft | Qt::AlignVCenter;
        const qreal xk = 2 + szerOpisu(), wk = (m_szer - 4 - szerOpisu()) / 2;
        const std::pair<int, QString> pola[] = {{nrLewe, lewe}, {nrPrawe, prawe}};
        for (int i = 0; i < 2; ++i) {
            const qreal x = xk + i * wk;
            ramka(x, m_y, wk, h);
            if (pola[i].first <= 0) {
                auto *t = napis(QString(), x + 1, m_y + 1, wk - 2, h - 2, 7);
                t->color = kTlo();
                continue;
            }
            auto *n = napis(QStringLiteral("%1.").arg(pola[i].first), x + 3, m_y + (h - 11) / 2, 24, 11, 7, true);
            n->alignment = Qt::AlignLeft | Qt::AlignVCenter;
            auto *v = napis(pola[i].second, x + 28, m_y + (h - 12) / 2, wk - 34, 12, 9);
            v->alignment = Qt::AlignRight | Qt::AlignVCenter;
        }
        m_y += h;
    }
    // An amount row of one column: its wording, then the box with its number and amount.
    void kwota(const QString &opis, int nr, const QString &wartosc)
    {
        const qreal wk = (m_szer - 4 - szerOpisu()) / 2, wo = m_szer - 4 - wk;
        const qreal h = report::textWidth(report::printFont(7), opis) > wo - 8 ? 24 : 19;
        ramka(2, m_y, wo, h);
        auto *o = napis(opis, 5, m_y + 1, wo - 8, h - 2, 7);
        o->wordWrap = true;
        o->alignment = Qt::AlignLeft | Qt::AlignVCenter;
        const qreal x = 2 + wo;
        ramka(x, m_y, wk, h);
        auto *n = napis(QStringLiteral("%1.").arg(nr), x + 3, m_y + (h - 11) / 2, 24, 11, 7, true);
        n->alignment = Qt::AlignLeft | Qt::AlignVCenter;
        auto *v = napis(wartosc, x + 28, m_y + (h - 12) / 2, wk - 34, 12, 9);
        v->alignment = Qt::AlignRight | Qt::AlignVCenter;
        m_y += h;
    }
    // Small print under a row: the form's notes.
    void uwaga(const QString &t, int rozmiar = 7)
    {
        auto *l = napis(t, 4, m_y + 1, m_szer - 8, rozmiar * 2 + 2, rozmiar);
        l->wordWrap = true;
        const int linie = int(report::textWidth(l->font, t) / (m_szer - 10)) + 1;
        l->height = linie * (rozmiar + 3) + 2;
        m_y += l->height + 1;
    }
    // The title block: the form's name in large letters, its mark, and the title beside them.
    void tytul(const QString &formularz, const QString &wersja, const QString &tytul)
    {
        ramka(2, m_y, m_szer - 4, 36);
        napis(formularz, 8, m_y + 6, 110, 24, 22, true);
        napis(wersja, 112, m_y + 16, 40, 12, 9);
        auto *t = napis(tytul, 160, m_y + 4, m_szer - 170, 28, 12, true);
        t->wordWrap = true;
        t->alignment = Qt::AlignLeft | Qt::AlignVCenter;
        m_y += 36;
    }
    // The page's mark at its foot: the form and the page of the pages.
    void stopka(const QString &t)
    {
        auto *l = napis(t, 4, m_band->height - 14, m_szer - 8, 12, 8, true);
        l->alignment = Qt::AlignRight;
    }

private:
    static QColor kTlo() { return QColor(0xdd, 0xdd, 0xdd); }
    qreal szerOpisu() const { return m_szer * 0.56; }
    report::Label *napis(const QString &t, qreal x, qreal y, qreal w, qreal h, int px, bool gruby = false)
    {
        auto *l = m_band->add<report::Label>(t);
        l->font = report::printFont(px, gruby);
        l->autoSize = false;
        l->setGeometry(x, y, w, h);
        return l;
    }
    void ramka(qreal x, qreal y, qreal w, qreal h)
    {
        auto *r = m_band->add<report::Shape>(report::Shape::Kind::Rectangle);
        r->penWidth = 0.6;
        r->setGeometry(x, y, w, h);
    }
    void znakW(qreal x, qreal y, bool zaznaczony)
    {
        ramka(x, y, 10, 10);
        auto *l = napis(QStringLiteral("X"), x + 1, y - 1, 9, 11, 9, true);
        l->alignment = Qt::AlignCenter;
        l->enabled = zaznaczony;
    }

    report::Band *m_band = nullptr;
    qreal m_szer = 0;
    qreal m_y = 0;
};

} // namespace vat
